#include "ZEDI/Kernels/PointTracking.h"

#include "ZEDI/Kernels/GradientPyramid.h"
#include "ZEDI/Kernels/ImageScaling.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

// A smooth pattern sampled at an offset, so the true motion is known exactly.
std::vector<uint8_t> Pattern(int w, int h, float shiftX, float shiftY)
{
    std::vector<uint8_t> image(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const double u = x - shiftX, v = y - shiftY;
            image[y * w + x] = static_cast<uint8_t>(128 + 50 * std::sin(u * 0.21) * std::cos(v * 0.17) +
                                                    40 * std::sin((u + 2 * v) * 0.07));
        }
    return image;
}

struct Pyramids
{
    std::vector<std::vector<uint8_t>> prev, curr;
    std::vector<PyramidLevel> prevLevels;
    std::vector<const uint8_t*> currPixels;
};

Pyramids MakePyramids(int w, int h, float dx, float dy, int levels)
{
    Pyramids p;
    p.prev.push_back(Pattern(w, h, 0.0f, 0.0f));
    p.curr.push_back(Pattern(w, h, dx, dy));
    for (int k = 1; k < levels; ++k)
    {
        const int lw = w >> k, lh = h >> k;
        p.prev.emplace_back(static_cast<size_t>(lw * lh));
        p.curr.emplace_back(static_cast<size_t>(lw * lh));
        DownscaleBy2U8(p.prev[k - 1].data(), lw * 2, lh * 2, p.prev[k].data());
        DownscaleBy2U8(p.curr[k - 1].data(), lw * 2, lh * 2, p.curr[k].data());
    }
    for (int k = 0; k < levels; ++k)
    {
        p.prevLevels.push_back(PyramidLevel{p.prev[k].data(), static_cast<uint32_t>(w >> k), static_cast<uint32_t>(h >> k)});
        p.currPixels.push_back(p.curr[k].data());
    }
    return p;
}

using Tracker = void (*)(const void*, const void*, const void*, const void*, const PyramidLevel*, const uint8_t* const*,
                         const PyramidLevel*, const PyramidLevel*, const float*, float*, int32_t*, int32_t, int32_t,
                         int32_t, int32_t, int32_t, float, float, float, int32_t);

class PointTrackers : public testing::TestWithParam<Tracker>
{
};

TEST_P(PointTrackers, FollowsAKnownShiftAndReportsEdgePoints)
{
    const float dx = 3.4f, dy = -2.6f;
    Pyramids p = MakePyramids(128, 96, dx, dy, 3);
    const float points[] = {60.0f, 50.0f, 40.5f, 40.0f, 80.25f, 45.0f, 3.0f, 50.0f, 70.0f, 30.0f};
    float out[10] = {};
    int32_t status[5] = {0, 0, 0, 0, 1};
    out[8] = 123.0f;
    GetParam()(nullptr, nullptr, nullptr, nullptr, p.prevLevels.data(), p.currPixels.data(), nullptr, nullptr, points,
               out, status, 5, 9, 9, 20, 3, 20.0f, 0.01f, 0.0f, 0);
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ(status[i], kPointTracked) << i;
        EXPECT_NEAR(out[2 * i], points[2 * i] + dx, 0.3f) << i;
        EXPECT_NEAR(out[2 * i + 1], points[2 * i + 1] + dy, 0.3f) << i;
    }
    EXPECT_EQ(status[3], kPointLeftImage);
    EXPECT_EQ(out[6], -1.0f);
    EXPECT_EQ(out[7], -1.0f);
    EXPECT_EQ(status[4], 1);  // skipped on entry
    EXPECT_EQ(out[8], 123.0f);
}

INSTANTIATE_TEST_SUITE_P(BothForms, PointTrackers, testing::Values(&TrackPointsPyramidalU8, &TrackPointsPyramidalF32));

// Gradients handed in as pyramids give the same tracks as the strips the
// trackers compute themselves.
template <typename Gradient, typename Build, typename Track>
void ExpectGivenGradientsMatchComputed(Build build, Track track)
{
    constexpr int kLevels = 3;
    Pyramids p = MakePyramids(128, 96, 2.2f, 1.7f, kLevels);
    std::vector<std::vector<Gradient>> gx, gy;
    std::vector<PyramidLevel> gradX, gradY;
    for (int k = 0; k < kLevels; ++k)
    {
        gx.emplace_back(p.prev[k].size());
        gy.emplace_back(p.prev[k].size());
        gradX.push_back(PyramidLevel{gx[k].data(), 0, 0});
        gradY.push_back(PyramidLevel{gy[k].data(), 0, 0});
    }
    ASSERT_EQ(build(p.prevLevels.data(), gradX.data(), gradY.data(), kLevels), 0);
    const float points[] = {60.0f, 50.0f, 40.5f, 40.0f, 90.0f, 60.0f};
    float computed[6], given[6];
    int32_t computedStatus[3] = {}, givenStatus[3] = {};
    track(nullptr, nullptr, nullptr, nullptr, p.prevLevels.data(), p.currPixels.data(), nullptr, nullptr, points,
          computed, computedStatus, 3, 9, 9, 20, kLevels, 20.0f, 0.01f, 0.0f, 0);
    track(nullptr, nullptr, nullptr, nullptr, p.prevLevels.data(), p.currPixels.data(), gradX.data(), gradY.data(),
          points, given, givenStatus, 3, 9, 9, 20, kLevels, 20.0f, 0.01f, 0.0f, 0);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(givenStatus[i], kPointTracked);
        EXPECT_EQ(givenStatus[i], computedStatus[i]);
        EXPECT_EQ(given[2 * i], computed[2 * i]);
        EXPECT_EQ(given[2 * i + 1], computed[2 * i + 1]);
    }
}

