// The tracker node in a processing graph over rendered camera frames: a
// detection handed over by the detector is followed frame by frame with the
// published pose near the pose the frame was rendered at, and the target is
// lost once it has left the picture.

#include "Tests/ZEDI/ImageTargets/TrackerNFT4Fixture.h"

#include "ZEDI/ImageTargets/Tracking/NFT4TrackingEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

float TranslationError(const KitPose34f& measured, const KitPose34f& truth)
{
    const float dx = measured.t[0] - truth.t[0];
    const float dy = measured.t[1] - truth.t[1];
    const float dz = measured.t[2] - truth.t[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz) /
           std::sqrt(truth.t[0] * truth.t[0] + truth.t[1] * truth.t[1] + truth.t[2] * truth.t[2]);
}

// Slow motion: turning up to 14 degrees about y, tilting a little about x,
// drifting sideways and away.
KitPose34f SequencePose(int frame)
{
    const float s = float(frame) / 29.0f;
    return ViewPose(0.25f * s, 0.08f * std::sin(float(frame) / 9.0f), -0.01f + 0.03f * s, 0.005f, 0.5f + 0.1f * s);
}

class TrackerNFT4SequenceTest : public TrackerNFT4Fixture {};

TEST_F(TrackerNFT4SequenceTest, FollowsAHandedOverDetectionUntilTheTargetLeavesThePicture)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(node_->SetCalibration(&camera_));
    PublishView(SequencePose(0), 1.0);
    node_->Process();
    EXPECT_FALSE(Published("cover", 1, 1.0).has_value()) << "nothing is tracked before a detection";

    // The detector's pose is a little off: a degree and a few millimetres.
    KitPose34f detection = ViewPose(0.0175f, 0.0f, -0.006f, 0.003f, 0.49f);
    PublishPose("cover", 0, "DetectorNFT4", detection, 1.0);
    float worstRotation = 0.0f;
    float worstTranslation = 0.0f;
    for (int frame = 1; frame < 30; ++frame) {
        const double time = 1.0 + frame;
        PublishView(SequencePose(frame), time);
        node_->Process();
        const std::optional<KitPose34f> tracked = Published("cover", 1, time);
        ASSERT_TRUE(tracked.has_value()) << "frame " << frame;
        EXPECT_TRUE(Published("cover", 4, time).has_value()) << "frame " << frame;
        worstRotation = std::max(worstRotation, RotationAngleBetween(*tracked, SequencePose(frame)) * 180.0f / kPi);
        worstTranslation = std::max(worstTranslation, TranslationError(*tracked, SequencePose(frame)));
        EXPECT_EQ(node_->GetLastFrameTime(), time);
    }
    EXPECT_LT(worstRotation, 0.5f);
    EXPECT_LT(worstTranslation, 0.005f);
    EXPECT_GT(node_->GetLastProcessSeconds(), 0.0f);
    EXPECT_GT(node_->Engine().FrameSeconds(), 0.0f);
    EXPECT_LE(node_->Engine().FrameSeconds(), node_->GetLastProcessSeconds()) << "the engine's run is part of the step";

    // Gone to the right: a target followed this long coasts over two frames
    // with its last pose and is lost in the third.
    const KitPose34f last = *Published("cover", 1, 30.0);
    for (int frame = 30; frame < 33; ++frame) {
        PublishView(ViewPose(0.0f, 0.0f, 0.6f, 0.0f, 0.5f), 1.0 + frame);
        node_->Process();
    }
    const std::optional<KitPose34f> coasting = Published("cover", 1, 31.0);
    ASSERT_TRUE(coasting.has_value());
    EXPECT_EQ(std::memcmp(&*coasting, &last, sizeof(last)), 0);
    EXPECT_TRUE(Published("cover", 1, 32.0).has_value());
    EXPECT_FALSE(Published("cover", 1, 33.0).has_value());
    const NFT4TrackingEngine& engine = node_->Engine().Manager()->Engine();
    ASSERT_EQ(engine.Candidates().size(), 1u);
    EXPECT_EQ(engine.Candidates()[0].state, CoverTarget()->trackingState.get());
    node_->Process();
    EXPECT_EQ(node_->Engine().FrameSeconds(), 0.0f) << "a step without a new camera frame clears the engine's time";
}

