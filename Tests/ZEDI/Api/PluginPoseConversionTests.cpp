#include "ZEDI/Api/PluginPoseConversion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kHalfRoot2 = 0.70710678f;
constexpr float kTolerance = 1e-5f;

// Rotation identity, translation (1, 2, 3).
constexpr float kTranslatedPose[12] = {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3};

void ExpectPose(const ZEDI::PoseData& pose, const float (&position)[3], const float (&orientation)[4])
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(pose.position[i], position[i], kTolerance) << "position " << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(pose.orientation[i], orientation[i], kTolerance) << "orientation " << i;
}

struct OrientationCase
{
    int32_t screenOrientation;
    float position[3];
    float orientation[4];
};

class EnginePoseForScreenOrientation : public ::testing::TestWithParam<OrientationCase>
{
};

TEST_P(EnginePoseForScreenOrientation, TurnsThePoseBeforeTheEngineConvention)
{
    SCOPED_TRACE(GetParam().screenOrientation);
    ExpectPose(ZEDI::ToEnginePose(kTranslatedPose, GetParam().screenOrientation), GetParam().position,
               GetParam().orientation);
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, EnginePoseForScreenOrientation,
    ::testing::Values(OrientationCase{3, {1, -2, 3}, {0, 0, 0, 1}},
                      OrientationCase{0, {1, -2, 3}, {0, 0, 0, 1}},
                      OrientationCase{1, {-2, -1, 3}, {0, 0, -kHalfRoot2, kHalfRoot2}},
                      OrientationCase{2, {2, 1, 3}, {0, 0, -kHalfRoot2, -kHalfRoot2}},
                      OrientationCase{4, {-1, 2, 3}, {0, 0, -1, 0}}));

TEST(PluginPoseConversion, MatrixIsColumnByColumnWithTheTranslationLast)
{
    const float pose[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    float matrix[16];
    ZEDI::ConvertPoseToMatrix44(pose, matrix);
    const float expected[16] = {1, 5, 9, 0, 2, 6, 10, 0, 3, 7, 11, 0, 4, 8, 12, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(matrix[i], expected[i]) << i;
}

TEST(PluginPoseConversion, QuaternionOfACameraTurnedAboutItsAxis)
{
    // 90 degrees about z, without a screen turn.
    const float pose[12] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    ExpectPose(ZEDI::ToEnginePose(pose, 3), {0, 0, 0}, {0, 0, -kHalfRoot2, kHalfRoot2});
}

TEST(PluginPoseConversion, RotationsNearTheIdentityGiveAUnitQuaternion)
{
    for (const float angle : {0.0f, 1e-6f, 1e-3f, 0.1f})
    {
        SCOPED_TRACE(angle);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // About x.
        const float pose[12] = {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0};
        float matrix[16];
        ZEDI::ConvertPoseToMatrix44(pose, matrix);
        float q[4];
        ZEDI::MatrixToQuaternion(matrix, q);
        EXPECT_NEAR(q[0], std::sin(angle / 2), kTolerance);
        EXPECT_NEAR(q[1], 0.0f, kTolerance);
        EXPECT_NEAR(q[2], 0.0f, kTolerance);
        EXPECT_NEAR(q[3], std::cos(angle / 2), kTolerance);
    }
}

TEST(PluginPoseConversion, RotationOrderFollowsTheFlag)
{
    const float pose[12] = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0};
    float first[16];
    float last[16];
    ZEDI::ConvertPoseToMatrix44(pose, first);
    ZEDI::ConvertPoseToMatrix44(pose, last);
    ZEDI::RotateAboutZ(90.0f, first, true);
    ZEDI::RotateAboutZ(90.0f, last, false);
    EXPECT_NEAR(first[12], 0.0f, kTolerance) << "the translation turns with the rotation on the right";
    EXPECT_NEAR(first[13], -1.0f, kTolerance);
    EXPECT_NEAR(last[12], 1.0f, kTolerance) << "a rotation on the left leaves the translation";
    EXPECT_NEAR(last[13], 0.0f, kTolerance);
}

}  // namespace
