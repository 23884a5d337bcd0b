#include "ZEDI/Features/AffinePatchSampling.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kOne = 65536;

struct Picture
{
    std::vector<uint8_t> pixels;
    KitImage8 image;

    Picture(int32_t width, int32_t height) : pixels(size_t(width * height))
    {
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = uint8_t(i * 37 + i / size_t(width) * 11);
        }
        image.data = pixels.data();
        image.width = width;
        image.height = height;
    }
};

TEST(AffinePatchSampling, UnitStepsAtAnIntegralCentreCopyTheBlock)
{
    Picture picture(20, 16);
    AffinePatch8x8 patch;
    patch.valid = 1;
    ASSERT_TRUE(SampleAffinePatch8x8(picture.image, 9 * kOne, 7 * kOne, kOne, 0, 0, kOne, &patch));
    EXPECT_EQ(patch.valid, 0);
    for (int32_t i = 0; i < 8; ++i) {
        for (int32_t j = 0; j < 8; ++j) {
            EXPECT_EQ(patch.samples[8 * i + j], picture.pixels[size_t((3 + i) * 20 + 5 + j)]) << i << " " << j;
        }
    }
}

TEST(AffinePatchSampling, RejectsPatchesWhoseCornersOrTheirNeighboursLeaveTheImage)
{
    Picture picture(20, 16);
    AffinePatch8x8 patch;
    std::memset(&patch, 0xAB, sizeof patch);
    // Top-left corner sample at x = -1/65536.
    EXPECT_FALSE(SampleAffinePatch8x8(picture.image, 4 * kOne - 1, 7 * kOne, kOne, 0, 0, kOne, &patch));
    // Bottom-right corner exactly on x = (width - 1) * 65536.
    EXPECT_FALSE(SampleAffinePatch8x8(picture.image, (19 - 3) * kOne, 7 * kOne, kOne, 0, 0, kOne, &patch));
    EXPECT_FALSE(SampleAffinePatch8x8(picture.image, 9 * kOne, (15 - 3) * kOne, kOne, 0, 0, kOne, &patch));
    EXPECT_EQ(patch.valid, 0xAB) << "untouched";
    EXPECT_TRUE(SampleAffinePatch8x8(picture.image, (19 - 3) * kOne - 1, 7 * kOne, kOne, 0, 0, kOne, &patch));
    // A turned patch whose corners leave while its axis-aligned box would not.
    EXPECT_FALSE(SampleAffinePatch8x8(picture.image, 5 * kOne, 8 * kOne, kOne, kOne / 2, -kOne / 2, kOne, &patch));
}

TEST(AffinePatchSampling, InterpolatesWithShiftsThatRoundDown)
{
    Picture picture(20, 16);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            picture.pixels[size_t(y * 20 + x)] = x % 2 == 0 ? 20 : 11;
        }
    }
    AffinePatch8x8 patch;
    ASSERT_TRUE(SampleAffinePatch8x8(picture.image, 8 * kOne + kOne / 2, 8 * kOne, kOne, 0, 0, kOne, &patch));
    // Half-way from 20 to 11 and from 11 to 20 both give 15.
    EXPECT_EQ(patch.samples[0], 15);
    EXPECT_EQ(patch.samples[1], 15);
}

} // namespace
