#include "ZEDI/Kernels/ImageWarps.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

namespace ZEDI::Kit
{
namespace
{

TEST(WarpPerspective, IdentityCopiesAllButTheLastColumnAndRow)
{
    const int w = 9, h = 7;
    const auto src = Testing::RandomBytes(w * h, 21);
    std::vector<uint8_t> dst(w * h, 0xCC);
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    WarpPerspectiveGrey(src.data(), w, h, dst.data(), w, h, identity);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(dst[y * w + x], (x == w - 1 || y == h - 1) ? 0 : src[y * w + x]) << x << "," << y;
}

TEST(WarpPerspective, TranslationInterpolatesAndOutsideStaysZero)
{
    const uint8_t src[4 * 3] = {0, 100, 200, 250, 0, 100, 200, 250, 0, 100, 200, 250};
    const float shift[9] = {1, 0, 0.5f, 0, 1, 0, 0, 0, 1};
    uint8_t dst[12];
    WarpPerspectiveGrey(src, 4, 3, dst, 4, 3, shift);
    EXPECT_EQ(dst[0], 50);
    EXPECT_EQ(dst[2], 225);
    EXPECT_EQ(dst[3], 0);

    std::vector<uint8_t> rgb(3 * 4 * 3, 200), out(rgb.size(), 7);
    const float away[9] = {1, 0, 100, 0, 1, 100, 0, 0, 1};
    WarpPerspectiveRgb(rgb.data(), 4, 3, out.data(), 4, 3, away);
    EXPECT_EQ(out, std::vector<uint8_t>(out.size(), 0));
}

TEST(AffinePatch, FixedPointIdentityCopiesTheBlockAroundTheCentre)
{
    const int w = 16, h = 12;
    const auto src = Testing::RandomBytes(w * h, 8);
    const int32_t centre[2] = {8 << 16, 6 << 16};
    const int32_t map[4] = {65536, 0, 0, 65536};
    uint8_t dst[64];
    ASSERT_EQ(SampleAffinePatch8x8Fixed(src.data(), w, h, centre, map, dst), 0);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(dst[i * 8 + j], src[(2 + i) * w + 4 + j]);
}

TEST(AffinePatch, CornerOnTheLastPixelIsAcceptedAndBeyondIsRefused)
{
    const int w = 8, h = 8;
    const auto src = Testing::RandomBytes(w * h, 9);
    const int32_t map[4] = {65536, 0, 0, 65536};
    const int32_t lastCorner[2] = {4 << 16, 4 << 16};  // samples span 0..7
    uint8_t dst[64];
    ASSERT_EQ(SampleAffinePatch8x8Fixed(src.data(), w, h, lastCorner, map, dst), 0);
    EXPECT_EQ(dst[63], src[63]);
    const int32_t beyond[2] = {(4 << 16) + 1, 4 << 16};
    uint8_t untouched[64] = {};
    EXPECT_EQ(SampleAffinePatch8x8Fixed(src.data(), w, h, beyond, map, untouched), 1);
    EXPECT_EQ(untouched[0], 0);

    const float centre[2] = {4.0f, 4.0f};
    const float unit[4] = {1, 0, 0, 1};
    EXPECT_EQ(SampleAffinePatchF32(src.data(), w, h, centre, unit, dst, 8), 0);  // corners at 0 and 7
    EXPECT_EQ(dst[63], src[63]);
    EXPECT_EQ(dst[0], src[0]);
    const float shifted[2] = {4.5f, 4.0f};
    EXPECT_EQ(SampleAffinePatchF32(src.data(), w, h, shifted, unit, dst, 8), 1);
}

} // namespace
} // namespace ZEDI::Kit
