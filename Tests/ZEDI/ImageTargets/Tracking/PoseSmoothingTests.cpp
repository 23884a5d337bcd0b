// Smoothing of tracked poses: adaptive weights from the motion ring, the
// double exponential filters and the predicted pose they give.

#include "ZEDI/ImageTargets/Tracking/PoseSmoothing.h"
#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

KitPose34f RotationAbout(float ax, float ay, float az, float angle, float tx, float ty, float tz)
{
    const float axisAngle[4] = {ax, ay, az, angle};
    KitMat3f rotation;
    AxisAngleToRotationMatrix(axisAngle, &rotation);
    KitPose34f pose;
    for (int i = 0; i < 9; ++i) {
        pose.r[i] = rotation.m[i];
    }
    pose.t[0] = tx;
    pose.t[1] = ty;
    pose.t[2] = tz;
    return pose;
}

void ExpectPoseNear(const KitPose34f& actual, const KitPose34f& expected, float tolerance)
{
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(actual.r[i], expected.r[i], tolerance) << "rotation " << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual.t[i], expected.t[i], tolerance) << "translation " << i;
    }
}

// Measures pose, with the previous measurement as the motion reference.
void Measure(TargetTrackingState* state, const KitPose34f& pose, const KitPose34f& previous, bool adaptive = true,
             float translationWeight = 0.8f, float rotationWeight = 0.6f)
{
    state->currentPose = pose;
    SmoothPose(state, adaptive, true, previous, translationWeight, rotationWeight);
}

// Nine calls without motion leave one 1.0 in the ring; the next call's
// motion alone decides the weights.
void SettleRing(TargetTrackingState* state, const KitPose34f& pose)
{
    for (int i = 0; i < 9; ++i) {
        Measure(state, pose, pose);
    }
}

const KitPose34f kTilted = RotationAbout(0.3f, 1.0f, 0.2f, 0.7f, 0.1f, -0.2f, 2.0f);

} // namespace

TEST(PoseSmoothing, FirstCallAfterResetReturnsTheMeasurement)
{
    TargetTrackingState state;
    const KitPose34f previous = RotationAbout(1, 0, 0, 0.1f, 0, 0, 1);
    Measure(&state, kTilted, previous);
    EXPECT_FLOAT_EQ(state.translationWeight, 1.0f);
    EXPECT_FLOAT_EQ(state.rotationWeight, 1.0f);
    ExpectPoseNear(state.smoothedPose, kTilted, 1e-5f);
}

TEST(PoseSmoothing, AtRestTheWeightsFallToZeroOnTheTenthCall)
{
    TargetTrackingState state;
    for (int call = 1; call <= 9; ++call) {
        Measure(&state, kTilted, kTilted);
        EXPECT_FLOAT_EQ(state.translationWeight, 1.0f) << call;
        EXPECT_FLOAT_EQ(state.rotationWeight, 1.0f) << call;
    }
    Measure(&state, kTilted, kTilted);
    EXPECT_FLOAT_EQ(state.translationWeight, 0.0f);
    EXPECT_FLOAT_EQ(state.rotationWeight, 0.0f);

    // With both weights 0 the filters no longer take in measurements: a new
    // pose measured with no motion against itself leaves the prediction.
    const KitPose34f before = state.smoothedPose;
    const KitPose34f moved = RotationAbout(0, 0, 1, 0.5f, 1.0f, 1.0f, 3.0f);
    Measure(&state, moved, moved);
    ExpectPoseNear(state.smoothedPose, before, 1e-6f);
}

