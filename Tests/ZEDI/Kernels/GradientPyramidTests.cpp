#include "ZEDI/Kernels/GradientPyramid.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZEDI::Kit
{
namespace
{

TEST(Pyramid, GradientLevelsUseHalvedSizesAndStopAtAMissingBuffer)
{
    std::vector<uint8_t> image(64 * 48, 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            image[y * 64 + x] = static_cast<uint8_t>(x * 3);
    // Level sizes in src beyond level 0 are deliberately wrong: they must not be read.
    PyramidLevel src[2] = {{image.data(), 64, 48}, {image.data(), 999, 999}};
    std::vector<float> gx0(64 * 48, -7.0f), gy0(64 * 48, -7.0f), gx1(32 * 24, -7.0f), gy1(32 * 24, -7.0f);
    PyramidLevel gradX[2] = {{gx0.data(), 0, 0}, {gx1.data(), 0, 0}};
    PyramidLevel gradY[2] = {{gy0.data(), 0, 0}, {gy1.data(), 0, 0}};
    EXPECT_EQ(BuildGradientPyramidF32(src, gradX, gradY, 2), 0);
    EXPECT_EQ(gradX[1].width, 32u);
    EXPECT_EQ(gradY[1].height, 24u);
    EXPECT_FLOAT_EQ(gx0[10 * 64 + 10], 3.0f);  // ramp of 3 per column: (6 * 2 + 6 + 6) / 8
    EXPECT_FLOAT_EQ(gy0[10 * 64 + 10], 0.0f);
    EXPECT_FLOAT_EQ(gx0[0], -7.0f);  // the border is left alone

    PyramidLevel missing[1] = {{nullptr, 0, 0}};
    EXPECT_EQ(BuildGradientPyramidF32(src, missing, gradY, 1), -1);
    EXPECT_EQ(BuildGradientPyramidS8(src, gradX, gradY, 0), 0);
}

} // namespace
} // namespace ZEDI::Kit
