// Which parts of a multi target the tracker samples: the parts' poses
// composed with the multi target's, the projected outlines and their
// thresholds, and the per-frame tracking entry.

#include "Tests/ZEDI/Features/CentredCamera.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"
#include "ZEDI/ImageTargets/DataSets/TrackerMultiTarget.h"

#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

void Multiply(const float a[9], const float b[9], float out[9])
{
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            out[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
        }
    }
}

// Facing the camera from depth: the target's y up is the image's y down.
KitPose34f TurnedAboutVertical(float degrees, float x, float y, float z)
{
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float turn[9] = {std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)};
    const float frontal[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    KitPose34f pose;
    Multiply(frontal, turn, pose.r);
    pose.t[0] = x;
    pose.t[1] = y;
    pose.t[2] = z;
    return pose;
}

std::array<float, 12> Values(const KitPose34f& pose)
{
    std::array<float, 12> values;
    std::copy(pose.r, pose.r + 9, values.begin());
    std::copy(pose.t, pose.t + 3, values.begin() + 9);
    return values;
}

// The projected area of a w x h part placed by (rotation, translation) in a
// multi target at pose, for a part wholly in view.
float ReferenceArea(const KitPose34f& pose, const float rotation[9], const float translation[3], float w, float h)
{
    const float corners[4][3] = {{w / 2, h / 2, 0}, {w / 2, -h / 2, 0}, {-w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}};
    float x[4];
    float y[4];
    for (int k = 0; k < 4; ++k) {
        float inTarget[3];
        for (int i = 0; i < 3; ++i) {
            inTarget[i] = rotation[3 * i] * corners[k][0] + rotation[3 * i + 1] * corners[k][1] +
                          rotation[3 * i + 2] * corners[k][2] + translation[i];
        }
        float inCamera[3];
        for (int i = 0; i < 3; ++i) {
            inCamera[i] = pose.r[3 * i] * inTarget[0] + pose.r[3 * i + 1] * inTarget[1] +
                          pose.r[3 * i + 2] * inTarget[2] + pose.t[i];
        }
        x[k] = 320 + 500 * inCamera[0] / inCamera[2];
        y[k] = 240 + 500 * inCamera[1] / inCamera[2];
    }
    float twice = 0;
    for (int k = 0; k < 4; ++k) {
        twice += x[k] * y[(k + 1) % 4] - x[(k + 1) % 4] * y[k];
    }
    return std::fabs(twice / 2);
}

// Faces of a unit cube centred on the multi target's origin.
const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const float kFacingX[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};
const float kFacingY[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
const float kFront[3] = {0, 0, 0.5f};
const float kRight[3] = {0.5f, 0, 0};
const float kTop[3] = {0, 0.5f, 0};

class MultiTargetVisiblePartsTest : public ::testing::Test {
protected:
    TrackerImageTarget* AddPart(float width, float height, const float rotation[9], const float translation[3])
    {
        const float size[2] = {width, height};
        targets_.push_back(std::make_unique<TrackerImageTarget>("face", size));
        const uint32_t index = multiTarget_.AddPart(targets_.back().get());
        float pose[12];
        std::copy(rotation, rotation + 9, pose);
        std::copy(translation, translation + 3, pose + 9);
        multiTarget_.SetPartPose(index, pose);
        return targets_.back().get();
    }

    void AddBox()
    {
        front_ = AddPart(1, 1, kIdentity, kFront);
        right_ = AddPart(1, 1, kFacingX, kRight);
        top_ = AddPart(1, 1, kFacingY, kTop);
    }

    void Update(const KitPose34f& pose)
    {
        multiTarget_.AcceptPose(Values(pose).data());
        multiTarget_.UpdateVisibleParts(CentredCamera());
    }

    const std::vector<TrackingPart>& Visible() const { return multiTarget_.trackingState->parts; }

    std::vector<std::unique_ptr<TrackerImageTarget>> targets_;
    TrackerMultiTarget multiTarget_;
    TrackerImageTarget* front_ = nullptr;
    TrackerImageTarget* right_ = nullptr;
    TrackerImageTarget* top_ = nullptr;
};

} // namespace

