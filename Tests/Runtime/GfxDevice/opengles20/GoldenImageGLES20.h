#pragma once

// Golden-image checks of the ES 2.0 device: the drawable is compared with a
// PNG in the fixtures folder within a per-channel tolerance. When they
// differ (or no golden exists yet) the actual picture is kept in the build
// folder as Tests/GfxActual/opengles20/NAME.actual.png, for
// Tests/Fixtures/GfxDevice/promote; the source tree is only read.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/GLES/GLESContext.h"
#include "Platform/GLES/GLESPNGWriter.h"

inline std::string GoldenImagePath(const std::string& name, const char* suffix)
{
    return std::string(ZORVO_GLES20_FIXTURES_DIR) + "/" + name + suffix;
}

inline ::testing::AssertionResult MatchesGoldenImage(GLES::Context& context, const std::string& name,
                                                     int tolerance = 3)
{
    std::vector<uint8_t> actual;
    if (!context.ReadDrawablePixels(actual))
        return ::testing::AssertionFailure() << "read-back failed: " << context.LastError();
    const int width = context.GetDrawableDesc().width;
    const int height = context.GetDrawableDesc().height;

    auto writeActual = [&](const std::string& why) {
        std::string error;
        std::filesystem::create_directories(ZORVO_GLES20_ACTUAL_DIR);
        const std::string path = std::string(ZORVO_GLES20_ACTUAL_DIR) + "/" + name + ".actual.png";
        GLES::WriteRGBAPixelsToPNG(path, width, height, actual.data(), error);
        return ::testing::AssertionFailure() << why << "; actual picture written to " << path << error;
    };

    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    const std::string expectedPath = GoldenImagePath(name, ".png");
    if (png_image_begin_read_from_file(&image, expectedPath.c_str()) == 0)
        return writeActual("no golden image " + expectedPath);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> expected(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, expected.data(), 0, nullptr) == 0)
        return writeActual("unreadable golden image " + expectedPath);
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height)
        return writeActual("golden image size differs");

    int worst = 0;
    int worstPixel = 0;
    for (int pixel = 0; pixel < width * height; ++pixel)
        for (int channel = 0; channel < 3; ++channel)
        {
            int difference = std::abs(actual[pixel * 4 + channel] - expected[pixel * 3 + channel]);
            if (difference > worst)
            {
                worst = difference;
                worstPixel = pixel;
            }
        }
    if (worst > tolerance)
        return writeActual("pixel (" + std::to_string(worstPixel % width) + ", " + std::to_string(worstPixel / width) +
                           ") differs by " + std::to_string(worst));
    return ::testing::AssertionSuccess();
}