TEST(PointTracking, GivenGradientPyramidsMatchComputedStrips)
{
    ExpectGivenGradientsMatchComputed<int8_t>(BuildGradientPyramidS8, TrackPointsPyramidalU8);
    ExpectGivenGradientsMatchComputed<float>(BuildGradientPyramidF32, TrackPointsPyramidalF32);
}

struct Tracks
{
    std::vector<float> points;
    std::vector<int32_t> status;
};

// A textured frame like a camera's: the smooth pattern plus fixed noise, the
// current frame the same pattern moved by (2.3, -1.6).
Pyramids NoisyPyramids(int w, int h, int levels)
{
    Pyramids p = MakePyramids(w, h, 2.3f, -1.6f, levels);
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (auto* image : {&p.prev[0], &p.curr[0]})
        for (auto& v : *image)
            v = static_cast<uint8_t>(std::clamp(v + noise(rng), 0, 255));
    for (int k = 1; k < levels; ++k)
    {
        DownscaleBy2U8(p.prev[k - 1].data(), w >> (k - 1), h >> (k - 1), p.prev[k].data());
        DownscaleBy2U8(p.curr[k - 1].data(), w >> (k - 1), h >> (k - 1), p.curr[k].data());
    }
    return p;
}

Tracks Track(Tracker tracker, const Pyramids& p, const std::vector<float>& points, int32_t window, int32_t compensate)
{
    const int32_t n = static_cast<int32_t>(points.size() / 2);
    Tracks t{std::vector<float>(points.size()), std::vector<int32_t>(n, 0)};
    tracker(nullptr, nullptr, nullptr, nullptr, p.prevLevels.data(), p.currPixels.data(), nullptr, nullptr,
            points.data(), t.points.data(), t.status.data(), n, window, window, 20,
            static_cast<int32_t>(p.prevLevels.size()), 30.0f, 0.01f, 0.0f, compensate);
    return t;
}

std::vector<float> GridPoints(int w, int h, int step, int margin)
{
    std::vector<float> points;
    for (int y = margin; y < h - margin; y += step)
        for (int x = margin; x < w - margin; x += step)
            points.insert(points.end(), {static_cast<float>(x), static_cast<float>(y)});
    return points;
}

// The vector forms add the window sums in lanes: their tracks stay within
// 1e-4 px of the in-order scalar form with the same status; the 8-bit
// tracker's sums are whole numbers and give the same tracks.
TEST(PointTracking, VectorFormsTrackWithinRoundingOfTheScalarForm)
{
    const Pyramids p = NoisyPyramids(320, 240, 3);
    const std::vector<float> points = GridPoints(320, 240, 12, 8);
    for (int32_t window : {11, 9})
    {
        std::vector<Tracks> floats, bytes;
        Testing::ForEachKernelIsa([&](KernelIsa) {
            floats.push_back(Track(&TrackPointsPyramidalF32, p, points, window, 0));
            bytes.push_back(Track(&TrackPointsPyramidalU8, p, points, window, 0));
        });
        int32_t tracked = 0;
        for (size_t form = 1; form < floats.size(); ++form)
        {
            EXPECT_EQ(bytes[form].status, bytes[0].status) << form;
            EXPECT_EQ(bytes[form].points, bytes[0].points) << form;
            for (size_t i = 0; i < floats[0].status.size(); ++i)
            {
                ASSERT_EQ(floats[form].status[i], floats[0].status[i]) << form << " point " << i;
                EXPECT_NEAR(floats[form].points[2 * i], floats[0].points[2 * i], 1e-4f) << form << " point " << i;
                EXPECT_NEAR(floats[form].points[2 * i + 1], floats[0].points[2 * i + 1], 1e-4f) << form << " " << i;
                tracked += floats[0].status[i] == kPointTracked;
            }
        }
        if (floats.size() > 1)
        {
            EXPECT_GT(tracked, static_cast<int32_t>(points.size() / 4)) << window;
        }
    }
}

