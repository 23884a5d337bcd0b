#include "Platform/GLES/GLESPNGWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

uint32_t BigEndianAt(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The PNG check value, bit by bit.
uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
    {
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Each chunk, the data-less end one too, closes with the check value of its
// type and data, as decoders that check them require.
TEST(GLESPNGWriterTest, EveryChunkEndsWithTheCheckValueOfItsTypeAndData)
{
    const std::vector<uint8_t> rgba(4 * 5 * 4, 77);
    const std::string path = TestOutputPath("chunks.png");
    std::string error;
    ASSERT_TRUE(GLES::WriteRGBAPixelsToPNG(path, 4, 5, rgba.data(), error)) << error;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> types;
    for (size_t at = 8; at + 12 <= bytes.size();)
    {
        const uint32_t length = BigEndianAt(bytes, at);
        ASSERT_LE(at + 12 + length, bytes.size());
        types.push_back(bytes.substr(at + 4, 4));
        EXPECT_EQ(BigEndianAt(bytes, at + 8 + length), Crc32(bytes.substr(at + 4, 4 + length))) << types.back();
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    std::remove(path.c_str());
}

// Rows wide enough for the vector filter, of every byte value: decoded as written.
TEST(GLESPNGWriterTest, WideNoisyRowsDecodeToTheirPixels)
{
    constexpr int kWidth = 67, kHeight = 5;
    std::vector<uint8_t> rgba(kWidth * kHeight * 4);
    std::vector<uint8_t> expected;
    for (size_t at = 0; at < rgba.size(); ++at)
    {
        rgba[at] = static_cast<uint8_t>(at * 2654435761u >> 13);
        if (at % 4 != 3)
            expected.push_back(rgba[at]);
    }
    const std::string path = TestOutputPath("wide.png");
    std::string error;
    ASSERT_TRUE(GLES::WriteRGBAPixelsToPNG(path, kWidth, kHeight, rgba.data(), error)) << error;
    const DecodedPNG png = ReadPNGAsRGB(path);
    ASSERT_TRUE(png.ok);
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
