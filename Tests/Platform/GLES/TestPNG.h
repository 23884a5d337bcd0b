#pragma once

// Reading captures back with libpng, and where tests put their files.

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct DecodedPNG
{
    bool ok = false;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

inline DecodedPNG ReadPNGAsRGB(const std::string& path)
{
    DecodedPNG decoded;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return decoded;
    image.format = PNG_FORMAT_RGB;
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr) == 0)
    {
        png_image_free(&image);
        return decoded;
    }
    decoded.ok = true;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    return decoded;
}

using RGB = std::array<int, 3>;

// Rows are stored top row first.
inline RGB PixelAt(const DecodedPNG& image, int x, int y)
{
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

inline std::string TestOutputPath(const std::string& name)
{
    return ::testing::TempDir() + "PlatformGLESTests_" + name;
}
