// The candidate matcher over synthetic camera frames: when it stores a
// snapshot, which level it reduces, and which snapshot and pose a view finds.

#include "ZEDI/ImageTargets/Tracking/CandidateMatcher.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>

namespace {

// A camera frame of four levels, level 0 the largest, each the 2 x 2 mean
// of the one above.
struct Frame
{
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<int32_t> widths;
    std::vector<int32_t> heights;
    std::vector<KitImage8> levels;

    void Finish()
    {
        for (size_t i = 0; i < pixels.size(); ++i) {
            levels.push_back(KitImage8{pixels[i].data(), widths[i], heights[i], 0, 0});
        }
    }
};

// Large grey rectangles on a grey ground, drawn shifted right by shift pixels.
Frame SceneFrame(uint32_t seed, int32_t shift, int32_t width = 640, int32_t height = 480, int32_t levels = 4)
{
    std::vector<uint8_t> image(size_t(width) * size_t(height), 128);
    std::mt19937 random(seed);
    for (int i = 0; i < 40; ++i) {
        const int32_t w = 40 + int32_t(random() % 160);
        const int32_t h = 40 + int32_t(random() % 120);
        const int32_t x0 = int32_t(random() % uint32_t(width)) - w / 2 + shift;
        const int32_t y0 = int32_t(random() % uint32_t(height)) - h / 2;
        const auto grey = uint8_t(random() % 256);
        for (int32_t y = std::max(0, y0); y < std::min(height, y0 + h); ++y) {
            for (int32_t x = std::max(0, x0); x < std::min(width, x0 + w); ++x) {
                image[size_t(y) * size_t(width) + size_t(x)] = grey;
            }
        }
    }
    Frame frame;
    for (int32_t level = 0; level < levels; ++level) {
        frame.widths.push_back(width);
        frame.heights.push_back(height);
        frame.pixels.push_back(image);
        std::vector<uint8_t> half(size_t(width / 2) * size_t(height / 2));
        for (int32_t y = 0; y < height / 2; ++y) {
            for (int32_t x = 0; x < width / 2; ++x) {
                const uint8_t* p = image.data() + size_t(2 * y) * size_t(width) + size_t(2 * x);
                half[size_t(y) * size_t(width / 2) + size_t(x)] = uint8_t((p[0] + p[1] + p[width] + p[width + 1]) / 4);
            }
        }
        image = std::move(half);
        width /= 2;
        height /= 2;
    }
    frame.Finish();
    return frame;
}

Frame UniformFrame(int32_t width, int32_t height, uint8_t grey)
{
    Frame frame;
    frame.widths.push_back(width);
    frame.heights.push_back(height);
    frame.pixels.emplace_back(size_t(width) * size_t(height), grey);
    frame.Finish();
    return frame;
}

KitPose34f PoseAt(float z)
{
    return {{1, 0, 0, 0, -1, 0, 0, 0, -1}, {0.1f, 0.2f, z}};
}

DetectionHypothesis Candidate(uintptr_t id)
{
    return {id, PoseAt(-1.0f), 0, -1};
}

class CandidateMatcherTest : public ::testing::Test {
protected:
    bool Store(const Frame& frame, const std::vector<TrackedTargetPose>& targets, uint64_t now)
    {
        return matcher_.AddTrackedPoses(frame.levels.data(), uint32_t(frame.levels.size()), targets, now);
    }

    // Prepares the view and matches the candidates against the keyframes.
    void BuildHypotheses(const Frame& frame, std::vector<DetectionHypothesis>* candidates, bool withHalf = true)
    {
        MatchingImage small;
        MatchingImage half;
        ASSERT_TRUE(matcher_.Match(frame.levels.data(), uint32_t(frame.levels.size()), &small, &half));
        matcher_.BuildHypotheses(small, withHalf ? &half : nullptr, 80, candidates);
    }

    CandidateMatcher matcher_;
};

} // namespace

