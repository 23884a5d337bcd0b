#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/DetectionStages.h"
#include "ZEDI/Features/TargetSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>

namespace {

class SpatialTargetDescription : public TargetDescription
{
public:
    using TargetDescription::TargetDescription;
    int32_t GetSubtype() const override { return 1; }
    int32_t GetKind() const override { return int32_t(PoseStage::kKind); }
};

// A target seen from about 1.5 of its longer side, tilted 10 degrees about x;
// the frontal view of the target frame is diag(1, -1, -1).
KitPose34f TruePose()
{
    const float c = std::cos(0.1745f), s = std::sin(0.1745f);
    return KitPose34f{{1, 0, 0, 0, -c, s, 0, -s, -c}, {0.05f, -0.03f, 1.5f}};
}

class DetectionStagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<FeatureRecord> records(200);
        auto image = std::make_unique<ImageTargetDescription>("image");
        image->size[0] = 2.0f;
        image->size[1] = 1.4f;
        ASSERT_EQ(set_.AddTarget(std::move(image), records.data(), 200), 0);
        ASSERT_EQ(set_.AddTarget(std::make_unique<SpatialTargetDescription>("box"), records.data(), 200), 1);
        core_.targetSet = &set_;
        core_.camera.fx = core_.camera.fy = 500.0f;
        core_.camera.cx = 320.0f;
        core_.camera.cy = 240.0f;
        homography_.SetCore(&core_);
        pose_.SetCore(&core_);
        budget_.Restart(TimeBudget::kUnlimitedSeconds);
    }

    // A match of a target point seen at the image point (normalised units).
    void AddMatch(uint16_t target, float X, float Y, float Z, float x, float y, int32_t orientationDifference)
    {
        FeatureRecord feature{};
        feature.x = X;
        feature.y = Y;
        feature.z = Z;
        feature.targetIndex = target;
        targetFeatures_.push_back(feature);
        FrameFeature seen{};
        seen.x = x;
        seen.y = y;
        frameFeatures_.push_back(seen);
        core_.matches.Append(FeatureMatch{&targetFeatures_.back(), &frameFeatures_.back(), 0.2f, orientationDifference});
    }

    // Correct matches spread over the target (planar, or with depth), then
    // outliers at random image points. Correct ones agree on an orientation
    // difference near the seam of the turn.
    void AddScene(uint16_t target, uint32_t correct, uint32_t outliers, bool planar)
    {
        const KitPose34f pose = TruePose();
        std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
        std::uniform_int_distribution<int32_t> spread(-8, 8);
        for (uint32_t i = 0; i < correct; ++i) {
            const float X = unit(random_), Y = 0.7f * unit(random_), Z = planar ? 0.0f : 0.4f * unit(random_);
            const float xc = pose.r[0] * X + pose.r[1] * Y + pose.r[2] * Z + pose.t[0];
            const float yc = pose.r[3] * X + pose.r[4] * Y + pose.r[5] * Z + pose.t[1];
            const float zc = pose.r[6] * X + pose.r[7] * Y + pose.r[8] * Z + pose.t[2];
            const int32_t difference = (i % 2 == 0 ? 1020 : -1020) + spread(random_);
            AddMatch(target, X, Y, Z, xc / zc, yc / zc, difference);
        }
        std::uniform_int_distribution<int32_t> anyTurn(-1023, 1023);
        for (uint32_t i = 0; i < outliers; ++i) {
            AddMatch(target, unit(random_), unit(random_), planar ? 0.0f : unit(random_), 0.6f * unit(random_),
                     0.4f * unit(random_), anyTurn(random_));
        }
    }

    void ExpectPose(const TargetDescription& target, float side)
    {
        const KitPose34f truth = TruePose();
        for (int i = 0; i < 9; ++i) {
            EXPECT_NEAR(target.rotation[i], truth.r[i], 2e-3f) << i;
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(target.translation[i], truth.t[i] * side, 2e-3f * side) << i;
        }
        EXPECT_LT(target.pixelRms, 0.05f);
    }

    TargetDescription& Target(uint32_t i) { return *set_.descriptions[i]; }

    TargetSet set_;
    DetectionCore core_;
    HomographyStage homography_;
    PoseStage pose_;
    TimeBudget budget_;
    std::deque<FeatureRecord> targetFeatures_;
    std::deque<FrameFeature> frameFeatures_;
    std::mt19937 random_{7};
};

TEST_F(DetectionStagesTest, TheHomographyStageDetectsAPlanarTargetAmongOutliers)
{
    AddScene(0, 60, 40, true);
    AddScene(1, 30, 0, true); // another target's matches are not used
    ASSERT_EQ(homography_.Process(&Target(0), &budget_), StageResult::Done);
    ExpectPose(Target(0), 2.0f);
    EXPECT_GE(Target(0).inlierCount, 55u);
    EXPECT_LE(Target(0).inlierCount, 60u);
    EXPECT_EQ(set_.matchLists[0].Count(), Target(0).inlierCount) << "the target keeps the supporting matches";
    EXPECT_EQ(core_.matches.Count(), 130u) << "the frame's matches stay with the core";
    EXPECT_NE(Target(0).homography[8], 0.0f);
}

