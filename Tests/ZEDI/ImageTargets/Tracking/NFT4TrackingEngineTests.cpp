// The tracking core on its own, over the data set's target and frames made
// here: the per-target step with its streak, coasting and recently lost
// list, the detection pass's confirmation, the camera set-up, the feature
// projection and search limits, and the manager's feature budget, targets
// tracked in the last frame and statistics.

#include "Tests/ZEDI/ImageTargets/TrackerNFT4Fixture.h"

#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Graph/GreyHalving.h"
#include "ZEDI/ImageTargets/Tracking/NFT4TrackingEngine.h"
#include "ZEDI/ImageTargets/Tracking/NFT4TrackingManager.h"
#include "ZEDI/ImageTargets/DataSets/PartScheduler.h"
#include "ZEDI/ImageTargets/DataSets/TrackerTargetSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// A four-level camera pyramid of 640 x 480 pixels.
class Frame {
public:
    explicit Frame(const std::vector<uint8_t>& pixels)
    {
        levels_[0].Resize(640, 480, 16);
        std::memcpy(levels_[0].data, pixels.data(), pixels.size());
        for (int level = 1; level < 4; ++level) {
            levels_[level].Resize(levels_[level - 1].width / 2, levels_[level - 1].height / 2, 16);
            ZEDI::Kit::HalveGreyImage(levels_[level - 1].data, levels_[level - 1].width, levels_[level - 1].height,
                                      levels_[level].data);
        }
    }
    ~Frame()
    {
        for (KitImage8& level : levels_) {
            level.Release();
        }
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    NFT4Frame Levels() const { return {4, levels_}; }

private:
    KitImage8 levels_[4];
};

class NFT4TrackingEngineTest : public TrackerNFT4Fixture {
protected:
    void SetUp() override
    {
        TrackerNFT4Fixture::SetUp();
        ASSERT_TRUE(ConfigureWithDataSet());
        engine_.SetCamera(camera_);
        state_ = CoverTarget()->trackingState.get();
    }