TEST_F(CandidateMatcherTest, AShiftedViewFindsItsKeyframeAndPose)
{
    ASSERT_TRUE(Store(SceneFrame(1, 0), {{1, PoseAt(2.0f)}}, 1000));
    ASSERT_TRUE(Store(SceneFrame(2, 0), {{1, PoseAt(3.0f)}, {2, PoseAt(4.0f)}}, 1400));
    std::vector<DetectionHypothesis> candidates = {Candidate(1), Candidate(2), Candidate(3)};
    BuildHypotheses(SceneFrame(1, 3), &candidates);
    EXPECT_GE(candidates[0].support, 80);
    EXPECT_EQ(candidates[0].item, 0);
    EXPECT_EQ(candidates[0].pose.t[2], 2.0f);
    // Target 2 is only in the other view, target 3 in none: both keep their pose.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(candidates[i].support, kNoMatchingScore);
        EXPECT_EQ(candidates[i].pose.t[2], -1.0f);
    }
}

TEST_F(CandidateMatcherTest, AnUnrelatedViewFindsNothing)
{
    ASSERT_TRUE(Store(SceneFrame(1, 0), {{1, PoseAt(2.0f)}}, 1000));
    ASSERT_TRUE(Store(SceneFrame(2, 0), {{1, PoseAt(3.0f)}}, 1400));
    std::vector<DetectionHypothesis> candidates = {Candidate(1)};
    BuildHypotheses(SceneFrame(77, 0), &candidates);
    EXPECT_EQ(candidates[0].support, kNoMatchingScore);
    EXPECT_EQ(candidates[0].pose.t[2], -1.0f);
}

TEST_F(CandidateMatcherTest, AUniformViewScoresNothingAndStaysFinite)
{
    const Frame uniform = UniformFrame(50, 30, 90);
    ASSERT_TRUE(Store(uniform, {{1, PoseAt(2.0f)}}, 1000));
    MatchingImage small;
    MatchingImage half;
    ASSERT_TRUE(matcher_.Match(uniform.levels.data(), 1, &small, &half));
    EXPECT_TRUE(std::isfinite(small.pixelSum));
    EXPECT_EQ(small.inverseNorm, 0.0f);
    EXPECT_EQ(MatchingScore(small, small), kNoMatchingScore);
    std::vector<DetectionHypothesis> candidates = {Candidate(1)};
    matcher_.BuildHypotheses(small, &half, 80, &candidates);
    EXPECT_EQ(candidates[0].support, kNoMatchingScore);
}

TEST_F(CandidateMatcherTest, TheBlurKeepsAUniformViewUniformToItsBorders)
{
    const Frame uniform = UniformFrame(50, 30, 100);
    MatchingImage small;
    ASSERT_TRUE(matcher_.Match(uniform.levels.data(), 1, &small, nullptr));
    ASSERT_EQ(small.image.width, 50);
    const uint8_t first = small.image.data[0];
    EXPECT_GE(first, 97);
    EXPECT_LE(first, 100);
    for (int32_t i = 0; i < 50 * 30; ++i) {
        ASSERT_EQ(small.image.data[i], first) << i;
    }
}

TEST_F(CandidateMatcherTest, KeyframesAreStoredAtMostOncePerInterval)
{
    const Frame frame = SceneFrame(1, 0);
    EXPECT_FALSE(Store(frame, {}, 399));
    EXPECT_TRUE(Store(frame, {}, 1000));
    EXPECT_FALSE(matcher_.IsReady(1399));
    EXPECT_FALSE(Store(frame, {}, 1399));
    EXPECT_EQ(matcher_.SnapshotCount(), 1u);
    EXPECT_TRUE(Store(frame, {}, 1400));
    EXPECT_EQ(matcher_.SnapshotCount(), 2u);

    matcher_.Reset();
    EXPECT_EQ(matcher_.SnapshotCount(), 0u);
    EXPECT_TRUE(Store(frame, {{5, PoseAt(6.0f)}}, 1401));
    std::vector<DetectionHypothesis> candidates = {Candidate(5)};
    BuildHypotheses(frame, &candidates);
    EXPECT_EQ(candidates[0].item, 0);
}