TEST_F(DetectionStagesTest, TheHomographyStageNeedsEnoughConsistentAndIsolatedSupport)
{
    AddScene(0, 14, 0, true);
    EXPECT_EQ(homography_.Process(&Target(0), &budget_), StageResult::Rejected) << "14 kept matches";

    // 20 supporting matches, each doubled one pixel away: nothing is isolated.
    core_.matches.Clear();
    AddScene(0, 10, 0, true);
    const uint32_t single = core_.matches.Count();
    for (uint32_t i = 0; i < single; ++i) {
        const FeatureMatch m = core_.matches[i];
        AddMatch(0, m.targetFeature->x + 0.001f, m.targetFeature->y, 0.0f, m.frameFeature->x + 0.002f,
                 m.frameFeature->y, m.orientationDifference);
    }
    homography_.Reset();
    EXPECT_EQ(homography_.Process(&Target(0), &budget_), StageResult::Rejected) << "clustered support";

    core_.matches.Clear();
    AddScene(0, 20, 0, true);
    homography_.Reset();
    EXPECT_EQ(homography_.Process(&Target(0), &budget_), StageResult::Done) << "20 isolated supporting matches";
    EXPECT_EQ(Target(0).inlierCount, 20u);

    // The same 20 with orientations that disagree by half a turn keep only half.
    for (uint32_t i = 0; i < core_.matches.Count(); i += 2) {
        core_.matches[i].orientationDifference += 512;
    }
    homography_.Reset();
    EXPECT_EQ(homography_.Process(&Target(0), &budget_), StageResult::Rejected);
}

TEST_F(DetectionStagesTest, StagesRejectOtherKindsAndResumeAfterTheBudget)
{
    AddScene(0, 40, 10, true);
    TimeBudget spent;
    spent.Restart(-1.0f);
    spent.grace = 0;
    EXPECT_EQ(pose_.Process(&Target(0), &spent), StageResult::Rejected) << "kind before budget";
    EXPECT_EQ(homography_.Process(&Target(0), &spent), StageResult::OutOfTime);

    // Grace lets the first step through; the second waits for the next frame.
    spent.Restart(-1.0f);
    EXPECT_EQ(homography_.Process(&Target(0), &spent), StageResult::OutOfTime);
    EXPECT_EQ(Target(0).inlierCount, 0u);
    core_.matches.Clear(); // the stored homography and correspondences carry the second step
    spent.Restart(-1.0f);
    EXPECT_EQ(homography_.Process(&Target(0), &spent), StageResult::Done);
    ExpectPose(Target(0), 2.0f);
}

TEST_F(DetectionStagesTest, ThePoseStageFitsAndRefinesAPoseAndKeepsTheSupport)
{
    AddScene(1, 50, 12, false);
    ASSERT_EQ(pose_.Process(&Target(1), &budget_), StageResult::Done);
    ExpectPose(Target(1), 1.0f);
    EXPECT_GE(Target(1).inlierCount, 48u);
    EXPECT_EQ(set_.matchLists[1].Count(), Target(1).inlierCount);
    EXPECT_EQ(core_.matches.Count(), 0u) << "the core took the target's previous list";

    pose_.Reset();
    core_.matches.Clear();
    AddScene(1, 17, 0, false);
    EXPECT_EQ(pose_.Process(&Target(1), &budget_), StageResult::Rejected) << "fewer than 18 matches";
}

TEST(OrientationDistance, MeasuresAroundTheTurn)
{
    struct Case {
        int32_t a, b, expected;
    };
    const Case cases[] = {{1000, 10, 34}, {-1020, 1010, 18}, {45, 0, 45}, {46, 0, 46}, {512, 0, 512}, {0, 0, 0},
                          {-1023, 1023, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(OrientationDistance(c.a, c.b), c.expected) << c.a << " " << c.b;
    }
}

TEST(DominantOrientation, FindsTheCommonDifferenceAcrossTheSeam)
{
    std::deque<FeatureRecord> features(2);
    features[1].targetIndex = 1;
    KitArray<FeatureMatch> matches;
    const int32_t differences[] = {1020, -1016, 4, 1018, -1022, 300, 600};
    for (int32_t d : differences) {
        matches.Append(FeatureMatch{&features[0], nullptr, 0.0f, d});
    }
    for (int i = 0; i < 10; ++i) {
        matches.Append(FeatureMatch{&features[1], nullptr, 0.0f, 500});
    }
    int32_t histogram[kOrientationBins], smoothed[kOrientationBins];
    const int32_t dominant = DominantOrientation(histogram, smoothed, matches, 0);
    // A narrow peak makes a plateau of the five-bin sum whose first bin is
    // taken, so the answer may lie up to two bins low: still well within the
    // stage's tolerance of 45.
    EXPECT_LE(OrientationDistance(dominant, 1020), 32) << dominant;
    EXPECT_NEAR(DominantOrientation(histogram, smoothed, matches, 1), 500, 32);
    EXPECT_EQ(smoothed[31], 10);
}

} // namespace
