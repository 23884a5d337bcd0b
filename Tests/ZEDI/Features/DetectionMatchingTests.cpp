#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/SearchTree.h"
#include "ZEDI/Features/TargetSet.h"

#include "ScriptedSearchIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class DetectionMatchingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto index = std::make_unique<ScriptedSearchIndex>();
        index_ = index.get();
        set_.searchIndex = std::move(index);
        core_.targetSet = &set_;
        KitCameraModel& camera = core_.camera;
        camera.kind = 2;
        camera.valid = 1;
        camera.fx = camera.fy = 400.0f;
        camera.inverseFx = camera.inverseFy = 1.0f / 400.0f;
        camera.cx = 320.0f;
        camera.cy = 240.0f;
    }

    void AddKeypoints(uint32_t n, int8_t answers)
    {
        for (uint32_t i = 0; i < n; ++i) {
            FrameFeature keypoint{};
            keypoint.descriptor[0] = answers;
            keypoint.u = 320.0f + float(i);
            keypoint.v = 100.0f;
            keypoint.x = keypoint.y = -7.0f;
            keypoint.orientation = 1000;
            core_.keypoints.Append(keypoint);
        }
    }

    TargetSet set_;
    DetectionCore core_;
    ScriptedSearchIndex* index_ = nullptr;
    KitArray<uint16_t> none_;
};

TEST_F(DetectionMatchingTest, MatchesEveryAnswerOutsideTheExclusionList)
{
    AddKeypoints(5, 0);
    AddKeypoints(10, 2);
    AddKeypoints(10, 3);
    KitArray<uint16_t> exclusion;
    exclusion.Append(1);
    core_.minCount = 30;
    EXPECT_TRUE(core_.MatchAll(exclusion));
    EXPECT_EQ(index_->queries, 25);
    EXPECT_FLOAT_EQ(index_->threshold, 0.105f);
    ASSERT_EQ(core_.matches.Count(), 30u) << "10 of target 0, then 10 each of targets 0 and 2";
    for (const FeatureMatch& match : core_.matches) {
        EXPECT_NE(match.targetFeature->targetIndex, 1);
        EXPECT_EQ(match.orientationDifference, int32_t(match.targetFeature->orientation) - 1000);
    }
    EXPECT_FLOAT_EQ(core_.matches[0].score, 0.02f);
    EXPECT_EQ(core_.matches.Capacity(), 4096u);
    EXPECT_EQ(core_.keypoints[0].x, -7.0f) << "a keypoint without answers is not undistorted";
    EXPECT_NEAR(core_.keypoints[5].x, 0.0f, 1e-6f);
    EXPECT_NEAR(core_.keypoints[5].y, -140.0f / 400.0f, 1e-6f);

    core_.minCount = 31;
    EXPECT_FALSE(core_.MatchAll(exclusion)) << "a new pass starts from nothing";
    EXPECT_EQ(core_.matches.Count(), 30u);

    core_.targetSet = nullptr;
    EXPECT_FALSE(core_.MatchAll(none_));
}

TEST_F(DetectionMatchingTest, UndistortionUndoesTheLensModel)
{
    AddKeypoints(1, 1);
    core_.keypoints[0].u = 520.0f;
    core_.keypoints[0].v = 340.0f;
    const float x0 = 0.5f, y0 = 0.25f;
    struct Case {
        int32_t iterations;
        uint8_t tangential;
        float k1, k2, p1, p2, k3;
        float tolerance;
    };
    const Case cases[] = {
        {0, 1, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},    // no steps: the distorted position
        {2, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1e-6f},   // no distortion
        {2, 1, 0.02f, 0.01f, 0.001f, 0.002f, 0.001f, 2e-4f},
        {2, 0, 0.02f, 0.01f, 0.5f, 0.5f, 0.5f, 1e-4f}, // radial only ignores p1, p2 and k3
    };
    for (const Case& c : cases) {
        core_.camera.kind = c.iterations;
        core_.camera.valid = c.tangential;
        const float coefficients[5] = {c.k1, c.k2, c.p1, c.p2, c.k3};
        std::copy(coefficients, coefficients + 5, core_.camera.distortion);
        core_.MatchAll(none_);
        const float x = core_.keypoints[0].x, y = core_.keypoints[0].y;
        if (c.iterations == 0) {
            EXPECT_FLOAT_EQ(x, x0);
            EXPECT_FLOAT_EQ(y, y0);
            continue;
        }
        // Distorting the answer again comes back near the observed point.
        const float r2 = x * x + y * y;
        const float radial = c.tangential ? 1 + c.k1 * r2 + c.k2 * r2 * r2 + c.k3 * r2 * r2 * r2
                                          : 1 + c.k1 * r2 + c.k2 * r2 * r2;
        const float dx = c.tangential ? 2 * c.p1 * x * y + c.p2 * (r2 + 2 * x * x) : 0.0f;
        const float dy = c.tangential ? c.p1 * (r2 + 2 * y * y) + 2 * c.p2 * x * y : 0.0f;
        EXPECT_NEAR(x * radial + dx, x0, c.tolerance) << c.iterations << " " << int(c.tangential);
        EXPECT_NEAR(y * radial + dy, y0, c.tolerance);
    }
}