TEST_F(TrackerNFT4SequenceTest, ALostTargetIsFoundAgainFromTheViewsKeptWhileItWasTracked)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(node_->SetCalibration(&camera_));
    PublishView(SequencePose(0), 1.0);
    node_->Process();
    PublishPose("cover", 0, "DetectorNFT4", SequencePose(0), 1.0);
    for (int frame = 1; frame < 20; ++frame) {
        PublishView(SequencePose(frame), 1.0 + frame);
        node_->Process();
        ASSERT_TRUE(Published("cover", 1, 1.0 + frame).has_value()) << "frame " << frame;
    }
    double time = 20.0;
    for (int frame = 0; frame < 3; ++frame) {
        PublishFrame(background_, time += 1.0);
        node_->Process();
    }
    ASSERT_FALSE(Published("cover", 1, time).has_value());
    // Back where it was seen early on; no detector runs. With as many targets
    // tracked as may be (none of none) no detection is attempted.
    node_->Engine().maxSimultaneousTargets = 0;
    PublishView(SequencePose(12), time += 1.0);
    node_->Process();
    EXPECT_FALSE(Published("cover", 1, time).has_value());
    EXPECT_EQ(node_->Engine().Manager()->Engine().Candidates().size(), 1u);
    node_->Engine().maxSimultaneousTargets = 1;
    PublishView(SequencePose(12), time += 1.0);
    node_->Process();
    const std::optional<KitPose34f> found = Published("cover", 1, time);
    ASSERT_TRUE(found.has_value());
    EXPECT_LT(RotationAngleBetween(*found, SequencePose(12)) * 180.0f / kPi, 0.5f);
    EXPECT_LT(TranslationError(*found, SequencePose(12)), 0.005f);
    EXPECT_TRUE(node_->Engine().Manager()->Engine().Candidates().empty());
}

TEST_F(TrackerNFT4SequenceTest, AButtonHiddenOverSeveralFramesIsPublishedPressedWhileHidden)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(node_->SetCalibration(&camera_));
    const KitPose34f pose = ViewPose(0.1f, 0.0f, 0.0f, 0.0f, 0.5f);
    PublishView(pose, 1.0);
    node_->Process();
    PublishPose("cover", 0, "DetectorNFT4", pose, 1.0);
    const std::vector<uint8_t> seen = View(pose);
    const std::vector<uint8_t> hidden = HidingButton(seen, pose);
    // Sensitivity high: pressed while three of the last five frames hid it.
    // The first frame only sees the button, so it judges nothing.
    const struct {
        bool hide;
        bool pressed;
    } frames[] = {{false, false}, {false, false}, {false, false}, {true, false}, {true, false},
                  {true, true},   {true, true},   {false, true},  {false, true},  {false, false}};
    double time = 1.0;
    for (const auto& frame : frames) {
        PublishFrame(frame.hide ? hidden : seen, time += 1.0);
        node_->Process();
        ASSERT_TRUE(Published("cover", 1, time).has_value()) << time;
        EXPECT_EQ(PublishedPressed("play", time), frame.pressed) << time;
    }
}

TEST_F(TrackerNFT4SequenceTest, TheDetectionOfAPartStartsItsMultiTarget)
{
    // box holds cover turned a quarter about z and 0.05 in front of its origin.
    std::string error;
    ASSERT_TRUE(DataSetBuilder::BuildDataSet({"boxset",
                                              {{"cover", directory_ + "cover.pgm", kTargetWidth, {}}},
                                              {{"box", {{"cover", {0, 0, 0.05f}, {0, 0, 1, 90}}}}},
                                              directory_},
                                             &error))
        << error;
    ASSERT_TRUE(ConfigureWithDataSet("boxset"));
    ASSERT_TRUE(node_->SetCalibration(&camera_));
    const KitPose34f partInBox = {{0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 0.05f}};
    const KitPose34f boxInPart = {{0, 1, 0, -1, 0, 0, 0, 0, 1}, {0, 0, -0.05f}};
    PublishView(SequencePose(0), 1.0);
    node_->Process();
    PublishPose("cover", 0, "DetectorNFT4", SequencePose(0), 1.0);
    for (int frame = 1; frame < 6; ++frame) {
        const double time = 1.0 + frame;
        PublishView(SequencePose(frame), time);
        node_->Process();
        KitPose34f box;
        KitPose34f::Compose(&box, SequencePose(frame), boxInPart);
        const std::optional<KitPose34f> tracked = Published("box", 1, time);
        ASSERT_TRUE(tracked.has_value()) << "frame " << frame;
        EXPECT_TRUE(Published("box", 4, time).has_value());
        EXPECT_LT(RotationAngleBetween(*tracked, box) * 180.0f / kPi, 0.5f);
        EXPECT_LT(TranslationError(*tracked, box), 0.005f);
        const std::optional<KitPose34f> part = Published("cover", 9, time);
        ASSERT_TRUE(part.has_value());
        KitPose34f expected;
        KitPose34f::Compose(&expected, *tracked, partInBox);
        EXPECT_LT(RotationAngleBetween(*part, expected), 1e-5f);
        EXPECT_FALSE(Published("cover", 1, time).has_value()) << "a part is not tracked on its own";
    }
}

