#include "ZEDI/Kernels/OrientedFast.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

std::vector<uint8_t> Flat(int w, int h, uint8_t v)
{
    return std::vector<uint8_t>(static_cast<size_t>(w * h), v);
}

// Bright single pixels on a dark background, each with a dimmer bar to its
// right: every dot is an isolated FAST corner with a clear orientation. The
// bars' own corners come in plateaus of equal scores, which suppress each other.
std::vector<uint8_t> Dots(int w, int h)
{
    auto image = Flat(w, h, 30);
    for (int y = 20; y < h - 20; y += 20)
        for (int x = 20; x < w - 30; x += 24)
        {
            image[y * w + x] = 250;
            for (int j = -4; j <= 4; ++j)
                for (int i = 2; i <= 10; ++i)
                    image[(y + j) * w + x + i] = 120;
        }
    return image;
}

TEST(OrientedFast, ThresholdAdaptsOnAnImageWithoutCorners)
{
    const int w = 64, h = 64;
    const auto flat = Flat(w, h, 100);
    std::vector<OrientedFeature> features(8);
    struct Case
    {
        int32_t threshold, target, expected;
    };
    for (const Case c : {Case{60, 0, 50}, Case{26, 0, 25}, Case{60, 10, 40}, Case{30, 2, 25}, Case{25, 10, 25}})
    {
        int32_t threshold = c.threshold, target = c.target;
        DetectOrientedFeatures(flat.data(), w, h, nullptr, 0, 0, &threshold, &target, 8, features.data());
        EXPECT_EQ(threshold, c.expected) << c.threshold << "/" << c.target;
        EXPECT_EQ(target, 0);
    }
}

TEST(OrientedFast, SuppressionKeepsIsolatedCornersInRasterOrder)
{
    const int w = 96, h = 96;
    const auto image = Dots(w, h);
    int32_t count = 0;
    ScoredCorner* corners = DetectFastCornersNms(image.data(), w, h, nullptr, 0, 0, 40, &count);
    ASSERT_NE(corners, nullptr);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i)
    {
        for (int j = 0; j < count; ++j)
        {
            const bool adjacent = std::abs(corners[i].x - corners[j].x) <= 1 && std::abs(corners[i].y - corners[j].y) <= 1;
            EXPECT_FALSE(i != j && adjacent) << "neighbours survived at " << corners[i].x << "," << corners[i].y;
        }
        if (i > 0)
        {
            EXPECT_TRUE(corners[i].y > corners[i - 1].y ||
                        (corners[i].y == corners[i - 1].y && corners[i].x > corners[i - 1].x));
        }
    }
    std::free(corners);

    const auto flat = Flat(w, h, 100);
    EXPECT_EQ(DetectFastCornersNms(flat.data(), w, h, nullptr, 0, 0, 20, &count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(OrientedFast, FeaturesCarryPositionAndOrientationWithinCapacity)
{
    const int w = 96, h = 96;
    const auto image = Dots(w, h);
    std::vector<OrientedFeature> features(64);
    int32_t threshold = 40, target = 0;
    DetectOrientedFeatures(image.data(), w, h, nullptr, 0, 0, &threshold, &target, 64, features.data());
    ASSERT_GT(target, 0);
    for (int i = 0; i < target; ++i)
    {
        EXPECT_GE(features[i].x, 13);
        EXPECT_LT(features[i].x, w - 13);
        EXPECT_GE(features[i].orientation, 0);
        EXPECT_LT(features[i].orientation, 1024);
    }
    int32_t limited = 0;
    threshold = 40;
    DetectOrientedFeatures(image.data(), w, h, nullptr, 0, 0, &threshold, &limited, 2, features.data());
    EXPECT_EQ(limited, 2);
}

TEST(OrientedFast, OrientationOfRingMomentsWrapsNegativeAngles)
{
    std::vector<uint8_t> patch(25 * 25, 0);
    for (int y = 13; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            patch[y * 25 + x] = 255;  // bright below the centre: a = 0, b > 0
    EXPECT_EQ(PatchOrientation(patch.data()), 768);
    std::vector<uint8_t> right(25 * 25, 0);
    for (int y = 0; y < 25; ++y)
        for (int x = 13; x < 25; ++x)
            right[y * 25 + x] = 255;
    EXPECT_EQ(PatchOrientation(right.data()), 0);
    const std::vector<uint8_t> flat(25 * 25, 200);
    EXPECT_EQ(PatchOrientation(flat.data()), -1);
}

} // namespace
} // namespace ZEDI::Kit
