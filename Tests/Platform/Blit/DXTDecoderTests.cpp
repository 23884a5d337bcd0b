#include "Platform/Blit/DXTDecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace Blit;

std::vector<uint8_t> FirstPixels(DXTKind kind, const std::vector<uint8_t>& block, int count)
{
    std::vector<uint8_t> rgba(64, 0xEE);
    DecodeDXTBlock(kind, block.data(), rgba.data());
    return std::vector<uint8_t>(rgba.begin(), rgba.begin() + count * 4);
}

// Red (0xF800) and blue (0x001F) end points; pixels 0..3 use indices 0..3.
const std::vector<uint8_t> kRedToBlue = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
const std::vector<uint8_t> kBlueToRed = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};

TEST(DXTDecoder, DXT1FourColourBlockInterpolatesThirds)
{
    EXPECT_EQ(DXTBlockBytes(DXTKind::kDXT1), 8);
    EXPECT_EQ(FirstPixels(DXTKind::kDXT1, kRedToBlue, 4), (std::vector<uint8_t>{
        255, 0, 0, 255,  0, 0, 255, 255,  170, 0, 85, 255,  85, 0, 170, 255}));
}

TEST(DXTDecoder, DXT1ThreeColourBlockHasATransparentFourthEntry)
{
    EXPECT_EQ(FirstPixels(DXTKind::kDXT1, kBlueToRed, 4), (std::vector<uint8_t>{
        0, 0, 255, 255,  255, 0, 0, 255,  127, 0, 127, 255,  0, 0, 0, 0}));
}

TEST(DXTDecoder, DXT3UsesExplicitAlphaAndAlwaysFourColours)
{
    std::vector<uint8_t> block = {0xF0, 0, 0, 0, 0, 0, 0, 0};
    block.insert(block.end(), kBlueToRed.begin(), kBlueToRed.end());
    EXPECT_EQ(DXTBlockBytes(DXTKind::kDXT3), 16);
    EXPECT_EQ(FirstPixels(DXTKind::kDXT3, block, 4), (std::vector<uint8_t>{
        0, 0, 255, 0,  255, 0, 0, 255,  85, 0, 170, 0,  170, 0, 85, 0}));
}

TEST(DXTDecoder, DXT5InterpolatesAlphaInBothModes)
{
    // Indices 0, 1, 2, 7 for pixels 0..3.
    std::vector<uint8_t> eightValues = {255, 0, 0x88, 0x0E, 0, 0, 0, 0};
    eightValues.insert(eightValues.end(), kRedToBlue.begin(), kRedToBlue.end());
    const std::vector<uint8_t> pixels = FirstPixels(DXTKind::kDXT5, eightValues, 4);
    EXPECT_EQ((std::vector<uint8_t>{pixels[3], pixels[7], pixels[11], pixels[15]}), (std::vector<uint8_t>{255, 0, 218, 36}));
    EXPECT_EQ(pixels[0], 255);

    std::vector<uint8_t> sixValues = {0, 255, 0x88, 0x0E, 0, 0, 0, 0};
    sixValues.insert(sixValues.end(), kRedToBlue.begin(), kRedToBlue.end());
    const std::vector<uint8_t> sixPixels = FirstPixels(DXTKind::kDXT5, sixValues, 4);
    EXPECT_EQ((std::vector<uint8_t>{sixPixels[3], sixPixels[7], sixPixels[11], sixPixels[15]}), (std::vector<uint8_t>{0, 255, 51, 255}));
}
}
