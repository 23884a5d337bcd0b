#include "ZEDI/Kernels/HarrisCorners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

// A bright square on a dark background: its four corners respond.
std::vector<uint8_t> SquareImage(int w, int h, int x0, int y0, int side)
{
    std::vector<uint8_t> image(static_cast<size_t>(w * h), 20);
    for (int y = y0; y < std::min(y0 + side, h); ++y)
        for (int x = x0; x < std::min(x0 + side, w); ++x)
            image[y * w + x] = 220;
    return image;
}

TEST(Harris, FindsTheFourCornersOfASquareInRowMajorOrder)
{
    const int w = 40, h = 40;
    const auto image = SquareImage(w, h, 12, 12, 16);
    uint32_t corners[64];
    int32_t count = -1;
    HarrisCorners(image.data(), w, h, 0, 0, corners, 32, &count, 1000);
    ASSERT_EQ(count, 4);
    for (int i = 0; i < count; ++i)
    {
        const int x = static_cast<int>(corners[2 * i]), y = static_cast<int>(corners[2 * i + 1]);
        EXPECT_TRUE(std::abs(x - 12) <= 1 || std::abs(x - 27) <= 1) << x;
        EXPECT_TRUE(std::abs(y - 12) <= 1 || std::abs(y - 27) <= 1) << y;
        if (i > 0)
        {
            EXPECT_TRUE(corners[2 * i + 1] > corners[2 * i - 1] ||
                        (corners[2 * i + 1] == corners[2 * i - 1] && corners[2 * i] > corners[2 * i - 2]));
        }
    }
    uint32_t first[2];
    HarrisCorners(image.data(), w, h, 0, 0, first, 1, &count, 1000);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(first[0], corners[0]);
    EXPECT_EQ(first[1], corners[1]);
}

TEST(Harris, ConstantImageAndSmallBordersBehaveLikeFive)
{
    std::vector<uint8_t> flat(30 * 30, 128);
    uint32_t corners[16];
    int32_t count = -1;
    HarrisCorners(flat.data(), 30, 30, 0, 0, corners, 8, &count, 0);
    EXPECT_EQ(count, 0);

    // A quadrant corner 6 pixels from the edge is found with every border of at most 6.
    const auto image = SquareImage(30, 30, 6, 6, 30);
    int32_t reference = -1;
    HarrisCorners(image.data(), 30, 30, 0, 5, corners, 8, &reference, 1000);
    EXPECT_GE(reference, 1);
    for (uint32_t border : {0u, 1u, 4u})
    {
        HarrisCorners(image.data(), 30, 30, 0, border, corners, 8, &count, 1000);
        EXPECT_EQ(count, reference) << border;
    }
    HarrisCorners(image.data(), 30, 30, 0, 8, corners, 8, &count, 1000);
    EXPECT_EQ(count, 0);
}

TEST(Harris, MaskExcludesAtItsResolutionAndUnrelatedSizesFindNothing)
{
    const int w = 40, h = 40;
    const auto image = SquareImage(w, h, 12, 12, 16);
    uint32_t corners[64];
    int32_t count = -1;
    // Half-resolution mask (20 x 20, 3 bytes a row) excluding the left half.
    std::vector<uint8_t> mask(20 * 3, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            mask[y * 3 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    HarrisCornersMasked(image.data(), w, h, 0, 0, corners, 32, &count, 1000, mask.data(), 20, 20);
    ASSERT_EQ(count, 2);
    EXPECT_GE(corners[0], 20u);
    EXPECT_GE(corners[2], 20u);

    std::vector<uint8_t> full(40 * 5, 0xFF);
    HarrisCornersMasked(image.data(), w, h, 0, 0, corners, 32, &count, 1000, full.data(), 40, 40);
    EXPECT_EQ(count, 0);
    HarrisCornersMasked(image.data(), w, h, 0, 0, corners, 32, &count, 1000, full.data(), 41, 40);
    EXPECT_EQ(count, 0);
}

} // namespace
} // namespace ZEDI::Kit