TEST_F(MultiTargetVisiblePartsTest, AFrontalBoxShowsItsFrontFace)
{
    AddBox();
    const KitPose34f pose = TurnedAboutVertical(0, 0, 0, 5);
    Update(pose);
    ASSERT_EQ(Visible().size(), 1u);
    EXPECT_EQ(Visible()[0].part, front_);
    // A unit face at depth 4.5 spans 500 / 4.5 pixels a side.
    EXPECT_NEAR(Visible()[0].weight, std::pow(500.0f / 4.5f, 2.0f), 1.0f);
}

TEST_F(MultiTargetVisiblePartsTest, PartPosesComposeWithTheMultiTargetsPose)
{
    AddBox();
    const KitPose34f pose = TurnedAboutVertical(-30, 0.2f, -0.1f, 5);
    Update(pose);
    ASSERT_EQ(Visible().size(), 2u);
    EXPECT_EQ(Visible()[0].part, front_);
    EXPECT_EQ(Visible()[1].part, right_);
    EXPECT_NEAR(Visible()[0].weight, ReferenceArea(pose, kIdentity, kFront, 1, 1), 2.0f);
    EXPECT_NEAR(Visible()[1].weight, ReferenceArea(pose, kFacingX, kRight, 1, 1), 2.0f);

    // Tilted towards the camera, the top face shows as well.
    const float a = 40.0f * std::numbers::pi_v<float> / 180.0f;
    const float tilt[9] = {1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a)};
    KitPose34f tilted = pose;
    Multiply(pose.r, tilt, tilted.r);
    Update(tilted);
    ASSERT_EQ(Visible().size(), 3u);
    EXPECT_EQ(Visible()[2].part, top_);
    EXPECT_NEAR(Visible()[2].weight, ReferenceArea(tilted, kFacingY, kTop, 1, 1), 2.0f);
}

TEST_F(MultiTargetVisiblePartsTest, PartsFacingAwayOrOutOfViewAreNotVisible)
{
    AddBox();
    const KitPose34f cases[] = {
        TurnedAboutVertical(180, 0, 0, 5),  // the front faces away, the sides are edge-on
        TurnedAboutVertical(0, 100, 0, 5),  // far to the right of the image
        TurnedAboutVertical(0, 0, 0, -5),   // behind the camera
    };
    for (const KitPose34f& pose : cases) {
        Update(pose);
        EXPECT_TRUE(Visible().empty()) << pose.t[0] << " " << pose.t[2];
    }
}

TEST_F(MultiTargetVisiblePartsTest, APartReachingBehindTheCameraShowsWhatIsInFront)
{
    // A large floor seen steeply: its far half is in view, its near edge
    // behind the camera.
    AddPart(4, 10, kIdentity, kFront);
    const float a = 70.0f * std::numbers::pi_v<float> / 180.0f;
    const float tilt[9] = {1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a)};
    KitPose34f pose = TurnedAboutVertical(0, 0, -1.0f, 3);
    KitPose34f tilted = pose;
    Multiply(pose.r, tilt, tilted.r);
    Update(tilted);
    ASSERT_EQ(Visible().size(), 1u);
    EXPECT_GT(Visible()[0].weight, 1000.0f);
}