TEST_F(TrackerNFT4SequenceTest, TwoPartsDetectedInOneFrameStartTheirMultiTargetOnce)
{
    // box holds cover in front and back behind, turned half a turn about y.
    Write("back.pgm", PgmFile(BlobPicture(kPictureWidth, kPictureHeight, 77), kPictureWidth, kPictureHeight));
    std::string error;
    ASSERT_TRUE(DataSetBuilder::BuildDataSet(
                    {"pairset",
                     {{"cover", directory_ + "cover.pgm", kTargetWidth, {}},
                      {"back", directory_ + "back.pgm", kTargetWidth, {}}},
                     {{"box", {{"cover", {0, 0, 0.05f}, {0, 0, 1, 0}}, {"back", {0, 0, -0.05f}, {0, 1, 0, 180}}}}},
                     directory_},
                    &error))
        << error;
    ASSERT_TRUE(ConfigureWithDataSet("pairset"));
    ASSERT_TRUE(node_->SetCalibration(&camera_));
    PublishView(SequencePose(0), 1.0);
    node_->Process();
    const KitPose34f boxInCover = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, -0.05f}};
    const KitPose34f backInBox = {{-1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 0, -0.05f}};
    KitPose34f box;
    KitPose34f::Compose(&box, SequencePose(0), boxInCover);
    KitPose34f back;
    KitPose34f::Compose(&back, box, backInBox);
    PublishPose("cover", 0, "DetectorNFT4", SequencePose(0), 1.0);
    PublishPose("back", 0, "DetectorNFT4", back, 1.0);
    PublishView(SequencePose(1), 2.0);
    node_->Process();
    const TrackerTargetSet* targets = ActiveDataSet()->Targets();
    ASSERT_EQ(targets->trackedMultiTargets.size(), 1u);
    EXPECT_STREQ(targets->trackedMultiTargets[0]->name.CStr(), "box");
    EXPECT_TRUE(targets->trackedImageTargets.empty());
    EXPECT_TRUE(Published("box", 1, 2.0).has_value());
}

TEST_F(TrackerNFT4SequenceTest, DetectedPosesAndPartsNeverStartTracking)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(node_->SetCalibration(&camera_));
    PublishView(SequencePose(0), 1.0);
    node_->Process();
    PublishPose("cover", 4, "TrackerNFT4", SequencePose(0), 1.0);
    PublishPose("cover", 9, "TrackerNFT4", SequencePose(0), 1.0);
    PublishView(SequencePose(1), 2.0);
    node_->Process();
    EXPECT_FALSE(Published("cover", 1, 2.0).has_value());
    EXPECT_TRUE(ActiveDataSet()->Targets()->trackedImageTargets.empty());
}

TEST_F(TrackerNFT4SequenceTest, AFrameOfAnotherSizeIsNotTrackedAndKeepsTheFrameTime)
{
    ASSERT_TRUE(ConfigureWithDataSet());
    ASSERT_TRUE(node_->SetCalibration(&camera_));
    PublishView(SequencePose(0), 1.0);
    node_->Process();
    PublishPose("cover", 0, "DetectorNFT4", SequencePose(0), 1.0);
    // Only frames of the processing size are tracked.
    KitImage* image = graph_->GetImagePool()->AcquireOwned({320, 240}, kKitPixelGrey8, 16);
    ASSERT_NE(image, nullptr);
    image->AddRef();
    std::memset(image->Data(), 128, 320 * 240);
    KitReleaseObject(ZEDI::Kit::PublishCameraImage(graph_, image, KitString("camera-back"), 2.0, 2.0, nullptr));
    node_->Process();
    EXPECT_EQ(node_->GetLastFrameTime(), 1.0);
    EXPECT_FALSE(Published("cover", 1, 2.0).has_value());
    EXPECT_EQ(node_->GetLastProcessSeconds(), 0.0f);
}

} // namespace