TEST_F(CandidateMatcherTest, StoringKeyframesNeverMovesTheOnesKept)
{
    const Frame frame = SceneFrame(1, 0);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Store(frame, {{1, PoseAt(1.0f)}}, 1000));
        const uint8_t* first = matcher_.SnapshotImage(0).data;
        for (uint64_t k = 1; k <= 10; ++k) {
            ASSERT_TRUE(Store(frame, {{1, PoseAt(1.0f)}}, 1000 + 400 * k));
        }
        EXPECT_EQ(matcher_.SnapshotCount(), 11u);
        EXPECT_EQ(matcher_.SnapshotImage(0).data, first) << round << ": room for the whole ring was made at once";
        matcher_.Reset();
    }
}

TEST_F(CandidateMatcherTest, AFullRingReplacesTheOldestKeyframe)
{
    matcher_.SetParameters(3, 1500, 0, true);
    const Frame frame = SceneFrame(1, 0);
    for (uintptr_t id = 1; id <= 5; ++id) {
        ASSERT_TRUE(Store(frame, {{id, PoseAt(float(id))}}, 1000 + id));
    }
    EXPECT_EQ(matcher_.SnapshotCount(), 3u);
    std::vector<DetectionHypothesis> candidates = {Candidate(1), Candidate(2), Candidate(3), Candidate(4),
                                                       Candidate(5)};
    BuildHypotheses(frame, &candidates);
    EXPECT_EQ(candidates[0].support, kNoMatchingScore);
    EXPECT_EQ(candidates[1].support, kNoMatchingScore);
    EXPECT_EQ(candidates[2].item, 2);
    EXPECT_EQ(candidates[3].item, 0);
    EXPECT_EQ(candidates[4].item, 1);
    EXPECT_EQ(candidates[4].pose.t[2], 5.0f);
}

TEST_F(CandidateMatcherTest, AKeyframeKeepsAtMostEightTargets)
{
    std::vector<TrackedTargetPose> targets;
    for (uintptr_t id = 1; id <= 10; ++id) {
        targets.push_back({id, PoseAt(float(id))});
    }
    const Frame frame = SceneFrame(1, 0);
    ASSERT_TRUE(Store(frame, targets, 1000));
    std::vector<DetectionHypothesis> candidates = {Candidate(8), Candidate(9)};
    BuildHypotheses(frame, &candidates);
    EXPECT_EQ(candidates[0].pose.t[2], 8.0f);
    EXPECT_EQ(candidates[1].support, kNoMatchingScore);
}

TEST_F(CandidateMatcherTest, OfEqualScoresTheEarlierKeyframeWins)
{
    const Frame frame = SceneFrame(3, 0);
    ASSERT_TRUE(Store(frame, {{1, PoseAt(2.0f)}}, 1000));
    ASSERT_TRUE(Store(frame, {{1, PoseAt(3.0f)}}, 2000));
    std::vector<DetectionHypothesis> candidates = {Candidate(1)};
    BuildHypotheses(frame, &candidates);
    EXPECT_GE(candidates[0].support, 126);
    EXPECT_EQ(candidates[0].item, 0);
    EXPECT_EQ(candidates[0].pose.t[2], 2.0f);
}

TEST_F(CandidateMatcherTest, TheHalfImageFiltersKeyframesFirst)
{
    const Frame frame = SceneFrame(1, 0);
    ASSERT_TRUE(Store(frame, {{1, PoseAt(2.0f)}}, 1000));
    MatchingImage small;
    MatchingImage half;
    ASSERT_TRUE(matcher_.Match(frame.levels.data(), 4, &small, &half));
    // A half image of another view rejects the keyframe its small image matches.
    MatchingImage otherSmall;
    MatchingImage otherHalf;
    const Frame other = SceneFrame(9, 0);
    ASSERT_TRUE(matcher_.Match(other.levels.data(), 4, &otherSmall, &otherHalf));
    std::vector<DetectionHypothesis> candidates = {Candidate(1)};
    matcher_.BuildHypotheses(small, &otherHalf, 80, &candidates);
    EXPECT_EQ(candidates[0].support, kNoMatchingScore);
    matcher_.BuildHypotheses(small, nullptr, 80, &candidates);
    EXPECT_GE(candidates[0].support, 126);
}

