#include "Platform/Capture/CaptureImageFile.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace Capture
{
namespace
{
// Sides above this are refused before any allocation; no frame is larger.
constexpr uint32_t kMaximumSide = 8192;
// Deflate never packs more than this many bytes into one.
constexpr uint64_t kDeflateLargestRatio = 1032;

uint64_t DivideUp(uint64_t value, uint64_t divisor)
{
    return (value + divisor - 1) / divisor;
}

// Whether the compressed rest of a PNG can hold the rows its header declares
// (the header's bit depth and colour type sit at fixed places).
bool PngDataCanHoldRows(const std::vector<uint8_t>& bytes, uint32_t width, uint32_t height)
{
    if (bytes.size() < 26)
        return false;
    const uint64_t depth = bytes[24];
    const uint8_t colourType = bytes[25];
    const uint64_t channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const uint64_t rowBytes = 1 + DivideUp(uint64_t(width) * channels * depth, 8);
    return uint64_t(bytes.size()) * kDeflateLargestRatio >= rowBytes * height;
}

std::string LowerExtension(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

// Opens a PNG and checks its size against its data; false, nothing left to
// free, when it is unreadable or too large.
bool BeginPng(const std::vector<uint8_t>& bytes, png_image& image)
{
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return false;
    if (image.width == 0 || image.height == 0 || image.width > kMaximumSide || image.height > kMaximumSide ||
        !PngDataCanHoldRows(bytes, image.width, image.height))
    {
        png_image_free(&image);
        return false;
    }
    return true;
}

bool FinishPng(png_image& image, png_uint_32 format, FrameSize& size, std::vector<uint8_t>& pixels)
{
    image.format = format;
    size = {int32_t(image.width), int32_t(image.height)};
    pixels.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

struct JpegErrorTrap
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump, 1);
}

bool ReadJpeg(const std::vector<uint8_t>& bytes, BgraPicture& picture)
{
    jpeg_decompress_struct info;
    JpegErrorTrap trap;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = OnJpegError;
    if (setjmp(trap.jump) != 0)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    // Every block row of the first scan costs at least a bit per MCU: scan data
    // too short for the declared size is refused before the picture is allocated.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width > kMaximumSide ||
        info.image_height > kMaximumSide ||
        uint64_t(info.src->bytes_in_buffer) * 8 <
            DivideUp(info.image_width, 8 * uint64_t(std::max(info.max_h_samp_factor, 1))) *
                DivideUp(info.image_height, 8 * uint64_t(std::max(info.max_v_samp_factor, 1))))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    picture.size = {int32_t(info.output_width), int32_t(info.output_height)};
    picture.pixels.resize(size_t(info.output_width) * info.output_height * 4);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = picture.pixels.data() + size_t(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // A warning means corrupt or missing data that the decoder made up.
    const bool whole = trap.manager.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return whole;
}

// Skips white space and '#' comments; false at the end of the bytes.
bool SkipPgmSpace(const std::vector<uint8_t>& bytes, size_t& at)
{
    while (at < bytes.size())
    {
        if (bytes[at] == '#')
            while (at < bytes.size() && bytes[at] != '\n')
                ++at;
        else if (std::isspace(bytes[at]))
            ++at;
        else
            return true;
    }
    return false;
}

bool ReadPgmNumber(const std::vector<uint8_t>& bytes, size_t& at, uint32_t& value)
{
    if (!SkipPgmSpace(bytes, at) || !std::isdigit(bytes[at]))
        return false;
    value = 0;
    while (at < bytes.size() && std::isdigit(bytes[at]))
    {
        value = value * 10 + uint32_t(bytes[at++] - '0');
        if (value > kMaximumSide)
            return false;
    }
    return true;
}

bool ReadPgm(const std::vector<uint8_t>& bytes, GreyPicture& picture)
{
    if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '2'))
        return false;
    const bool binary = bytes[1] == '5';
    size_t at = 2;
    uint32_t width = 0, height = 0, maximum = 0;
    if (!ReadPgmNumber(bytes, at, width) || !ReadPgmNumber(bytes, at, height) ||
        !ReadPgmNumber(bytes, at, maximum) || width == 0 || height == 0 || maximum != 255)
        return false;
    const size_t count = size_t(width) * height;
    ++at; // the single white-space byte before binary pixels
    // A pixel takes a byte, or a digit in the text form.
    if (at > bytes.size() || bytes.size() - at < count)
        return false;
    picture.size = {int32_t(width), int32_t(height)};
    picture.pixels.resize(count);
    if (binary)
    {
        std::memcpy(picture.pixels.data(), bytes.data() + at, count);
        return true;
    }
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t grey = 0;
        if (!ReadPgmNumber(bytes, at, grey) || grey > 255)
            return false;
        picture.pixels[i] = uint8_t(grey);
    }
    return true;
}

