#pragma once

// A picture both GL test files draw with scissored clears (include a GL
// header first): blue bottom half, green top-left and red top-right
// quarters. Pure colours survive RGB565 exactly, and the three regions
// show a flipped or mirrored read-back.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Tests/Platform/GLES/TestPNG.h"

struct TestRGB
{
    uint8_t r, g, b;
    bool operator==(const TestRGB&) const = default;
};

inline TestRGB ExpectedPictureColour(int x, int yFromTop, int width, int height)
{
    if (yFromTop >= height / 2)
        return {0, 0, 255};
    return x < width / 2 ? TestRGB{0, 255, 0} : TestRGB{255, 0, 0};
}

inline void DrawTestPicture(int width, int height)
{
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL's y runs upwards: the top half starts at height - height / 2 from the bottom.
    const int topHeight = height / 2;
    const int bottomOfTop = height - topHeight;
    glScissor(0, bottomOfTop, width / 2, topHeight);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(width / 2, bottomOfTop, width - width / 2, topHeight);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Counts pixels of RGBA (stride 4) or RGB (stride 3) top-first data that
// differ from the test picture.
inline int CountPictureMismatches(const std::vector<uint8_t>& pixels, int stride, int width, int height)
{
    int mismatches = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * stride];
            if (!(TestRGB{p[0], p[1], p[2]} == ExpectedPictureColour(x, y, width, height)))
                ++mismatches;
        }
    return mismatches;
}

// Checks that the PNG at path holds the test picture at the given size, then removes it.
inline void ExpectPNGShowsTestPicture(const std::string& path, int width, int height)
{
    const DecodedPNG png = ReadPNGAsRGB(path);
    ASSERT_TRUE(png.ok) << path;
    EXPECT_EQ(png.width, width) << path;
    EXPECT_EQ(png.height, height) << path;
    if (png.width == width && png.height == height)
    {
        EXPECT_EQ(CountPictureMismatches(png.rgb, 3, width, height), 0) << path;
    }
    std::remove(path.c_str());
}