    NFT4TrackingEngine engine_;
    TargetTrackingState* state_ = nullptr;
    const KitPose34f pose_ = ViewPose(0.1f, 0.05f, 0.01f, 0.0f, 0.5f);
    const Frame flat_{std::vector<uint8_t>(640 * 480, 128)};
};

TEST_F(NFT4TrackingEngineTest, ALongTrackedTargetCoastsOverTwoMissesAndIsLostOnTheThird)
{
    const Frame seen(View(pose_));
    state_->currentPose = pose_;
    state_->consecutiveTrackedFrames = 10;
    engine_.BeginFrame(seen.Levels());
    ASSERT_TRUE(engine_.TrackState(state_, nullptr));
    EXPECT_EQ(state_->consecutiveTrackedFrames, 11);
    EXPECT_EQ(state_->flags & 2u, 0u);
    EXPECT_GT(state_->attemptScore, 0.0f) << "the error in pixels";
    EXPECT_LT(state_->attemptScore, 1.0f);
    state_->lastAcceptedPose = state_->currentPose;

    for (int miss = 1; miss <= 2; ++miss) {
        state_->currentPose = pose_;
        state_->currentPose.t[0] += 0.01f;
        engine_.BeginFrame(flat_.Levels());
        ASSERT_TRUE(engine_.TrackState(state_, nullptr)) << "miss " << miss;
        EXPECT_EQ(state_->flags & 2u, 2u);
        EXPECT_EQ(std::memcmp(&state_->currentPose, &state_->lastAcceptedPose, sizeof(KitPose34f)), 0);
        EXPECT_EQ(state_->consecutiveMisses, miss);
        EXPECT_EQ(state_->consecutiveTrackedFrames, 11) << "coasting keeps the streak";
        ASSERT_EQ(engine_.Candidates().size(), 1u);
    }
    engine_.BeginFrame(flat_.Levels());
    EXPECT_FALSE(engine_.TrackState(state_, nullptr));
    EXPECT_EQ(state_->consecutiveMisses, 0);
    EXPECT_EQ(state_->consecutiveTrackedFrames, 0);
    EXPECT_EQ(engine_.Attempted().size(), 1u);
}

TEST_F(NFT4TrackingEngineTest, ACoastingTargetMeasuredAgainContinuesItsStreak)
{
    const Frame seen(View(pose_));
    state_->currentPose = pose_;
    state_->lastAcceptedPose = pose_;
    state_->consecutiveTrackedFrames = 12;
    engine_.BeginFrame(flat_.Levels());
    ASSERT_TRUE(engine_.TrackState(state_, nullptr));
    ASSERT_EQ(state_->consecutiveMisses, 1);
    engine_.BeginFrame(seen.Levels());
    ASSERT_TRUE(engine_.TrackState(state_, nullptr));
    EXPECT_EQ(state_->consecutiveMisses, 0);
    EXPECT_EQ(state_->consecutiveTrackedFrames, 13);
    EXPECT_TRUE(engine_.Candidates().empty()) << "measured again, no longer lost";
}

TEST_F(NFT4TrackingEngineTest, AShortStreakIsLostAtOnceAndListedOnceWithItsFirstLoss)
{
    state_->currentPose = pose_;
    state_->consecutiveTrackedFrames = 9;
    engine_.BeginFrame(flat_.Levels());
    EXPECT_FALSE(engine_.TrackState(state_, nullptr));
    ASSERT_EQ(engine_.Candidates().size(), 1u);
    const uint64_t firstLoss = engine_.Candidates()[0].time;
    EXPECT_EQ(engine_.Candidates()[0].state, state_);
    engine_.BeginFrame(flat_.Levels());
    EXPECT_FALSE(engine_.TrackState(state_, nullptr));
    ASSERT_EQ(engine_.Candidates().size(), 1u);
    EXPECT_EQ(engine_.Candidates()[0].time, firstLoss);

    engine_.ExpireCandidates(firstLoss + 10000);
    EXPECT_EQ(engine_.Candidates().size(), 1u) << "exactly the maximum age stays";
    engine_.ExpireCandidates(firstLoss + 10001);
    EXPECT_TRUE(engine_.Candidates().empty());
}

TEST_F(NFT4TrackingEngineTest, NothingIsAttemptedWithoutAFrameOrAPreparedTarget)
{
    EXPECT_FALSE(engine_.TrackState(state_, nullptr)) << "no frame has begun";
    TrackerImageTarget bare("bare", CoverTarget()->size);
    engine_.BeginFrame(flat_.Levels());
    EXPECT_FALSE(engine_.TrackState(bare.trackingState.get(), nullptr));
    EXPECT_TRUE(engine_.Attempted().empty());
    EXPECT_TRUE(engine_.Candidates().empty());
}

TEST_F(NFT4TrackingEngineTest, ADetectionNearTheTargetIsConfirmedByTrackingDownThePyramid)
{
    const Frame seen(View(pose_));
    KitPose34f near = pose_;
    near.t[0] += 0.003f;
    engine_.BeginFrame(flat_.Levels());
    state_->currentPose = pose_;
    ASSERT_FALSE(engine_.TrackState(state_, nullptr));
    ASSERT_EQ(engine_.Candidates().size(), 1u);
    EXPECT_FALSE(engine_.ConfirmDetection(state_, near)) << "nothing to confirm in a flat frame";
    EXPECT_TRUE(engine_.Detected().empty());

    engine_.BeginFrame(seen.Levels());
    ASSERT_TRUE(engine_.ConfirmDetection(state_, near));
    EXPECT_EQ(state_->flags & 1u, 1u);
    ASSERT_EQ(engine_.Detected().size(), 1u);
    EXPECT_EQ(engine_.Detected()[0], state_);
    EXPECT_TRUE(engine_.Candidates().empty());
    EXPECT_GE(state_->levels[0].found, 80u);
    EXPECT_LT(std::fabs(state_->currentPose.t[0] - pose_.t[0]), 0.0005f);
}

// Tracks the target well at pose_ for a dozen frames (so a keyframe with
// its pose is stored), then loses it in flat frames.
class NFT4TrackingEngineDetectionTest : public NFT4TrackingEngineTest {
protected:
    void TrackThenLose() { TrackThenLose(&engine_); }

