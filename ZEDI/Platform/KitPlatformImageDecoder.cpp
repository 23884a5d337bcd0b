#include "ZEDI/Platform/KitPlatformImageDecoder.h"

#include "ZEDI/Platform/KitPixelFormat.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// ---- PNG ----------------------------------------------------------------------

bool IsPng(const uint8_t* bytes, size_t length)
{
    return length >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

// Begins a read and picks the output layout; false when libpng refuses.
bool BeginPng(const uint8_t* bytes, size_t length, png_image& image, KitPlatformImageInfo& info)
{
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes, length) == 0) {
        return false;
    }
    const bool colour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : colour ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
    info.width = int32_t(image.width);
    info.height = int32_t(image.height);
    info.format = alpha ? kKitPixelRgba8888 : colour ? kKitPixelRgb888 : kKitPixelUnknown;
    info.length = uint64_t(PNG_IMAGE_SAMPLE_CHANNELS(image.format)) * image.width * image.height;
    return image.width <= uint32_t(INT32_MAX) && image.height <= uint32_t(INT32_MAX);
}

bool ReadPngHeader(const uint8_t* bytes, size_t length, KitPlatformImageInfo& info)
{
    png_image image;
    const bool ok = BeginPng(bytes, length, image, info);
    png_image_free(&image);
    return ok;
}

bool DecodePng(const uint8_t* bytes, size_t length, uint8_t* destination)
{
    png_image image;
    KitPlatformImageInfo info{};
    if (!BeginPng(bytes, length, image, info)) {
        png_image_free(&image);
        return false;
    }
    return png_image_finish_read(&image, nullptr, destination, 0, nullptr) != 0;
}

// ---- JPEG ---------------------------------------------------------------------

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
};

void LeaveJpeg(j_common_ptr decoder)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(decoder->err)->exit, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

bool IsJpeg(const uint8_t* bytes, size_t length)
{
    return length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Reads the header, and the pixels too when destination is given. Nothing
// with a destructor lives in this frame, so the jump out of libjpeg is safe.
bool ReadJpeg(const uint8_t* bytes, size_t length, KitPlatformImageInfo& info, uint8_t* destination)
{
    jpeg_decompress_struct decoder;
    JpegErrors errors;
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveJpeg;
    errors.manager.output_message = IgnoreJpegMessage;
    if (setjmp(errors.exit) != 0) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, bytes, static_cast<unsigned long>(length));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    const bool grey = decoder.jpeg_color_space == JCS_GRAYSCALE;
    if (!grey && decoder.jpeg_color_space != JCS_YCbCr && decoder.jpeg_color_space != JCS_RGB) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    decoder.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_calc_output_dimensions(&decoder);
    info.width = int32_t(decoder.output_width);
    info.height = int32_t(decoder.output_height);
    info.format = grey ? kKitPixelUnknown : kKitPixelRgb888;
    const uint64_t stride = uint64_t(decoder.output_width) * uint32_t(decoder.output_components);
    info.length = stride * decoder.output_height;
    if (destination != nullptr) {
        jpeg_start_decompress(&decoder);
        while (decoder.output_scanline < decoder.output_height) {
            JSAMPROW row = destination + stride * decoder.output_scanline;
            jpeg_read_scanlines(&decoder, &row, 1);
        }
        jpeg_finish_decompress(&decoder);
    }
    jpeg_destroy_decompress(&decoder);
    return true;
}

}  // namespace

bool KitPlatformImageReadHeader(const uint8_t* bytes, size_t length, KitPlatformImageInfo& info)
{
    if (IsPng(bytes, length)) {
        return ReadPngHeader(bytes, length, info);
    }
    if (IsJpeg(bytes, length)) {
        return ReadJpeg(bytes, length, info, nullptr);
    }
    return false;
}

bool KitPlatformImageDecode(const uint8_t* bytes, size_t length, const KitPlatformImageInfo& info,
                            uint8_t* destination)
{
    if (IsPng(bytes, length)) {
        return DecodePng(bytes, length, destination);
    }
    KitPlatformImageInfo decoded{};
    return IsJpeg(bytes, length) && ReadJpeg(bytes, length, decoded, destination) && decoded.length == info.length;
}
