#include "ZEDI/Kernels/ColourConversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

// A 2x2 frame of one luma value and one chroma pair in stored order.
std::vector<uint8_t> Frame2x2(uint8_t y, uint8_t first, uint8_t second)
{
    return {y, y, y, y, first, second};
}

TEST(ColourConversions, Nv21ToRgbaClampsLumaBelowSixteen)
{
    struct Case { uint8_t y, cr, cb; uint32_t expected; };
    const Case cases[] = {
        {16, 128, 128, 0xFF000000u},
        {235, 128, 128, 0xFFFEFEFEu},
        {5, 128, 128, 0xFF000000u},
        {81, 240, 90, 0xFF000000u | 254u}, // R 260488 >> 10; G and B clamp to 0
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> frame = Frame2x2(c.y, c.cr, c.cb);
        uint32_t out[4] = {};
        Nv21ToRgba8888(frame.data(), 2, 2, out);
        EXPECT_EQ(c.expected, out[0]) << int(c.y);
        EXPECT_EQ(out[0], out[3]);
    }
    const uint32_t word = 0xFF000000u | 3u << 16 | 2u << 8 | 1u;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&word);
    EXPECT_EQ(1, bytes[0]) << "bytes are R, G, B, 255 in memory";
}

TEST(ColourConversions, Nv12ToRgb565PutsRedInTheLowBits)
{
    uint32_t out[2] = {};
    std::vector<uint8_t> white = Frame2x2(255, 128, 128);
    Nv12ToRgb565(white.data(), 2, 2, out);
    EXPECT_EQ(0xFFFFFFFFu, out[0]);
    std::vector<uint8_t> black = Frame2x2(0, 128, 128);
    Nv12ToRgb565(black.data(), 2, 2, out);
    EXPECT_EQ(0u, out[1]);
    // Left pixel red, right pixel black: 4x2 frame with two chroma pairs.
    const std::vector<uint8_t> frame = {81, 81, 0, 0, 81, 81, 0, 0, 90, 240, 128, 128};
    uint32_t words[4] = {};
    Nv12ToRgb565(frame.data(), 4, 2, words);
    EXPECT_EQ(0x001Fu | 0x001Fu << 16, words[0]); // R 253 >> 3 in bits 0-4 of both halves
    EXPECT_EQ(0u, words[1]);
}

TEST(ColourConversions, McuCentreIsHalfAStepAboveTheMiddle)
{
    std::vector<uint8_t> mcu(192, 128);
    std::fill(mcu.begin(), mcu.begin() + 64, uint8_t(0));
    std::vector<uint8_t> rgb(8 * 8 * 3);
    McuH1V1ToRgb888(mcu.data(), 8, 8, rgb.data());
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 1}), std::vector<uint8_t>(rgb.begin(), rgb.begin() + 3));
    std::fill(mcu.begin(), mcu.begin() + 64, uint8_t(255));
    McuH1V1ToRgb888(mcu.data(), 8, 8, rgb.data());
    EXPECT_EQ((std::vector<uint8_t>{255, 254, 255}), std::vector<uint8_t>(rgb.end() - 3, rgb.end()));
}

TEST(ColourConversions, SubsampledMcusSpreadChromaAndClipToTheImage)
{
    // Two 16x16 MCUs for a 20x12 image: luma = block number * 50, Cr raised in
    // the chroma sample of the top-left 2x2 pixels only.
    const int width = 20, height = 12;
    std::vector<uint8_t> stream(2 * 384, 128);
    for (int m = 0; m < 2; ++m)
    {
        for (int block = 0; block < 4; ++block)
            std::fill(stream.begin() + m * 384 + block * 64, stream.begin() + m * 384 + (block + 1) * 64,
                      uint8_t(50 * block));
        stream[m * 384 + 5 * 64] = 228; // Cr sample 0
    }
    std::vector<uint8_t> rgb(width * height * 3 + 1, 7);
    McuH2V2ToRgb888(stream.data(), width, height, rgb.data());
    EXPECT_EQ(7, rgb.back()) << "nothing beyond 20 x 12";
    const auto red = [&](int x, int y) { return int(rgb[3 * (y * width + x)]); };
    EXPECT_EQ(red(0, 0), red(1, 1));
    EXPECT_GT(red(0, 0), red(2, 0));
    EXPECT_EQ(50 + 1, red(8, 0));  // top-right block, neutral chroma
    EXPECT_EQ(100 + 1, red(0, 8)); // bottom-left block
    EXPECT_GT(red(16, 0), red(18, 0)); // second MCU starts at column 16
    std::vector<uint8_t> wide(16 * 8 * 3);
    std::vector<uint8_t> h2v1(256, 128);
    std::fill(h2v1.begin() + 64, h2v1.begin() + 128, uint8_t(200));
    McuH2V1ToRgb888(h2v1.data(), 16, 8, wide.data());
    EXPECT_EQ(129, wide[0]);
    EXPECT_EQ(201, wide[3 * 8]);
    std::vector<uint8_t> tall(8 * 16 * 3);
    McuH1V2ToRgb888(h2v1.data(), 8, 16, tall.data());
    EXPECT_EQ(129, tall[0]);
    EXPECT_EQ(201, tall[3 * 8 * 8]);
}

TEST(ColourConversions, RgbToYCrCbClampsChromaAt255)
{
    const uint8_t red[3] = {255, 0, 0};
    uint8_t out[3] = {};
    Rgb888ToYCrCb(red, 1, 1, out);
    EXPECT_EQ(76, out[0]);
    EXPECT_EQ(255, out[1]);
    EXPECT_EQ(85, out[2]);
    const uint8_t grey[3] = {100, 100, 100};
    Rgb888ToYCrCb(grey, 1, 1, out);
    EXPECT_EQ(100, out[0]);
    EXPECT_EQ(128, out[1]);
    EXPECT_EQ(128, out[2]);
}

TEST(ColourConversions, CopyBytesCopiesExactlyTheCount)
{
    const uint8_t source[5] = {1, 2, 3, 4, 5};
    uint8_t destination[5] = {};
    EXPECT_EQ(0, CopyBytes(destination, source, 4));
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 0}), std::vector<uint8_t>(destination, destination + 5));
}

} // namespace
} // namespace ZEDI::Kit