    void TrackThenLose(NFT4TrackingEngine* engine)
    {
        const Frame seen(View(pose_));
        state_->currentPose = pose_;
        for (int frame = 0; frame < 12; ++frame) {
            engine->BeginFrame(seen.Levels());
            ASSERT_TRUE(engine->TrackState(state_, nullptr)) << frame;
            engine->UpdateDetection(true);
        }
        ASSERT_GE(state_->consecutiveTrackedFrames, 10);
        for (int frame = 0; frame < 3; ++frame) {
            engine->BeginFrame(flat_.Levels());
            engine->TrackState(state_, nullptr);
            engine->UpdateDetection(true);
        }
        ASSERT_EQ(engine->Candidates().size(), 1u);
    }
};

TEST_F(NFT4TrackingEngineDetectionTest, ALostTargetIsFoundAgainFromItsKeyframeTurnedByTheVerifier)
{
    TrackThenLose();
    // The camera turned by 0.05 rad about its vertical axis (40 pixels):
    // too far for the confirmation to start from the keyframe's pose itself.
    const float c = std::cos(0.05f), s = std::sin(0.05f);
    const KitPose34f turn{{c, 0, s, 0, 1, 0, -s, 0, c}, {0, 0, 0}};
    KitPose34f turned;
    KitPose34f::Compose(&turned, turn, pose_);
    const Frame seen(View(turned));
    engine_.BeginFrame(seen.Levels());
    EXPECT_FALSE(engine_.TrackState(state_, nullptr)) << "lost: no pose to track from";
    ASSERT_EQ(engine_.UpdateDetection(true).size(), 1u);
    EXPECT_EQ(engine_.Detected()[0], state_);
    EXPECT_TRUE(engine_.Candidates().empty());
    EXPECT_LT(RotationAngleBetween(state_->currentPose, turned), 0.5f * 3.14159265f / 180.0f);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(state_->smoothedPose.r[i], state_->currentPose.r[i]) << "the confirmed pose is where the detected pose starts";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(state_->smoothedPose.t[i], state_->currentPose.t[i]);
    EXPECT_GT(engine_.Timing(kTimingVerification), 0.0f);
    EXPECT_GT(engine_.Timing(kTimingConfirmation), 0.0f);
    engine_.BeginFrame(seen.Levels());
    EXPECT_EQ(engine_.Timing(kTimingVerification), 0.0f) << "a new frame starts its timings afresh";
}

TEST_F(NFT4TrackingEngineDetectionTest, TeardownGivesBackTheSnapshotsAndTheVerifiersImages)
{
    TrackThenLose(); // the target's own buffers are grown once
    const int32_t blocks = KitAllocationCount(), buffers = KitBufferCount();
    {
        NFT4TrackingEngine engine;
        engine.SetCamera(camera_);
        TrackThenLose(&engine);
        const Frame seen(View(pose_));
        engine.BeginFrame(seen.Levels());
        ASSERT_EQ(engine.UpdateDetection(true).size(), 1u) << "the verifier has worked";
        EXPECT_GT(KitBufferCount(), buffers);
    }
    EXPECT_EQ(KitAllocationCount(), blocks);
    EXPECT_EQ(KitBufferCount(), buffers);
}

TEST_F(NFT4TrackingEngineDetectionTest, TheVerifierTakesANewCameraAtTheNextPass)
{
    TrackThenLose();
    const float firstFocal = engine_.Verifier().Record().estimator.camera.fx;
    ASSERT_GT(firstFocal, 0.0f) << "set at the first pass with candidates";
    EXPECT_LT(firstFocal, camera_.fx) << "scaled to the small matching image";
    KitCameraModel zoomed = camera_;
    zoomed.fx = zoomed.fy = 2.0f * camera_.fx;
    engine_.SetCamera(zoomed);
    engine_.BeginFrame(flat_.Levels());
    engine_.UpdateDetection(true);
    EXPECT_FLOAT_EQ(engine_.Verifier().Record().estimator.camera.fx, 2.0f * firstFocal);
}

TEST_F(NFT4TrackingEngineTest, TheCameraSizeChoosesTheLevelsAndBounds)
{
    const struct {
        float width, height;
        bool finePyramid;
        int32_t top, bottom;
    } cases[] = {{480, 360, true, 2, 0}, {640, 480, true, 3, 0}, {640, 480, false, 3, 1}, {499, 499, false, 2, 0}};
    for (const auto& c : cases) {
        NFT4TrackingEngine engine;
        engine.finePyramid = c.finePyramid;
        KitCameraModel camera = camera_;
        camera.imageWidth = c.width;
        camera.imageHeight = c.height;
        engine.SetCamera(camera);
        EXPECT_EQ(engine.TopLevel(), c.top) << c.width;
        EXPECT_EQ(engine.BottomLevel(), c.bottom) << c.width;
        EXPECT_EQ(engine.ImageMin()[0], 5.0f);
        EXPECT_EQ(engine.ImageMax()[0], c.width - 5.0f);
        EXPECT_EQ(engine.ImageMax()[1], c.height - 5.0f);
        const float bounds[4] = {(5.0f - camera.cx) / camera.fx, (5.0f - camera.cy) / camera.fy,
                                 (c.width - 5.0f - camera.cx) / camera.fx, (c.height - 5.0f - camera.cy) / camera.fy};
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(engine.NormalisedBounds()[i], bounds[i]) << c.width << " " << i;
    }
}

TEST_F(NFT4TrackingEngineTest, AFeatureMustLieInsideTheBoundsAndFaceTheCamera)
{
    // Frontal at distance 1: the target point (X, 0) lies at pixel 320 + 800 X.
    const KitPose34f frontal = ViewPose(0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    KeypointRecord feature;
    feature.xStep[0] = 0.001f;
    feature.yStep[1] = 0.001f;
    feature.normal[2] = 1.0f;
    float position[2];
    float affine[4];
    feature.position[0] = (4.9f - 320.0f) / 800.0f;
    EXPECT_EQ(engine_.ProjectTargetFeature(frontal, feature, 0, position, affine), kSearchOutsideImage);
    feature.position[0] = (5.0f - 320.0f) / 800.0f;
    EXPECT_EQ(engine_.ProjectTargetFeature(frontal, feature, 2, position, affine), 1);
    EXPECT_NEAR(position[0], 5.0f / 4.0f, 1e-4f);
    EXPECT_NEAR(affine[0], 0.2f, 1e-4f) << "one step of 0.001 is 0.8 pixels, 0.2 at level 2";
    EXPECT_NEAR(affine[3], -0.2f, 1e-4f) << "the second axis points up the picture";

    feature.position[0] = 0.0f;
    feature.normal[0] = 1.0f;
    feature.normal[2] = 0.0f;
    EXPECT_EQ(engine_.ProjectTargetFeature(frontal, feature, 0, position, affine), kSearchFacingAway);
}

TEST_F(NFT4TrackingEngineTest, ALimitOfFourAttemptsSearchesThreeFeatures)
{
    state_->currentPose = pose_;
    engine_.BeginFrame(flat_.Levels());
    PrepareKeypointPools(state_);
    std::vector<TrackCorrespondence> found;
    engine_.SearchLevel(state_, pose_, &found, 0, 3, 10, 4);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(state_->levels[0].attempts, 4u);
    EXPECT_EQ(state_->levels[0].searchFailures + state_->levels[0].projectionFailures, 3u);
    EXPECT_EQ(state_->levels[0].averageScore, 0);
}

TEST_F(NFT4TrackingEngineTest, SevenCorrespondencesGiveNoPose)
{
    std::vector<TrackCorrespondence> found(7, TrackCorrespondence{0, 0, 0, 320, 240, 0, 100});
    KitPose34f out = ViewPose(0, 0, 0, 0, 2.0f);
    const KitPose34f before = out;
    float error = -1.0f;
    EXPECT_FALSE(engine_.EstimatePose(*state_, pose_, found, 0.01f, state_->levels[0], &out, &error, true, false));
    EXPECT_EQ(std::memcmp(&out, &before, sizeof(out)), 0);
    EXPECT_EQ(error, -1.0f);
}

TEST_F(NFT4TrackingEngineTest, AFewMatchesOfAMultiTargetAfterPoorSearchesMustFitTightly)
{
    // Twelve matches on a grid over the target, offset in a checkerboard by
    // 1.2 pixels along both axes: the fit cannot absorb the pattern, so the
    // error lies between half the threshold of two pixels and the threshold.
    const KitPose34f truth = ViewPose(0.05f, 0.0f, 0.0f, 0.0f, 0.5f);
    const float* size = CoverTarget()->size;
    std::vector<TrackCorrespondence> found;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const float x = size[0] * (column - 1.5f) * 0.25f;
            const float y = size[1] * (row - 1.0f) * 0.3f;
            const float z = truth.r[6] * x + truth.r[7] * y + truth.t[2];
            const float offset = (row + column) % 2 == 0 ? 1.2f : -1.2f;
            found.push_back({x, y, 0.0f, 800.0f * (truth.r[0] * x + truth.r[1] * y + truth.t[0]) / z + 320.0f + offset,
                             800.0f * (truth.r[3] * x + truth.r[4] * y + truth.t[1]) / z + 240.0f - offset, 0, 100});
        }
    }
    LevelStatistics poor;
    poor.attempts = 100;
    poor.found = 12;
    poor.searchFailures = 88;
    poor.averageScore = 90;
    LevelStatistics good = poor;
    good.searchFailures = 0;
    good.averageScore = 120;
    const float threshold = 2.0f / 800.0f;
    KitPose34f out;
    float error = 0.0f;
    EXPECT_TRUE(engine_.EstimatePose(*state_, truth, found, threshold, good, &out, &error, true, false));
    EXPECT_GT(error, threshold * 0.5f);
    EXPECT_LT(error, threshold);
    state_->composite = true;
    EXPECT_FALSE(engine_.EstimatePose(*state_, truth, found, threshold, poor, &out, &error, true, false));
    EXPECT_TRUE(engine_.EstimatePose(*state_, truth, found, threshold, good, &out, &error, true, false));
    EXPECT_TRUE(engine_.EstimatePose(*state_, truth, found, threshold, poor, &out, &error, false, false))
        << "without re-estimation the usual threshold holds";
    state_->composite = false;
}

