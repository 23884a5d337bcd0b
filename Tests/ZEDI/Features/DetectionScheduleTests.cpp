#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/DetectionKeypointExtractor.h"
#include "ZEDI/Features/TargetSet.h"
#include "ZEDI/Kernels/KitBitMask.h"

#include "ScriptedSearchIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives `count` keypoints whose descriptors ask the scripted index for one
// answer each; the budgeted form finishes on its `callsToFinish`-th call.
class ScriptedExtractor : public DetectionKeypointExtractor
{
public:
    void Extract(const KitImage8* const levels[3], const ZEDI::Kit::KitBitMask* mask, uint32_t wanted,
                 KitArray<FrameFeature>* out) override
    {
        Record(levels, mask, wanted);
        Append(out);
    }
    bool ExtractWithinBudget(const KitImage8* const levels[3], const ZEDI::Kit::KitBitMask* mask, uint32_t wanted,
                             KitArray<FrameFeature>* out, TimeBudget*) override
    {
        Record(levels, mask, wanted);
        if (++budgetedCalls < callsToFinish) {
            return false;
        }
        Append(out);
        return true;
    }
    void RestartBudgeted() override
    {
        ++restarts;
        budgetedCalls = 0;
    }

    uint32_t count = 25;
    uint32_t callsToFinish = 1;
    uint32_t budgetedCalls = 0;
    int restarts = 0;
    std::vector<std::vector<int32_t>> levelWidths;
    std::vector<const KitImage8*> firstLevels;
    std::vector<const ZEDI::Kit::KitBitMask*> masks;
    std::vector<uint32_t> wanted;

private:
    void Record(const KitImage8* const levels[3], const ZEDI::Kit::KitBitMask* mask, uint32_t want)
    {
        std::vector<int32_t> widths;
        for (int i = 0; i < 3; ++i) {
            widths.push_back(levels[i] != nullptr ? levels[i]->width : 0);
        }
        levelWidths.push_back(widths);
        firstLevels.push_back(levels[0]);
        masks.push_back(mask);
        wanted.push_back(want);
    }
    void Append(KitArray<FrameFeature>* out) const
    {
        for (uint32_t i = 0; i < count; ++i) {
            FrameFeature keypoint{};
            keypoint.descriptor[0] = 1;
            keypoint.u = float(i);
            out->Append(keypoint);
        }
    }
};

class DetectionScheduleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto index = std::make_unique<ScriptedSearchIndex>();
        set_.searchIndex = std::move(index);
        core_.targetSet = &set_;
        core_.extractor = &extractor_;
        core_.camera.imageWidth = 640.0f;
        core_.camera.imageHeight = 480.0f;
        core_.camera.fx = core_.camera.fy = 400.0f;
        core_.camera.inverseFx = core_.camera.inverseFy = 1.0f / 400.0f;
        const int32_t sizes[3][2] = {{640, 480}, {320, 240}, {160, 120}};
        for (int i = 0; i < 3; ++i) {
            pixels_[i].assign(size_t(sizes[i][0] * sizes[i][1]), uint8_t(i));
            pyramid_[i].data = pixels_[i].data();
            pyramid_[i].width = sizes[i][0];
            pyramid_[i].height = sizes[i][1];
        }
    }

    bool Budgeted(float seconds) { return core_.DetectWithinBudget(pyramid_, 3, none_, &mask_, seconds); }

    TargetSet set_;
    DetectionCore core_;
    ScriptedExtractor extractor_;
    std::vector<uint8_t> pixels_[3];
    KitImage8 pyramid_[3];
    ZEDI::Kit::KitBitMask mask_;
    KitArray<uint16_t> none_;
};

TEST(DetectionCore, StartsWithRoomForKeypointsAndTheFullUndistortion)
{
    DetectionCore core;
    EXPECT_EQ(core.keypoints.Capacity(), 2048u);
    EXPECT_EQ(core.camera.kind, 2) << "undistortion steps";
    EXPECT_EQ(core.camera.valid, 1) << "radial and tangential";
    EXPECT_EQ(core.pixelsPerKeypoint, 200);
    EXPECT_EQ(core.maxFramesPerDetection, 15u);
}

