#include "Platform/GLES/GLESPNGWriter.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace GLES
{
bool WriteRGBAPixelsToPNG(const std::string& path, int width, int height, const uint8_t* rgbaTopFirst,
                          std::string& error)
{
    if (width <= 0 || height <= 0 || rgbaTopFirst == nullptr)
    {
        error = "no pixels to write for '" + path + "'";
        return false;
    }
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> rgb(pixelCount * 3);
    for (size_t i = 0; i < pixelCount; ++i)
        std::memcpy(&rgb[i * 3], &rgbaTopFirst[i * 4], 3);

    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // libpng removes a partly written file itself when the write fails.
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0)
    {
        error = "cannot write '" + path + "': " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
}