TEST_F(CandidateMatcherTest, AHalfImageScoringBelowNineTenthsOfTheThresholdSkipsTheKeyframe)
{
    // One 80 x 60 level of a blend of two scenes: its half image scores
    // lower against the first scene's the more of the second it holds.
    const Frame first = SceneFrame(1, 0, 80, 60, 1);
    const Frame second = SceneFrame(2, 0, 80, 60, 1);
    ASSERT_TRUE(Store(first, {{1, PoseAt(2.0f)}}, 1000));
    MatchingImage small;
    MatchingImage half;
    ASSERT_TRUE(matcher_.Match(first.levels.data(), 1, &small, &half));
    std::vector<int32_t> examined;
    for (int step = 0; step <= 1000; ++step) {
        const float share = float(step) / 1000.0f;
        Frame blend;
        blend.widths = first.widths;
        blend.heights = first.heights;
        blend.pixels = first.pixels;
        for (size_t i = 0; i < blend.pixels[0].size(); ++i) {
            blend.pixels[0][i] = uint8_t(std::lround((1 - share) * first.pixels[0][i] + share * second.pixels[0][i]));
        }
        blend.Finish();
        MatchingImage blendSmall;
        MatchingImage blendHalf;
        ASSERT_TRUE(matcher_.Match(blend.levels.data(), 1, &blendSmall, &blendHalf));
        const int32_t score = MatchingScore(blendHalf, half);
        if (score != 71 && score != 72) {
            continue;
        }
        // The small image is the keyframe's own: only the pre-filter decides.
        std::vector<DetectionHypothesis> candidates = {Candidate(1)};
        matcher_.BuildHypotheses(small, &blendHalf, 80, &candidates);
        EXPECT_EQ(candidates[0].support >= 80, score == 72) << score;
        examined.push_back(score);
    }
    EXPECT_NE(std::find(examined.begin(), examined.end(), 71), examined.end());
    EXPECT_NE(std::find(examined.begin(), examined.end(), 72), examined.end());
}

TEST_F(CandidateMatcherTest, TheLevelNearestThePixelBudgetIsUsed)
{
    struct Case
    {
        int32_t width;
        int32_t height;
        int32_t smallWidth;
        int32_t smallHeight;
    };
    const Case cases[] = {
        {50, 30, 50, 30},    // 1500 pixels: as it is
        {44, 25, 44, 25},    // 1100: closeness 0.733
        {70, 30, 70, 30},    // 2100: 0.714
        {40, 25, 20, 12},    // 1000: 0.667, halved
        {641, 481, 160, 120}, // far above 12 times the budget: the centred 640 x 480 quartered
    };
    for (const Case& c : cases) {
        const Frame frame = SceneFrame(4, 0, c.width, c.height, 1);
        MatchingImage small;
        MatchingImage half;
        ASSERT_TRUE(matcher_.Match(frame.levels.data(), 1, &small, &half));
        EXPECT_EQ(small.image.width, c.smallWidth) << c.width;
        EXPECT_EQ(small.image.height, c.smallHeight) << c.width;
        EXPECT_EQ(half.image.width, c.smallWidth / 2);
        EXPECT_EQ(half.image.height, c.smallHeight / 2);
    }
    // A 640 x 480 frame of four levels: its 80 x 60 level halved.
    const Frame frame = SceneFrame(4, 0);
    MatchingImage small;
    MatchingImage half;
    ASSERT_TRUE(matcher_.Match(frame.levels.data(), 4, &small, &half));
    EXPECT_EQ(small.image.width, 40);
    EXPECT_EQ(small.image.height, 30);
    EXPECT_EQ(half.image.width, 20);
    EXPECT_EQ(half.image.height, 15);
    EXPECT_FALSE(matcher_.Match(frame.levels.data(), 0, &small, &half));
}