TEST_F(DetectionMatchingTest, ABudgetedPassMeasuresItsSpeedAndResumes)
{
    AddKeypoints(250, 1);
    // Out of time at the start: with no speed known yet, a first batch of 100.
    core_.budget.Restart(-1.0f);
    EXPECT_TRUE(core_.MatchWithinBudget(none_)) << "unfinished";
    EXPECT_EQ(core_.matchPosition, 100u);
    EXPECT_EQ(core_.matchState, MatchRunState::Running);
    EXPECT_EQ(core_.matchTiming.Filled(), 1u);
    EXPECT_EQ(core_.matches.Count(), 100u);

    // The first batch did not need the grace flag; with a speed measured,
    // the next call of the frame takes it for one more batch, and then the
    // exhausted budget stops every call.
    EXPECT_TRUE(core_.MatchWithinBudget(none_));
    EXPECT_EQ(core_.matchPosition, 200u);
    EXPECT_EQ(core_.budget.grace, 0);
    EXPECT_TRUE(core_.MatchWithinBudget(none_));
    EXPECT_EQ(core_.matchPosition, 200u);
    EXPECT_EQ(core_.matchPasses, 3u);

    // The next frame's budget covers the rest.
    core_.budget.Restart(1000.0f);
    core_.minCount = 251;
    EXPECT_FALSE(core_.MatchWithinBudget(none_)) << "complete with 250 matches";
    EXPECT_EQ(core_.matchState, MatchRunState::Complete);
    EXPECT_EQ(core_.state, 3u);
    EXPECT_EQ(core_.matches.Count(), 250u) << "the resumed pass kept the first matches";
    const int queries = index_->queries;
    core_.MatchWithinBudget(none_);
    EXPECT_EQ(index_->queries, queries) << "a complete pass does nothing";
}

TEST(TimingStats, AveragesTheLastEntriesOfItsRing)
{
    TimingStats stats(3);
    EXPECT_EQ(stats.Mean(), 0.0f);
    EXPECT_EQ(stats.Filled(), 0u);
    stats.Record(3.0f);
    stats.Record(6.0f);
    EXPECT_FLOAT_EQ(stats.Mean(), 4.5f);
    stats.Record(9.0f);
    stats.Record(12.0f); // replaces the 3
    EXPECT_EQ(stats.Filled(), 3u);
    EXPECT_FLOAT_EQ(stats.Mean(), 9.0f);
}

} // namespace

namespace {

TEST(DetectionLevels, TheProcessingSizePicksTheLevelsAndTheirCopiesAreKept)
{
    std::vector<uint8_t> pixels[4];
    const int32_t sizes[4][2] = {{1200, 900}, {640, 480}, {320, 240}, {160, 120}};
    KitImage8 pyramid[4];
    for (int i = 0; i < 4; ++i) {
        pixels[i].assign(size_t(sizes[i][0]) * size_t(sizes[i][1]), 0);
        pyramid[i].data = pixels[i].data();
        pyramid[i].width = sizes[i][0];
        pyramid[i].height = sizes[i][1];
        pixels[i][0] = uint8_t(10 + i);
    }
    struct Case {
        float width, height;
        int32_t levels;
        int first; // index of the chosen level, -1 for none
        int count; // levels selected
    };
    const Case cases[] = {
        {640.0f, 480.0f, 4, 1, 3}, // larger side 640 >= 500: three levels
        {320.0f, 240.0f, 4, 2, 2}, // a small first level takes no third
        {160.0f, 120.0f, 4, 3, 1},
        {640.0f, 480.0f, 2, 1, 1}, // the pyramid ends after it
        {640.9f, 480.2f, 4, 1, 3}, // the processing size is truncated
        {641.0f, 480.0f, 4, -1, 0},
    };
    for (const Case& c : cases) {
        DetectionCore core;
        core.camera.imageWidth = c.width;
        core.camera.imageHeight = c.height;
        const KitImage8* selected[DetectionCore::kLevelCount];
        EXPECT_EQ(core.SelectPyramidLevels(pyramid, c.levels, selected), c.first >= 0) << c.width;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(selected[k], k < c.count ? &pyramid[c.first + k] : nullptr) << c.width << " " << k;
        }
        if (c.first < 0) {
            continue;
        }
        ASSERT_TRUE(core.KeepLevels(selected));
        for (int k = 0; k < 3; ++k) {
            if (k < c.count) {
                EXPECT_NE(core.levels[k].data, selected[k]->data) << "an owned copy";
                EXPECT_EQ(core.levels[k].width, selected[k]->width);
                EXPECT_EQ(core.levels[k].data[0], selected[k]->data[0]);
            } else {
                EXPECT_EQ(core.levels[k].data, nullptr);
                EXPECT_EQ(core.levels[k].width, 0);
            }
        }
    }
}

} // namespace
