#include "Platform/GLES/GLESPNGWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "Tests/Platform/GLES/TestPNG.h"

namespace
{
TEST(GLESPNGWriterTest, WritesTopFirstRowsAndDropsAlpha)
{
    // 3x2: the top row red, green, blue; the bottom row greys with varied alpha.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 0,  0,  0,  255, 128,
                                       10, 10, 10, 1, 20, 20, 20, 2, 30, 30, 30,  3};
    const std::string path = TestOutputPath("writer.png");
    std::string error;
    ASSERT_TRUE(GLES::WriteRGBAPixelsToPNG(path, 3, 2, rgba.data(), error)) << error;
    const DecodedPNG png = ReadPNGAsRGB(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 3);
    EXPECT_EQ(png.height, 2);
    const std::vector<uint8_t> expected = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 10, 10, 20, 20, 20, 30, 30, 30};
    EXPECT_EQ(png.rgb, expected);
    std::remove(path.c_str());
}

TEST(GLESPNGWriterTest, ReportsUnwritablePaths)
{
    const std::vector<uint8_t> rgba(4 * 4, 200);
    const std::string paths[] = {"/nonexistent-directory/capture.png", ::testing::TempDir()};
    for (const std::string& path : paths)
    {
        std::string error;
        EXPECT_FALSE(GLES::WriteRGBAPixelsToPNG(path, 2, 2, rgba.data(), error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-directory/capture.png"));
}

TEST(GLESPNGWriterTest, RejectsEmptyPictures)
{
    const uint8_t pixel[4] = {1, 2, 3, 4};
    const std::string path = TestOutputPath("empty.png");
    std::string error;
    EXPECT_FALSE(GLES::WriteRGBAPixelsToPNG(path, 0, 1, pixel, error));
    EXPECT_FALSE(GLES::WriteRGBAPixelsToPNG(path, 1, -1, pixel, error));
    EXPECT_FALSE(GLES::WriteRGBAPixelsToPNG(path, 1, 1, nullptr, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}
}
