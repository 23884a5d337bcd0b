// The tracker node and the detector node on one camera, each with its half of
// the builder's data set: the detector finds the target, the tracker takes
// the detection over in the same frame and follows the target, and the
// detector leaves a tracked target alone.

#include "Tests/ZEDI/ImageTargets/TrackerNFT4PipelineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using TrackerNFT4PipelineTest = TrackerNFT4PipelineFixture;

KitPose34f Drifting(int frame)
{
    return ViewPose(0.15f + 0.01f * float(frame), -0.1f, -0.01f + 0.002f * float(frame), 0.004f, 0.45f);
}

TEST_F(TrackerNFT4PipelineTest, TheDetectorsFindingIsFollowedByTheTrackerFromTheSameFrame)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(ConfigureDetector());
    for (int frame = 0; frame < 12; ++frame) {
        const double time = 1.0 + frame;
        RunFrame(View(Drifting(frame)), time);
        ASSERT_EQ(detectionTimes_, std::vector<double>{1.0}) << "the detector finds the untracked target";
        const std::optional<KitPose34f> tracked = Published("cover", 1, time);
        ASSERT_TRUE(tracked.has_value()) << "frame " << frame;
        EXPECT_LT(RotationAngleBetween(*tracked, Drifting(frame)), 1.0f * 3.14159265f / 180.0f) << "frame " << frame;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(tracked->t[axis], Drifting(frame).t[axis], 0.01f * 0.45f) << "frame " << frame;
        }
    }
    EXPECT_EQ(detectionTimes_, std::vector<double>{1.0}) << "a tracked target is not detected again";

    // Hidden: the tracker coasts and loses it; once it shows again the
    // tracker's own detection finds it from the views it stored while
    // tracking (turned by the verifier onto the current view), in that
    // frame, so the detector is not asked.
    double time = 12.0;
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame(background_, time += 1.0);
    }
    ASSERT_FALSE(Published("cover", 1, time).has_value());
    const NFT4TrackingEngine& engine = node_->Engine().Manager()->Engine();
    ASSERT_EQ(engine.Candidates().size(), 1u) << "lost, a candidate for detection";
    RunFrame(View(Drifting(0)), time += 1.0);
    EXPECT_TRUE(engine.Candidates().empty()) << "detected again once it shows";
    const std::optional<KitPose34f> tracked = Published("cover", 1, time);
    ASSERT_TRUE(tracked.has_value()) << "the new detection is followed";
    EXPECT_LT(RotationAngleBetween(*tracked, Drifting(0)), 1.0f * 3.14159265f / 180.0f);
    RunFrame(View(Drifting(1)), time += 1.0);
    EXPECT_TRUE(Published("cover", 1, time).has_value());
    EXPECT_EQ(detectionTimes_, std::vector<double>{1.0}) << "the detector found it only the first time";
}

// The second pose the tracker publishes of a target (flags 4) is its
// smoothed pose: at the frame's pose for a target the detector found, and
// again after the tracker's own detection has found it once more and it
// has moved on.
TEST_F(TrackerNFT4PipelineTest, TheDetectedPoseIsTheSmoothedPoseAtTheFramesPoseAfterEachFind)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(ConfigureDetector());
    const auto expectDetectedPoseAt = [&](const KitPose34f& truth, double time) {
        const std::optional<KitPose34f> detected = Published("cover", 4, time);
        ASSERT_TRUE(detected.has_value());
        EXPECT_EQ(std::memcmp(&*detected, &CoverTarget()->trackingState->smoothedPose, sizeof(KitPose34f)), 0);
        EXPECT_LT(RotationAngleBetween(*detected, truth), 1.0f * 3.14159265f / 180.0f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(detected->t[axis], truth.t[axis], 0.01f * 0.45f) << axis;
        }
    };
    double time = 0.0;
    for (int frame = 0; frame < 12; ++frame) {
        RunFrame(View(Drifting(frame)), time += 1.0);
        SCOPED_TRACE("found by the detector, frame " + std::to_string(frame));
        expectDetectedPoseAt(Drifting(frame), time);
    }
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame(background_, time += 1.0);
    }
    ASSERT_FALSE(Published("cover", 4, time).has_value());
    for (int frame = 0; frame < 10; ++frame) {
        RunFrame(View(Drifting(frame)), time += 1.0);
        SCOPED_TRACE("found again by the tracker, frame " + std::to_string(frame));
        expectDetectedPoseAt(Drifting(frame), time);
    }
    EXPECT_EQ(detectionTimes_, std::vector<double>{1.0}) << "the second find was the tracker's own";
}

TEST_F(TrackerNFT4PipelineTest, AButtonOverAPlainPartOfThePictureIsPressedOnlyWhileItsAreaIsCovered)
{
    // The button's area and a margin around it one plain grey, as printed
    // pictures often are: its sample cells have no texture of their own.
    const float pixelsPerUnit = float(kPictureWidth) / kTargetWidth;
    const int left = int(float(kPictureWidth) * 0.5f + pixelsPerUnit * kButton[0]) - 8;
    const int top = int(float(kPictureHeight) * 0.5f - pixelsPerUnit * kButton[1]) - 8;
    const int right = int(float(kPictureWidth) * 0.5f + pixelsPerUnit * kButton[2]) + 8;
    const int bottom = int(float(kPictureHeight) * 0.5f - pixelsPerUnit * kButton[3]) + 8;
    for (int y = top; y <= bottom; ++y) {
        std::fill_n(picture_.begin() + y * kPictureWidth + left, right - left + 1, uint8_t(128));
    }
    BuildDataSet();
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(ConfigureDetector());
    const KitPose34f pose = Drifting(0);
    const std::vector<uint8_t> seen = View(pose);
    const std::vector<uint8_t> covered = HidingButton(seen, pose);
    double time = 0.0;
    for (int frame = 0; frame < 15; ++frame) {
        RunFrame(seen, time += 1.0);
        EXPECT_FALSE(PublishedPressed("play", time)) << "uncovered, frame " << frame;
    }
    ASSERT_TRUE(Published("cover", 1, time).has_value());
    bool pressed = false;
    for (int frame = 0; frame < 10; ++frame) {
        RunFrame(covered, time += 1.0);
        pressed = pressed || PublishedPressed("play", time);
    }
    EXPECT_TRUE(pressed) << "pressed while covered";
    EXPECT_TRUE(PublishedPressed("play", time)) << "still pressed while the cover stays";
    for (int frame = 0; frame < 10; ++frame) {
        RunFrame(seen, time += 1.0);
        ASSERT_TRUE(Published("cover", 1, time).has_value());
        if (frame >= 3) {
            EXPECT_FALSE(PublishedPressed("play", time)) << "uncovered again, frame " << frame;
        }
    }
}

}  // namespace