// The trackers keep their scratch between calls: a call with more points, a
// larger window and points at the edge in between leaves the next call's
// tracks as they were.
TEST(PointTracking, ScratchKeptBetweenCallsLeavesTracksAlone)
{
    const Pyramids p = NoisyPyramids(160, 120, 2);
    const std::vector<float> few = {60.0f, 50.0f, 2.0f, 3.0f, 100.5f, 70.25f};
    const std::vector<float> many = GridPoints(160, 120, 7, 1);
    for (Tracker tracker : {&TrackPointsPyramidalF32, &TrackPointsPyramidalU8})
    {
        const Tracks first = Track(tracker, p, few, 9, 0);
        Track(tracker, p, many, 15, 0);
        const Tracks again = Track(tracker, p, few, 9, 0);
        EXPECT_EQ(first.status, again.status);
        EXPECT_EQ(first.points, again.points);
        EXPECT_EQ(first.status[0], kPointTracked);
        EXPECT_EQ(first.status[1], kPointLeftImage);
    }
}

TEST(PointTracking, FloatTrackerCompensatesABrightnessChange)
{
    Pyramids p = MakePyramids(96, 96, 1.5f, 1.0f, 2);
    for (auto& v : p.curr[0])
        v = static_cast<uint8_t>(std::min(255.0, v * 0.8 + 20));
    DownscaleBy2U8(p.curr[0].data(), 96, 96, p.curr[1].data());
    const float points[] = {48.0f, 48.0f};
    float out[2];
    int32_t status = 0;
    TrackPointsPyramidalF32(nullptr, nullptr, nullptr, nullptr, p.prevLevels.data(), p.currPixels.data(), nullptr,
                            nullptr, points, out, &status, 1, 11, 11, 20, 2, 10.0f, 0.01f, 0.0f, 1);
    ASSERT_EQ(status, kPointTracked);
    EXPECT_NEAR(out[0], 49.5f, 0.3f);
    EXPECT_NEAR(out[1], 49.0f, 0.3f);
}

TEST(PointTracking, FlatPatchIsTooLittleTextureOrSingular)
{
    const int w = 40, h = 40;
    std::vector<uint8_t> flat(w * h, 100);
    std::vector<int8_t> gradient(w * h, 0);
    float x = 20.0f, y = 20.0f;
    EXPECT_EQ(TrackPointLevelU8(20.0f, 20.0f, &x, &y, flat.data(), gradient.data(), gradient.data(), flat.data(), w, h,
                                7, 7, 1.0f, 10, 0.01f, 0.01f, 100.0f, 1.0f, 1, 0, 0),
              kPointTooLittleTexture);
    EXPECT_EQ(TrackPointLevelU8(20.0f, 20.0f, &x, &y, flat.data(), gradient.data(), gradient.data(), flat.data(), w, h,
                                7, 7, 1.0f, 10, 0.01f, 0.01f, 100.0f, 0.0f, 1, 0, 0),
              kPointSingular);
}

TEST(PointTracking, ResidualAboveTheThresholdFails)
{
    Pyramids p = MakePyramids(64, 64, 0.0f, 0.0f, 1);
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            p.curr[0][y * 64 + x] = static_cast<uint8_t>(255 - p.curr[0][y * 64 + x]);
    const float points[] = {32.0f, 32.0f};
    float out[2];
    int32_t status = 0;
    TrackPointsPyramidalU8(nullptr, nullptr, nullptr, nullptr, p.prevLevels.data(), p.currPixels.data(), nullptr,
                           nullptr, points, out, &status, 1, 9, 9, 10, 1, 2.0f, 0.01f, 0.0f, 0);
    EXPECT_TRUE(status == kPointResidualTooLarge || status == kPointLeftImage) << status;
    EXPECT_EQ(out[0], -1.0f);
}

TEST(PointTracking, RoundingAndWindows)
{
    EXPECT_EQ(RoundHalfDown(2.5f), 2.0f);
    EXPECT_EQ(RoundHalfDown(2.51f), 3.0f);
    EXPECT_EQ(RoundHalfDown(-0.5f), -1.0f);
    EXPECT_EQ(RoundHalfDown(-0.4f), 0.0f);
    EXPECT_EQ(WindowStart(8), -3);
    EXPECT_EQ(WindowStart(9), -4);
}

TEST(PointTracking, PatchCopiesSkipPointsNearTheEdge)
{
    const int w = 20, h = 20;
    std::vector<uint8_t> image(w * h);
    for (int i = 0; i < w * h; ++i)
        image[i] = static_cast<uint8_t>(i);
    const float points[] = {10.0f, 10.0f, 1.0f, 10.0f};
    std::vector<uint8_t> strip(5 * (2 + 1) * 5, 0xEE);
    CopyPointPatches(image.data(), w, h, points, 2, 1, 5, 5, strip.data());
    const int stride = 5 * 3;
    EXPECT_EQ(strip[0], image[8 * w + 8]);
    EXPECT_EQ(strip[4 * stride + 4], image[12 * w + 12]);
    EXPECT_EQ(strip[5], 0xEE);  // the second point's block is left alone
}

} // namespace
} // namespace ZEDI::Kit