TEST_F(NFT4TrackingEngineTest, MatchesFarFromTheirPredictionAreLeftOutWhileTheyAreFewerThanHalf)
{
    // Twenty-five matches on a grid over the target; the first `far` of them
    // lie 3 to 5 pixels off in changing directions, as matches on a cover's
    // texture do. The prior is half a pixel off.
    const KitPose34f truth = ViewPose(0.05f, -0.1f, 0.0f, 0.0f, 0.5f);
    KitPose34f prior = truth;
    prior.t[0] += 0.0003f;
    const float* size = CoverTarget()->size;
    const auto matches = [&](int far) {
        std::vector<TrackCorrespondence> found;
        for (int k = 0; k < 25; ++k) {
            const float x = size[0] * (float(k % 5) - 2.0f) * 0.2f;
            const float y = size[1] * (float(k / 5) - 2.0f) * 0.2f;
            const float z = truth.r[6] * x + truth.r[7] * y + truth.t[2];
            const float length = k < far ? 3.0f + float(k % 3) : 0.0f;
            found.push_back({x, y, 0.0f,
                             800.0f * (truth.r[0] * x + truth.r[1] * y + truth.t[0]) / z + 320.0f +
                                 length * std::cos(2.4f * float(k)),
                             800.0f * (truth.r[3] * x + truth.r[4] * y + truth.t[1]) / z + 240.0f +
                                 length * std::sin(2.4f * float(k)),
                             k, 100});
        }
        return found;
    };
    LevelStatistics stats;
    stats.attempts = 30;
    stats.found = 25;
    stats.searchFailures = 5;
    stats.averageScore = 110;
    const float threshold = 2.0f / 800.0f;
    KitPose34f out;
    float error = 0.0f;
    ASSERT_TRUE(engine_.EstimatePose(*state_, prior, matches(12), threshold, stats, &out, &error, true, false));
    const float dx = out.t[0] - truth.t[0];
    const float dy = out.t[1] - truth.t[1];
    const float dz = out.t[2] - truth.t[2];
    EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 0.0005f) << "a tenth of a percent of the distance";
    EXPECT_LT(error, threshold * 0.25f);
    EXPECT_FALSE(engine_.EstimatePose(*state_, prior, matches(13), threshold, stats, &out, &error, true, false))
        << "with more than half off, all of them judge the pose";
}

