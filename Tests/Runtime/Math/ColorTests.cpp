#include "Runtime/Math/Color.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ColorTest, FloatToByteClampsScalesAndRoundsHalfUp)
{
    struct Case { float value; uint8_t expected; };
    const Case cases[] = {{-1.0f, 0}, {0.0f, 0}, {0.5f, 128}, {1.0f, 255}, {2.0f, 255}, {0.2f, 51}, {0.998f, 254}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ColorRGBA32(ColorRGBAf(c.value, 0, 0, 0)).r) << c.value;
}

TEST(ColorTest, ByteToFloatDividesBy255)
{
    const ColorRGBAf c(ColorRGBA32(0, 51, 255, 128));
    EXPECT_EQ(0.0f, c.r);
    EXPECT_EQ(51 / 255.0f, c.g);
    EXPECT_EQ(1.0f, c.b);
    EXPECT_EQ(128 / 255.0f, c.a);
}

TEST(ColorTest, Rgba32WordHasRedInTheLowestAddressedByte)
{
    const ColorRGBA32 c(0x11, 0x22, 0x33, 0x44);
    uint8_t bytes[4];
    std::memcpy(bytes, &c, 4);
    EXPECT_EQ(0x11, bytes[0]);
    EXPECT_EQ(0x44, bytes[3]);
    const uint32_t word = c.GetUInt32();
    ColorRGBA32 back(0, 0, 0, 0);
    back.SetUInt32(word);
    EXPECT_EQ(c, back);
}

TEST(ColorTest, Rgba32LerpAndProduct)
{
    // 100 + 155 * 128 / 256 truncates to 177.
    EXPECT_EQ(ColorRGBA32(50, 100, 177, 0), ColorRGBA32::Lerp(ColorRGBA32(0, 100, 100, 0), ColorRGBA32(100, 100, 255, 0), 128));
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 0), ColorRGBA32::Lerp(ColorRGBA32(255, 0, 0, 0), ColorRGBA32(0, 255, 0, 0), 0));
    // A falling channel rounds down as a rising one does.
    EXPECT_EQ(ColorRGBA32(127, 127, 0, 0), ColorRGBA32::Lerp(ColorRGBA32(255, 0, 0, 0), ColorRGBA32(0, 255, 0, 0), 128));
    EXPECT_EQ(ColorRGBA32(255, 128, 0, 64), ColorRGBA32(255, 255, 0, 128) * ColorRGBA32(255, 128, 255, 128));
}

TEST(ColorTest, ActiveColorSpaceIsStored)
{
    const int previous = GetActiveColorSpace();
    SetActiveColorSpace(kLinearColorSpace);
    EXPECT_EQ(kLinearColorSpace, GetActiveColorSpace());
    SetActiveColorSpace(kGammaColorSpace);
    EXPECT_EQ(kGammaColorSpace, GetActiveColorSpace());
    SetActiveColorSpace(previous);
}
