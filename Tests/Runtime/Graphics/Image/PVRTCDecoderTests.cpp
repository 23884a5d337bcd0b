#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/PVRTCDecoder.h"

namespace
{
constexpr uint32_t kOpaqueWhiteA = 0xFFFE;
constexpr uint32_t kOpaqueBlack = 0x8000;

void AppendBlock(std::vector<uint8_t>& data, uint32_t modulation, uint32_t colourA, uint32_t colourB, bool modeBit)
{
    const uint32_t colours = colourB << 16 | colourA | (modeBit ? 1u : 0u);
    for (uint32_t word : {modulation, colours})
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

std::vector<uint8_t> Decode(int format, int width, int height, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0xEE);
    EXPECT_TRUE(DecompressPVRTC(format, width, height, data.data(), pixels.data()));
    return pixels;
}

std::vector<uint8_t> Filled(int pixels, std::vector<uint8_t> rgba)
{
    std::vector<uint8_t> result;
    for (int i = 0; i < pixels; ++i)
        result.insert(result.end(), rgba.begin(), rgba.end());
    return result;
}

TEST(PVRTCDecoder, OtherFormatsAreRefusedAndNothingIsWritten)
{
    const std::vector<uint8_t> data(32, 0);
    std::vector<uint8_t> pixels(64, 0xEE);
    EXPECT_FALSE(DecompressPVRTC(kTexFormatDXT1, 4, 4, data.data(), pixels.data()));
    EXPECT_FALSE(DecompressPVRTC(kTexFormatPVRTC_RGB4, 3, 4, data.data(), pixels.data()));
    EXPECT_EQ(pixels, std::vector<uint8_t>(64, 0xEE));
}

TEST(PVRTCDecoder, OpaqueWhiteColourAWithZeroModulationIsWhite)
{
    std::vector<uint8_t> data;
    for (int i = 0; i < 4; ++i)
        AppendBlock(data, 0, kOpaqueWhiteA, kOpaqueBlack, false);
    EXPECT_EQ(Decode(kTexFormatPVRTC_RGB4, 8, 8, data), Filled(64, {255, 255, 255, 255}));
    // A 4 x 4 image still reads its whole 2 x 2 block grid.
    EXPECT_EQ(Decode(kTexFormatPVRTC_RGBA4, 4, 4, data), Filled(16, {255, 255, 255, 255}));
}

TEST(PVRTCDecoder, PunchThroughIndexTwoIsTransparent)
{
    std::vector<uint8_t> data;
    for (int i = 0; i < 4; ++i)
        AppendBlock(data, 0xAAAAAAAA, kOpaqueWhiteA, kOpaqueBlack, true);
    const std::vector<uint8_t> pixels = Decode(kTexFormatPVRTC_RGBA4, 8, 8, data);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        EXPECT_EQ(pixels[i + 3], 0);
        // Weight 4 of 8 halfway between white and black.
        EXPECT_EQ(pixels[i], 127);
    }
}

TEST(PVRTCDecoder, TwoBitFullModulationGivesColourB)
{
    for (bool interpolated : {false, true})
    {
        std::vector<uint8_t> data;
        for (int i = 0; i < 4; ++i)
            AppendBlock(data, 0xFFFFFFFF, kOpaqueWhiteA, kOpaqueBlack, interpolated);
        EXPECT_EQ(Decode(kTexFormatPVRTC_RGB2, 16, 8, data), Filled(128, {0, 0, 0, 255})) << interpolated;
    }
}

TEST(PVRTCDecoder, TwoBitInterpolatedPixelsAverageTheirNeighbours)
{
    // Mode-1 blocks store values on pixels whose x + y is even, a byte per
    // block row: 3 (colour B) on even rows, 0 (colour A) on odd rows.
    std::vector<uint8_t> data;
    for (int i = 0; i < 4; ++i)
        AppendBlock(data, 0x00FF00FF, kOpaqueWhiteA, kOpaqueBlack, true);
    const std::vector<uint8_t> pixels = Decode(kTexFormatPVRTC_RGBA2, 16, 8, data);
    const auto pixel = [&](int x, int y) { return std::vector<uint8_t>(pixels.begin() + (y * 16 + x) * 4, pixels.begin() + (y * 16 + x) * 4 + 4); };
    EXPECT_EQ(pixel(1, 1), (std::vector<uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(pixel(2, 2), (std::vector<uint8_t>{0, 0, 0, 255}));
    // Left and right weigh 8, up and down 0: (16 + 2) / 4 = 4 of 8.
    EXPECT_EQ(pixel(1, 2), (std::vector<uint8_t>{127, 127, 127, 255}));
}

TEST(PVRTCDecoder, BlockCentresTakeTheirOwnBlocksColourInTwiddledOrder)
{
    // 16 x 8 at 4 bits: a 4 x 2 grid; stored order interleaves row bit 0,
    // column bit 0, then the column's high bit.
    const int order[8][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};
    std::vector<uint8_t> data;
    for (const auto& block : order)
    {
        const uint32_t red = static_cast<uint32_t>(block[0] * 7 + block[1] * 3);
        AppendBlock(data, 0, 0x8000 | red << 10, kOpaqueBlack, false);
    }
    const std::vector<uint8_t> pixels = Decode(kTexFormatPVRTC_RGB4, 16, 8, data);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const int red = column * 7 + row * 3;
            const uint8_t* centre = pixels.data() + ((row * 4 + 2) * 16 + column * 4 + 2) * 4;
            EXPECT_EQ(centre[0], (red << 3) | (red >> 2)) << column << "," << row;
            EXPECT_EQ(centre[1], 0);
            EXPECT_EQ(centre[3], 255);
        }
}
}
