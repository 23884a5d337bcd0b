#include "Runtime/Graphics/Image/ImageCodecs.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageBlit.h"
#include "Runtime/Graphics/Image/ImageBuffer.h"

namespace
{
// libpng refuses longer sides while it reads the header.
constexpr png_uint_32 kMaxPNGSide = kMaxTextureSide;
constexpr int kSignatureBytes = 8;

struct MemoryReader
{
    const uint8_t* next;
    size_t remaining;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    MemoryReader& reader = *static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader.remaining)
        png_error(png, "PNG data ends early");
    std::memcpy(out, reader.next, count);
    reader.next += count;
    reader.remaining -= count;
}

void IgnoreWarning(png_structp, png_const_charp) {}

void WriteToMemory(png_structp png, png_bytep data, png_size_t count)
{
    std::vector<uint8_t>& bytes = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes.insert(bytes.end(), data, data + count);
}

void FlushNothing(png_structp) {}

// Sets up the reduction to 8-bit ARGB; returns false when the size is over the cap.
bool ConfigureTransforms(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height)
{
    const int bitDepth = png_get_bit_depth(png, info);
    const int colourType = png_get_color_type(png, info);
    if (!DecodedImageFits("PNG", width, height))
        return false;
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8)
        png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTransparency)
        png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_swap_alpha(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !hasTransparency)
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma) != 0)
        png_set_gamma(png, 2.0, fileGamma);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<size_t>(width) * 4;
}

// Kept apart from the caller so that no object with a destructor lives in
// the frame that the library's error jump returns to.
bool ReadPNG(png_structp png, png_infop info, MemoryReader& reader, DecodedImage& image, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_set_user_limits(png, kMaxPNGSide, kMaxPNGSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!ConfigureTransforms(png, info, width, height))
        return false;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.format = kTexFormatARGB32;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 row = 0; row < height; ++row)
        rows[row] = image.pixels.data() + static_cast<size_t>(height - 1 - row) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool WritePNG(png_structp png, png_infop info, const ImageReference& converted, std::vector<png_bytep>& rows, std::vector<uint8_t>& bytes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &bytes, WriteToMemory, FlushNothing);
    png_set_compression_level(png, 1);
    const int colourType = converted.format == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_IHDR(png, info, converted.width, converted.height, 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    rows.resize(converted.height);
    for (int row = 0; row < converted.height; ++row)
        rows[row] = converted.image + static_cast<size_t>(converted.height - 1 - row) * converted.rowBytes;
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    return true;
}
}

bool HasPNGSignature(const uint8_t* data, size_t size)
{
    return data != nullptr && size >= kSignatureBytes && png_sig_cmp(data, 0, kSignatureBytes) == 0;
}

bool DecodePNGImage(const uint8_t* data, size_t size, DecodedImage& image)
{
    if (!HasPNGSignature(data, size))
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{data, size};
    std::vector<png_bytep> rows;
    const bool decoded = info != nullptr && ReadPNG(png, info, reader, image, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded)
        image = DecodedImage();
    return decoded;
}

bool EncodeImageToPNG(const ImageReference& image, std::vector<uint8_t>& bytes)
{
    if (image.image == nullptr || image.width <= 0 || image.height <= 0 || !GetImagePixelFormat(image.format).IsValid())
        return false;
    const bool opaque = image.format == kTexFormatRGB24 || image.format == kTexFormatRGB565;
    const int format = opaque ? kTexFormatRGB24 : kTexFormatRGBA32;
    ImageBuffer converted(image.width, image.height, format);
    if (converted.image == nullptr)
        return false;
    BlitImage(image, converted, ImageBlitMode::kCopy);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    bytes.clear();
    bytes.reserve(4096);
    std::vector<png_bytep> rows;
    const bool written = info != nullptr && WritePNG(png, info, converted, rows, bytes);
    png_destroy_write_struct(&png, &info);
    return written && !bytes.empty();
}