TEST(NFT4TrackingManagerTest, TheFeatureBudgetFollowsTheTargetsTrackedInTheLastFrame)
{
    const float size[2] = {0.2f, 0.15f};
    std::vector<std::unique_ptr<TrackerImageTarget>> targets;
    for (int i = 0; i < 5; ++i) {
        targets.push_back(std::make_unique<TrackerImageTarget>("t", size));
    }
    const struct {
        size_t tracked;
        bool share;
        uint32_t features;
    } cases[] = {{1, true, 250}, {2, true, 125}, {5, true, 100}, {0, true, 100}, {2, false, 100}};
    for (const auto& c : cases) {
        TrackerTargetSet set;
        NFT4TrackingManager manager;
        manager.shareBudget = c.share;
        manager.SetTargetSet(&set);
        for (size_t i = 0; i < c.tracked; ++i) {
            set.trackedImageTargets.push_back(targets[i].get());
        }
        manager.ProcessFrame(NFT4Frame{}, nullptr, 1);
        EXPECT_EQ(manager.Engine().finalCount, c.features) << c.tracked;
        EXPECT_TRUE(set.trackedImageTargets.empty()) << "unprepared targets are not tracked";
        EXPECT_EQ(set.previousImageTargets.size(), c.tracked);
        manager.ProcessFrame(NFT4Frame{}, nullptr, 1);
        EXPECT_EQ(manager.Engine().finalCount, c.features) << c.tracked << ": with nothing tracked the value stays";
        manager.ResetBudget();
        EXPECT_EQ(manager.Engine().finalCount, 100u);
    }
}