void ExpandGrey(const GreyPicture& grey, BgraPicture& picture)
{
    picture.size = grey.size;
    picture.pixels.resize(grey.pixels.size() * 4);
    for (size_t i = 0; i < grey.pixels.size(); ++i)
    {
        uint8_t* out = picture.pixels.data() + i * 4;
        out[0] = out[1] = out[2] = grey.pixels[i];
        out[3] = 255;
    }
}

} // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    bytes.clear();
    uint8_t block[1 << 16];
    size_t read = 0;
    while ((read = std::fread(block, 1, sizeof(block), file)) > 0)
        bytes.insert(bytes.end(), block, block + read);
    const bool whole = std::ferror(file) == 0;
    std::fclose(file);
    return whole;
}

bool DecodeImageFileKeepingGrey(const std::vector<uint8_t>& bytes, const std::string& fileName,
                                BgraPicture& picture, GreyPicture& grey, bool& isGrey)
{
    isGrey = false;
    if (bytes.empty())
        return false;
    const std::string extension = LowerExtension(fileName);
    if (extension == "pgm")
        return isGrey = ReadPgm(bytes, grey);
    if (extension != "png")
        return ReadJpeg(bytes, picture);
    png_image image;
    if (!BeginPng(bytes, image))
        return false;
    isGrey = image.format == PNG_FORMAT_GRAY;
    return isGrey ? FinishPng(image, PNG_FORMAT_GRAY, grey.size, grey.pixels)
                  : FinishPng(image, PNG_FORMAT_BGRA, picture.size, picture.pixels);
}

bool IsImageFileName(const std::string& name)
{
    const std::string extension = LowerExtension(name);
    return extension == "png" || extension == "jpg" || extension == "jpeg" || extension == "pgm";
}

bool DecodeImageFile(const std::vector<uint8_t>& bytes, const std::string& fileName, BgraPicture& picture)
{
    GreyPicture grey;
    bool isGrey = false;
    if (!DecodeImageFileKeepingGrey(bytes, fileName, picture, grey, isGrey))
        return false;
    if (isGrey)
        ExpandGrey(grey, picture);
    return true;
}

bool ReadImageFileKeepingGrey(const std::string& path, BgraPicture& picture, GreyPicture& grey, bool& isGrey)
{
    std::vector<uint8_t> bytes;
    const bool ok = ReadWholeFile(path, bytes) && DecodeImageFileKeepingGrey(bytes, path, picture, grey, isGrey);
    if (!ok)
        std::fprintf(stderr, "Capture: cannot read the picture %s\n", path.c_str());
    return ok;
}

bool ReadImageFile(const std::string& path, BgraPicture& picture)
{
    GreyPicture grey;
    bool isGrey = false;
    if (!ReadImageFileKeepingGrey(path, picture, grey, isGrey))
        return false;
    if (isGrey)
        ExpandGrey(grey, picture);
    return true;
}
} // namespace Capture
