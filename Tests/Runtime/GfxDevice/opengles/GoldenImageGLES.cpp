#include "Tests/Runtime/GfxDevice/opengles/GoldenImageGLES.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Platform/GLES/GLESPNGWriter.h"

namespace
{
// Anti-aliasing and rasteriser rounding differ by a few levels between Mesa builds.
constexpr int kChannelTolerance = 12;
constexpr double kMaxDifferingPixelFraction = 0.005;

bool ReadPNGAsRGB(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
    {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}
}

::testing::AssertionResult MatchesGoldenImage(GLES::Context& context, const std::string& name)
{
    std::vector<uint8_t> actual;
    if (!context.ReadDrawablePixels(actual))
        return ::testing::AssertionFailure() << "could not read the drawable: " << context.LastError();
    const int width = context.GetDrawableDesc().width;
    const int height = context.GetDrawableDesc().height;

    const std::string expectedPath = std::string(ZORVO_GLES_FIXTURES) + "/" + name + ".png";
    // A differing picture is kept in the build folder: the source tree is only read.
    const std::string actualPath = std::string(ZORVO_GLES_ACTUAL) + "/" + name + ".actual.png";
    auto writeActual = [&]() {
        std::string error;
        std::filesystem::create_directories(ZORVO_GLES_ACTUAL);
        if (!GLES::WriteRGBAPixelsToPNG(actualPath, width, height, actual.data(), error))
            return " (writing " + actualPath + " failed: " + error + ")";
        return " (actual image written to " + actualPath + ")";
    };

    int expectedWidth = 0;
    int expectedHeight = 0;
    std::vector<uint8_t> expected;
    if (!ReadPNGAsRGB(expectedPath, expectedWidth, expectedHeight, expected))
        return ::testing::AssertionFailure() << "no golden image " << expectedPath << writeActual();
    if (expectedWidth != width || expectedHeight != height)
        return ::testing::AssertionFailure() << "golden is " << expectedWidth << "x" << expectedHeight << writeActual();

    int differing = 0;
    int worst = 0;
    for (int pixel = 0; pixel < width * height; ++pixel)
    {
        int pixelWorst = 0;
        for (int channel = 0; channel < 3; ++channel)
            pixelWorst = std::max(pixelWorst, std::abs(int(actual[pixel * 4 + channel]) - int(expected[pixel * 3 + channel])));
        worst = std::max(worst, pixelWorst);
        differing += pixelWorst > kChannelTolerance ? 1 : 0;
    }
    if (differing > kMaxDifferingPixelFraction * width * height)
        return ::testing::AssertionFailure() << differing << " pixels differ from " << expectedPath
                                             << " (largest channel difference " << worst << ")" << writeActual();
    std::remove(actualPath.c_str());
    return ::testing::AssertionSuccess();
}