class NFT4TrackingManagerFrameTest : public NFT4TrackingEngineTest {
protected:
    void SetUp() override
    {
        NFT4TrackingEngineTest::SetUp();
        manager_.SetCamera(camera_);
        manager_.SetTargetSet(ActiveDataSet()->Targets());
    }

    // The cover was tracked at the pose in the last frame.
    void TrackedAt(const KitPose34f& pose)
    {
        CoverTarget()->found = true;
        state_->currentPose = pose;
        state_->consecutiveTrackedFrames = 20;
        ActiveDataSet()->Targets()->trackedImageTargets = {CoverTarget()};
    }

    NFT4TrackingManager manager_;
};

TEST_F(NFT4TrackingManagerFrameTest, ATargetTrackedInTheLastFrameIsFollowedWhileEnabled)
{
    const Frame seen(View(pose_));
    TrackedAt(pose_);
    ASSERT_TRUE(manager_.ProcessFrame(seen.Levels(), nullptr, 1));
    EXPECT_TRUE(CoverTarget()->found);
    EXPECT_EQ(ActiveDataSet()->Targets()->trackedImageTargets, std::vector<TrackerImageTarget*>{CoverTarget()});
    EXPECT_EQ(manager_.Engine().Attempted(), std::vector<TargetTrackingState*>{state_});
    EXPECT_GT(manager_.Statistics().targets[0], 0.0f);
    EXPECT_GT(manager_.Statistics().frameTotal, 0.0f);

    TrackedAt(pose_);
    CoverTarget()->enabled = false;
    EXPECT_FALSE(manager_.ProcessFrame(seen.Levels(), nullptr, 1));
    EXPECT_FALSE(CoverTarget()->found) << "dropped";
    EXPECT_TRUE(ActiveDataSet()->Targets()->trackedImageTargets.empty());
    EXPECT_TRUE(manager_.Engine().Attempted().empty()) << "without an attempt";
}

TEST_F(NFT4TrackingManagerFrameTest, WithoutATargetSetAFrameGivesFalseAndEveryStatisticIsZero)
{
    const Frame seen(View(pose_));
    TrackedAt(pose_);
    ASSERT_TRUE(manager_.ProcessFrame(seen.Levels(), nullptr, 1));
    ASSERT_GT(manager_.Statistics().targets[0], 0.0f);
    ASSERT_GT(manager_.Statistics().frameTotal, 0.0f);
    manager_.SetTargetSet(nullptr);
    EXPECT_FALSE(manager_.ProcessFrame(seen.Levels(), nullptr, 1));
    const NFT4FrameStatistics& statistics = manager_.Statistics();
    EXPECT_EQ(statistics.beginFrame, 0.0f);
    EXPECT_EQ(statistics.detection, 0.0f);
    EXPECT_EQ(statistics.filing, 0.0f);
    EXPECT_EQ(statistics.targets[0], 0.0f);
    EXPECT_EQ(statistics.multiTargets[0], 0.0f);
    EXPECT_EQ(statistics.virtualButtons, 0.0f);
    EXPECT_EQ(statistics.frameTotal, 0.0f);
}

} // namespace
