#include "Platform/GLES/PNGRowFilter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
std::vector<uint8_t> RandomRow(int pixels, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> rgba(static_cast<size_t>(pixels) * 4);
    for (uint8_t& byte : rgba)
        byte = static_cast<uint8_t>(random());
    return rgba;
}

TEST(PNGRowFilterTest, ThePlainFormDiffersEachChannelFromTheLeftPixelAndDropsAlpha)
{
    const std::vector<uint8_t> rgba = {10, 200, 0, 7, 15, 100, 255, 9, 15, 100, 1, 0};
    std::vector<uint8_t> rgb(9);
    GLES::SubFilterOpaqueRowPlain(rgba.data(), 0, 3, rgb.data());
    const std::vector<uint8_t> expected = {10, 200, 0, 5, 156, 255, 0, 0, 2};
    EXPECT_EQ(rgb, expected);
}

// Every row width around the vector steps, and a captured frame's: the same
// bytes as the plain form, and nothing written past the row.
TEST(PNGRowFilterTest, EveryWidthFiltersAsThePlainFormWithinItsRow)
{
    constexpr uint8_t kGuard = 0xA5;
    std::vector<int> widths;
    for (int width = 1; width <= 40; ++width)
        widths.push_back(width);
    widths.push_back(640);
    for (int width : widths)
    {
        const std::vector<uint8_t> rgba = RandomRow(width, static_cast<unsigned>(width));
        std::vector<uint8_t> expected(static_cast<size_t>(width) * 3);
        GLES::SubFilterOpaqueRowPlain(rgba.data(), 0, width, expected.data());
        std::vector<uint8_t> rgb(expected.size() + 32, kGuard);
        GLES::SubFilterOpaqueRow(rgba.data(), width, rgb.data());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rgb.begin())) << width << " pixels";
        for (size_t at = expected.size(); at < rgb.size(); ++at)
            ASSERT_EQ(rgb[at], kGuard) << width << " pixels, byte " << at;
    }
}

TEST(PNGRowFilterTest, TheVectorFormLeavesOnlyATailOfLessThanSixPixels)
{
    if (!__builtin_cpu_supports("ssse3"))
        GTEST_SKIP() << "the processor has no SSSE3";
    for (int width : {0, 5, 6, 9, 10, 641})
    {
        const std::vector<uint8_t> rgba = RandomRow(width, 3);
        std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3 + 16);
        const int filtered = GLES::SubFilterOpaqueRowSsse3(rgba.data(), width, rgb.data());
        EXPECT_LE(filtered, width);
        EXPECT_LT(width - filtered, 6) << width << " pixels";
    }
}
}