TEST_F(DetectionScheduleTest, AFrameRunsEveryStepAndFailsOnTooFewKeypointsOrMatches)
{
    EXPECT_TRUE(core_.DetectFrame(pyramid_, 3, none_, &mask_));
    ASSERT_EQ(extractor_.levelWidths.size(), 1u);
    EXPECT_EQ(extractor_.levelWidths[0], (std::vector<int32_t>{640, 320, 160}));
    EXPECT_EQ(extractor_.masks[0], &mask_);
    EXPECT_EQ(extractor_.wanted[0], 640u * 480u / 200u);
    EXPECT_EQ(core_.keypoints.Count(), 25u);
    EXPECT_EQ(core_.matches.Count(), 25u);

    core_.pixelsPerKeypoint = 0;
    extractor_.count = 19;
    EXPECT_FALSE(core_.DetectFrame(pyramid_, 3, none_, nullptr)) << "19 keypoints";
    EXPECT_EQ(extractor_.wanted[1], 0u) << "no cap";
    EXPECT_EQ(core_.matches.Count(), 0u) << "no matching after a failed extraction";

    core_.camera.imageWidth = 320.0f;
    core_.camera.imageHeight = 240.0f;
    extractor_.count = 25;
    EXPECT_TRUE(core_.DetectFrame(pyramid_, 3, none_, nullptr));
    EXPECT_EQ(extractor_.levelWidths[2], (std::vector<int32_t>{320, 160, 0})) << "320 is below the third-level size";

    core_.camera.imageWidth = 300.0f;
    EXPECT_FALSE(core_.DetectFrame(pyramid_, 3, none_, nullptr));
    EXPECT_EQ(extractor_.levelWidths.size(), 3u) << "no level of the processing size: nothing extracted";

    core_.camera.imageWidth = 640.0f;
    core_.camera.imageHeight = 480.0f;
    core_.targetSet = nullptr;
    EXPECT_FALSE(core_.DetectFrame(pyramid_, 3, none_, nullptr)) << "nothing matches without a target set";
    core_.extractor = nullptr;
    EXPECT_FALSE(core_.DetectFrame(pyramid_, 3, none_, nullptr));
}

TEST_F(DetectionScheduleTest, ABudgetedDetectionGoesOnFromCopiesOfItsFirstFramesLevels)
{
    extractor_.callsToFinish = 3;
    ASSERT_TRUE(Budgeted(1.0f));
    EXPECT_EQ(core_.state, uint32_t(kStepExtract));
    ASSERT_TRUE(core_.DetectWithinBudget(nullptr, 0, none_, &mask_, 1.0f)) << "later frames need no pyramid";
    EXPECT_EQ(core_.state, uint32_t(kStepExtract));
    EXPECT_EQ(core_.extractionCalls, 2u);
    ASSERT_TRUE(core_.DetectWithinBudget(nullptr, 0, none_, &mask_, 1.0f));
    for (const KitImage8* level : extractor_.firstLevels) {
        EXPECT_EQ(level, &core_.levels[0]) << "the core's own copy";
    }
    EXPECT_EQ(extractor_.levelWidths[2], (std::vector<int32_t>{640, 320, 160}));
    EXPECT_EQ(core_.state, uint32_t(kStepLevels)) << "finished in the third frame and reset";
    EXPECT_EQ(core_.keypoints.Count(), 25u);
    EXPECT_EQ(core_.matches.Count(), 25u) << "the results stay until the next detection starts";
    EXPECT_GT(extractor_.restarts, 0);
    EXPECT_EQ(core_.framesInDetection, 0u);
}

TEST_F(DetectionScheduleTest, ABudgetedDetectionFailsOnTooFewKeypointsAndRestartsAfterFifteenFrames)
{
    extractor_.count = 19;
    EXPECT_FALSE(Budgeted(1.0f)) << "too few keypoints fail as too few matches do";
    EXPECT_EQ(core_.state, uint32_t(kStepLevels));
    EXPECT_EQ(core_.matches.Count(), 0u);

    extractor_.count = 25;
    extractor_.callsToFinish = 1000;
    const int restartsBefore = extractor_.restarts;
    for (int frame = 1; frame <= 15; ++frame) {
        ASSERT_TRUE(Budgeted(1.0f));
        EXPECT_EQ(core_.framesInDetection, uint32_t(frame));
    }
    EXPECT_EQ(extractor_.restarts, restartsBefore);
    ASSERT_TRUE(Budgeted(1.0f));
    EXPECT_EQ(extractor_.restarts, restartsBefore + 1) << "the 16th frame starts again";
    EXPECT_EQ(core_.framesInDetection, 1u);
    EXPECT_EQ(core_.extractionCalls, 1u);
    EXPECT_EQ(core_.state, uint32_t(kStepExtract));

    core_.camera.imageWidth = 300.0f;
    core_.ResetSchedule();
    EXPECT_FALSE(Budgeted(1.0f)) << "no level of the processing size";
    EXPECT_EQ(core_.state, uint32_t(kStepLevels));
}

TEST_F(DetectionScheduleTest, ASpentBudgetStillMatchesOneBatchAFrame)
{
    extractor_.count = 250;
    ASSERT_TRUE(Budgeted(0.0f));
    EXPECT_EQ(core_.state, uint32_t(kStepMatch));
    EXPECT_EQ(core_.matches.Count(), 100u) << "the grace flag's batch";
    ASSERT_TRUE(Budgeted(0.0f));
    EXPECT_EQ(core_.matches.Count(), 200u);
    ASSERT_TRUE(Budgeted(0.0f));
    EXPECT_EQ(core_.matches.Count(), 250u);
    EXPECT_EQ(core_.state, uint32_t(kStepLevels)) << "matched, ranked, verified and reset";
}

} // namespace