TEST(PoseSmoothing, AdaptiveWeightsFollowTheRelativeMotion)
{
    struct Case
    {
        float relativeTranslation;
        float rotationAngle;
        float translationWeight;
        float rotationWeight;
    };
    const float pi = std::numbers::pi_v<float>;
    const Case cases[] = {
        {0.01f, 0.0f, 0.951f, 0.0f},
        {0.0001f, 0.0f, 0.151f, 0.0f},
        {0.02f, 0.0f, 1.0f, 0.0f},
        {0.5f, 0.0f, 1.0f, 0.0f},
        {0.0f, pi / 1000.0f, 0.0f, 0.379f},
        {0.0f, 0.5f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        TargetTrackingState state;
        const KitPose34f reference = RotationAbout(0, 1, 0, 0.2f, 0.0f, 0.0f, 2.0f);
        SettleRing(&state, reference);
        // The current translation is the reference's grown by the relative change.
        const KitPose34f moved =
            RotationAbout(0, 1, 0, 0.2f + c.rotationAngle, 0.0f, 0.0f, 2.0f / (1.0f - c.relativeTranslation));
        Measure(&state, moved, reference);
        EXPECT_NEAR(state.translationWeight, c.translationWeight, 2e-3f) << c.relativeTranslation;
        EXPECT_NEAR(state.rotationWeight, c.rotationWeight, 2e-3f) << c.rotationAngle;
    }
}

TEST(PoseSmoothing, OneFastFrameKeepsTheWeightsHighForTenFrames)
{
    TargetTrackingState state;
    SettleRing(&state, kTilted);
    const KitPose34f jumped = RotationAbout(0.3f, 1.0f, 0.2f, 0.7f, 0.1f, -0.2f, 2.5f);
    Measure(&state, jumped, kTilted);
    for (int call = 1; call <= 9; ++call) {
        Measure(&state, jumped, jumped);
        EXPECT_FLOAT_EQ(state.translationWeight, 1.0f) << call;
    }
    Measure(&state, jumped, jumped);
    EXPECT_FLOAT_EQ(state.translationWeight, 0.0f);
}

TEST(PoseSmoothing, FixedWeightsConvergeOnAStep)
{
    TargetTrackingState state;
    const KitPose34f start = RotationAbout(0, 1, 0, 0.0f, 0.0f, 0.0f, 2.0f);
    Measure(&state, start, start, false, 0.5f, 0.5f);
    const KitPose34f step = RotationAbout(0, 1, 0, 0.3f, 0.4f, 0.0f, 2.0f);
    Measure(&state, step, start, false, 0.5f, 0.5f);
    // Smoothed, not yet there.
    EXPECT_GT(std::fabs(state.smoothedPose.t[0] - step.t[0]), 0.05f);
    for (int i = 0; i < 60; ++i) {
        Measure(&state, step, step, false, 0.5f, 0.5f);
    }
    ExpectPoseNear(state.smoothedPose, step, 1e-4f);
}

TEST(PoseSmoothing, AdaptiveWeightsFollowAStepAtOnce)
{
    TargetTrackingState state;
    const KitPose34f start = RotationAbout(0, 1, 0, 0.0f, 0.0f, 0.0f, 2.0f);
    SettleRing(&state, start);
    Measure(&state, start, start);
    const KitPose34f step = RotationAbout(0, 1, 0, 0.3f, 0.4f, 0.0f, 2.0f);
    Measure(&state, step, start);
    ExpectPoseNear(state.smoothedPose, step, 1e-5f);
}

TEST(PoseSmoothing, WithoutSmoothingUnsetFiltersGiveTheMeasurement)
{
    TargetTrackingState state;
    state.currentPose = kTilted;
    SmoothPose(&state, true, false, kTilted, 0.8f, 0.6f);
    ExpectPoseNear(state.smoothedPose, kTilted, 0.0f);
    EXPECT_EQ(state.translationFilters[0].x, kUnsetFilter);
}

TEST(PoseSmoothing, AFilterThatBecameNotANumberRestartsAtTheMeasurement)
{
    TargetTrackingState state;
    Measure(&state, kTilted, kTilted, false, 0.5f, 0.5f);
    state.rotationFilters[1].z = std::numeric_limits<float>::quiet_NaN();
    const KitPose34f other = RotationAbout(1, 0, 0, 0.4f, 0.5f, 0.5f, 4.0f);
    Measure(&state, other, kTilted, false, 0.5f, 0.5f);
    ExpectPoseNear(state.smoothedPose, other, 1e-5f);
}

TEST(PoseSmoothing, RotationsWhoseQuaternionsChangeSignStaySmooth)
{
    // Half turns about axes on either side of (1, -1, 0): the conversion
    // gives quaternions of opposite signs for these two nearby rotations.
    const float a = 44.0f * std::numbers::pi_v<float> / 180.0f;
    const float b = 46.0f * std::numbers::pi_v<float> / 180.0f;
    const float pi = std::numbers::pi_v<float>;
    const KitPose34f first = RotationAbout(std::cos(a), -std::sin(a), 0.0f, pi, 0, 0, 3);
    const KitPose34f second = RotationAbout(std::cos(b), -std::sin(b), 0.0f, pi, 0, 0, 3);
    TargetTrackingState state;
    Measure(&state, first, first, false, 0.5f, 0.5f);
    Measure(&state, second, first, false, 0.5f, 0.5f);
    // Three quarters of the way from the first to the second: 1.5 degrees off.
    EXPECT_LT(RotationAngleBetween(state.smoothedPose, second), 0.05f);
}