TEST_F(MultiTargetVisiblePartsTest, SmallAndThinOutlinesAreNotVisible)
{
    struct Case
    {
        float width;
        float height;
        bool visible;
    };
    // At depth 5 a target unit spans 100 pixels.
    const Case cases[] = {
        {0.4f, 0.2f, false}, // 40 x 20 pixels: 800 square pixels
        {0.4f, 0.3f, true},  // 1200 square pixels
        {2.0f, 0.1f, false}, // 2000 square pixels, corners 5 pixels off their line
        {2.0f, 0.25f, true}, // 12.5 pixels off
    };
    for (const Case& c : cases) {
        TrackerImageTarget target("face", std::array<float, 2>{c.width, c.height}.data());
        TrackerMultiTarget multiTarget;
        multiTarget.AddPart(&target);
        const KitPose34f pose = TurnedAboutVertical(0, 0, 0, 5);
        multiTarget.AcceptPose(Values(pose).data());
        multiTarget.UpdateVisibleParts(CentredCamera());
        ASSERT_EQ(multiTarget.trackingState->parts.size(), c.visible ? 1u : 0u) << c.width << " x " << c.height;
        if (c.visible) {
            EXPECT_NEAR(multiTarget.trackingState->parts[0].weight, c.width * c.height * 10000.0f, 1.0f);
        }
    }
}

TEST_F(MultiTargetVisiblePartsTest, APartWithoutSizeMakesEveryVisiblePartWeighOne)
{
    AddBox();
    TrackerImageTarget* unsized = AddPart(0, 0, kIdentity, kFront);
    Update(TurnedAboutVertical(0, 0, 0, 5));
    ASSERT_EQ(Visible().size(), 2u);
    EXPECT_EQ(Visible()[0].part, front_);
    EXPECT_EQ(Visible()[1].part, unsized);
    EXPECT_EQ(Visible()[0].weight, 1.0f);
    EXPECT_EQ(Visible()[1].weight, 1.0f);
}

TEST_F(MultiTargetVisiblePartsTest, PartsThatStayVisibleKeepTheirPools)
{
    AddBox();
    Update(TurnedAboutVertical(-30, 0, 0, 5));
    ASSERT_EQ(Visible().size(), 2u);
    multiTarget_.trackingState->parts[1].pools[0].items.resize(7);
    multiTarget_.trackingState->parts[1].pools[0].goodCount = 3;
    Update(TurnedAboutVertical(-50, 0, 0, 5));
    ASSERT_EQ(Visible().size(), 2u);
    EXPECT_EQ(Visible()[1].part, right_);
    EXPECT_EQ(Visible()[1].pools[0].items.size(), 7u);
    EXPECT_EQ(Visible()[1].pools[0].goodCount, 3u);
}

TEST_F(MultiTargetVisiblePartsTest, TrackingSetsTheStatus)
{
    AddBox();
    const KitPose34f pose = TurnedAboutVertical(0, 0, 0, 5);
    multiTarget_.AcceptPose(Values(pose).data());
    int calls = 0;
    const auto succeeds = [&](TargetTrackingState& state) {
        ++calls;
        EXPECT_EQ(&state, multiTarget_.trackingState.get());
        EXPECT_EQ(state.parts.size(), 1u);
        state.currentPose.t[2] = 5.5f;
        state.smoothedPose.t[2] = 5.25f;
        return true;
    };
    EXPECT_TRUE(multiTarget_.Track(CentredCamera(), succeeds));
    EXPECT_EQ(multiTarget_.status, TrackerMultiTarget::kMultiTargetTracked);
    // What the step measured and smoothed are the multi target's poses.
    EXPECT_EQ(multiTarget_.CurrentPose()->t[2], 5.5f);
    EXPECT_EQ(multiTarget_.DetectedPose()->t[2], 5.25f);
    EXPECT_FALSE(multiTarget_.Track(CentredCamera(), [](TargetTrackingState&) { return false; }));
    EXPECT_EQ(multiTarget_.status, 0);

    multiTarget_.Track(CentredCamera(), succeeds);
    multiTarget_.enabled = false;
    EXPECT_FALSE(multiTarget_.Track(CentredCamera(), succeeds));
    EXPECT_EQ(multiTarget_.status, 0);
    EXPECT_EQ(calls, 2);
}
