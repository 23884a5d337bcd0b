#include "Platform/GLES/GLESPNGWriter.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <csetjmp>
#include <vector>

namespace GLES
{
namespace
{
struct WriteFailure
{
    std::string message;
};

void OnPNGError(png_structp png, png_const_charp message)
{
    static_cast<WriteFailure*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void OnPNGWarning(png_structp, png_const_charp)
{
}

// Everything set up before the jump point, so nothing with a destructor lives
// in the frame that longjmp leaves.
bool WriteRows(std::FILE* file, int width, int height, png_bytep* rows, WriteFailure& failure)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPNGError, OnPNGWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        failure.message = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Captured frames are large flat areas of few colours: the fastest level
    // with the sub filter packs them nearly as small as the default at a
    // fraction of the time, and the pixels are the same.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_rows(png, info, rows);
    // The drawable is opaque: the alpha byte after each pixel is dropped.
    png_write_png(png, info, PNG_TRANSFORM_STRIP_FILLER_AFTER, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}

bool WriteRGBAPixelsToPNG(const std::string& path, int width, int height, const uint8_t* rgbaTopFirst,
                          std::string& error)
{
    if (width <= 0 || height <= 0 || rgbaTopFirst == nullptr)
    {
        error = "no pixels to write for '" + path + "'";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = const_cast<png_bytep>(rgbaTopFirst + row * rowBytes);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        error = "cannot write '" + path + "'";
        return false;
    }
    WriteFailure failure;
    const bool written = WriteRows(file, width, height, rows.data(), failure);
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    std::remove(path.c_str());
    error = "cannot write '" + path + "'" + (failure.message.empty() ? "" : ": " + failure.message);
    return false;
}
}
