#include "ZEDI/Kernels/OrientedFast.h"

#include "ZEDI/Kernels/KernelDispatchTable.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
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
    std::vector<CornerPoint> corners;
    std::vector<int32_t> scores;
    DetectFastCornersNms(image.data(), w, h, nullptr, 0, 0, 40, &corners, &scores);
    ASSERT_FALSE(corners.empty());
    ASSERT_EQ(corners.size(), scores.size());
    for (size_t i = 0; i < corners.size(); ++i)
    {
        for (size_t j = 0; j < corners.size(); ++j)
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

    const auto flat = Flat(w, h, 100);
    DetectFastCornersNms(flat.data(), w, h, nullptr, 0, 0, 20, &corners, &scores);
    EXPECT_TRUE(corners.empty());
    EXPECT_TRUE(scores.empty());
}

// Smoothed noise: corners of every score, many of them touching.
std::vector<uint8_t> Texture(int w, int h)
{
    std::mt19937 random(21);
    std::vector<uint8_t> noise(static_cast<size_t>(w * h));
    for (uint8_t& p : noise)
        p = static_cast<uint8_t>(random() & 0xFF);
    std::vector<uint8_t> image(noise.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int x1 = std::min(x + 1, w - 1), y1 = std::min(y + 1, h - 1);
            image[y * w + x] = static_cast<uint8_t>(
                (noise[y * w + x] + noise[y * w + x1] + noise[y1 * w + x] + noise[y1 * w + x1]) / 4);
        }
    return image;
}

// The raw detections thinned by looking up each corner's eight neighbours
// in a picture of scores (-1 where no corner was found).
void SuppressedByNeighbourLookup(int w, int h, const std::vector<uint32_t>& points, const std::vector<int32_t>& scores,
                                 int32_t count, std::vector<CornerPoint>* kept, std::vector<int32_t>* keptScores)
{
    std::vector<int32_t> scoreAt(static_cast<size_t>(w * h), -1);
    for (int32_t i = 0; i < count; ++i)
        scoreAt[points[2 * i + 1] * w + points[2 * i]] = scores[i];
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t x = int32_t(points[2 * i]), y = int32_t(points[2 * i + 1]);
        bool beaten = false;
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                beaten = beaten || ((dx != 0 || dy != 0) && scoreAt[(y + dy) * w + x + dx] >= scores[i]);
        if (!beaten)
        {
            kept->push_back({x, y});
            keptScores->push_back(scores[i]);
        }
    }
}

TEST(OrientedFast, SuppressedCornersOfATexturedPictureMatchANeighbourLookup)
{
    const int w = 640, h = 480;
    const auto image = Texture(w, h);
    // Cells of 8 x 8 pixels, the left half of the picture masked out.
    const int maskW = w / 8, maskH = h / 8;
    std::vector<uint8_t> mask(static_cast<size_t>((maskW + 7) / 8 * maskH), 0);
    for (int my = 0; my < maskH; ++my)
        for (int mx = 0; mx < maskW / 2; ++mx)
            mask[my * ((maskW + 7) / 8) + mx / 8] |= uint8_t(0x80 >> (mx % 8));
    const int32_t capacity = w * h / 4;
    std::vector<CornerPoint> corners;
    std::vector<int32_t> scores;
    for (const bool masked : {false, true})
    {
        std::vector<uint32_t> points(2 * static_cast<size_t>(capacity));
        std::vector<int32_t> rawScores(static_cast<size_t>(capacity));
        int32_t found = 0;
        if (masked)
            KernelSlot(gKernelDispatchTable.FastDetectMaskedAndScoreKernel)(image.data(), w, h, 20, 13, points.data(),
                                                                             rawScores.data(), capacity, &found, 0,
                                                                             mask.data(), maskW, maskH);
        else
            KernelSlot(gKernelDispatchTable.FastDetectAndScoreKernel)(image.data(), w, h, 20, 13, points.data(),
                                                                       rawScores.data(), capacity, &found, 0);
        std::vector<CornerPoint> expected;
        std::vector<int32_t> expectedScores;
        SuppressedByNeighbourLookup(w, h, points, rawScores, found, &expected, &expectedScores);
        ASSERT_GT(expected.size(), 100u) << masked;
        ASSERT_LT(expected.size(), static_cast<size_t>(found)) << "some corners must touch";

        DetectFastCornersNms(image.data(), w, h, masked ? mask.data() : nullptr, masked ? maskW : 0,
                             masked ? maskH : 0, 20, &corners, &scores);
        ASSERT_EQ(corners.size(), expected.size()) << masked;
        for (size_t i = 0; i < corners.size(); ++i)
        {
            EXPECT_EQ(corners[i].x, expected[i].x) << i;
            EXPECT_EQ(corners[i].y, expected[i].y) << i;
            EXPECT_EQ(scores[i], expectedScores[i]) << i;
        }
    }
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

// Smoothing, orientation and descriptors give the same features in every
// form, on a textured picture with more corners than the target.
TEST(OrientedFast, FeaturesAreTheSameInEveryForm)
{
    const int w = 320, h = 240;
    const auto image = Texture(w, h);
    struct Run
    {
        int32_t threshold, written;
        std::vector<OrientedFeature> features;
    };
    const auto runs = Testing::ResultsPerIsa([&] {
        Run run{25, 300, std::vector<OrientedFeature>(300)};
        DetectOrientedFeatures(image.data(), w, h, nullptr, 0, 0, &run.threshold, &run.written, 300,
                               run.features.data());
        return run;
    });
    ASSERT_GT(runs.front().written, 100);
    for (const Run& run : runs)
    {
        EXPECT_EQ(run.threshold, runs.front().threshold);
        ASSERT_EQ(run.written, runs.front().written);
        for (int32_t i = 0; i < run.written; ++i)
        {
            const OrientedFeature& a = run.features[i];
            const OrientedFeature& b = runs.front().features[i];
            EXPECT_EQ(a.x, b.x) << i;
            EXPECT_EQ(a.y, b.y) << i;
            EXPECT_EQ(a.orientation, b.orientation) << i;
            EXPECT_EQ(a.extra, b.extra) << i;
            EXPECT_TRUE(std::equal(std::begin(a.descriptor), std::end(a.descriptor), std::begin(b.descriptor))) << i;
        }
    }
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
