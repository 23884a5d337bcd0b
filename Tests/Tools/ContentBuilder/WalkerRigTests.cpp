#include "Tools/ContentBuilder/WalkerRig.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace WalkerRig;

namespace
{
// The ankle and the foot's rotation after the rotations are applied down the leg from the hip.
struct LegPose
{
    Vector3f ankle;
    Quaternionf foot;
};

LegPose PoseLeg(int thigh, const std::array<Quaternionf, 3>& rotations)
{
    Vector3f position = RestPosition(thigh);
    Quaternionf rotation = Quaternionf::identity;
    for (int joint = 0; joint < 2; ++joint)
    {
        rotation = rotation * rotations[joint];
        position += RotateVectorByQuat(rotation, Bones()[thigh + joint + 1].localPosition);
    }
    return {position, rotation * rotations[2]};
}
} // namespace

TEST(WalkerRig, TheLegRotationsPutTheAnkleOnItsPathWithTheFootLevel)
{
    for (int step = 0; step <= 40; ++step)
        for (float side : {-1.0f, 1.0f})
        {
            const float t = step / 40.0f;
            SCOPED_TRACE("time " + std::to_string(t) + " side " + std::to_string(side));
            const Vector3f target = WalkAnkle(t, side);
            const LegPose pose = PoseLeg(side < 0 ? kLeftThigh : kRightThigh, LegRotations(target));
            EXPECT_NEAR(pose.ankle.x, target.x, 1e-5f);
            EXPECT_NEAR(pose.ankle.y, target.y, 1e-5f);
            EXPECT_NEAR(pose.ankle.z, target.z, 1e-5f);
            const Vector3f forward = RotateVectorByQuat(pose.foot, Vector3f::zAxis);
            EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
            EXPECT_GT(forward.z, 0.99999f);
            // The knee bends forward, never backward.
            const Vector3f knee =
                RestPosition(side < 0 ? kLeftThigh : kRightThigh) +
                RotateVectorByQuat(LegRotations(target)[0], Bones()[kLeftShin].localPosition);
            EXPECT_GT(knee.z, target.z / 2.0f);
        }
}

TEST(WalkerRig, TheFootSlidesFlatDuringTheStanceAndSwingsForwardInTheAir)
{
    const float speed = kWalkCycleDistance;
    // On the ground: at ankle height, moving back at the cycle distance per cycle, under the hip at mid-stance.
    for (float t : {0.0f, 0.1f, kWalkStanceTime, 0.5f, kWalkLiftTime, kWalkLandTime, 0.995f})
    {
        const Vector3f a = WalkAnkle(t, -1.0f);
        const float sinceStance = (t >= kWalkLandTime ? t - 1.0f : t) - kWalkStanceTime;
        EXPECT_FLOAT_EQ(a.y, kAnkleHeight) << t;
        EXPECT_NEAR(a.z, -sinceStance * speed, 1e-6f) << t;
        EXPECT_FLOAT_EQ(a.x, -kHipSide) << t;
    }
    EXPECT_FLOAT_EQ(WalkAnkle(kWalkStanceTime, 1.0f).z, 0.0f);
    // In the air: above the ground, highest and under the hip half way, continuous at both ends.
    const float middle = (kWalkLiftTime + kWalkLandTime) / 2.0f;
    EXPECT_NEAR(WalkAnkle(middle, -1.0f).y, kAnkleHeight + kWalkSwingHeight, 1e-6f);
    EXPECT_NEAR(WalkAnkle(middle, -1.0f).z, 0.0f, 1e-6f);
    EXPECT_GT(WalkAnkle(kWalkLiftTime + 0.01f, -1.0f).y, kAnkleHeight);
    EXPECT_NEAR(WalkAnkle(kWalkLiftTime + 1e-4f, -1.0f).z, WalkAnkle(kWalkLiftTime, -1.0f).z, 1e-3f);
    EXPECT_NEAR(WalkAnkle(kWalkLandTime - 1e-4f, -1.0f).z, WalkAnkle(kWalkLandTime, -1.0f).z, 1e-3f);
    // Times wrap: a cycle later is the same place.
    EXPECT_NEAR(WalkAnkle(1.3f, -1.0f).z, WalkAnkle(0.3f, -1.0f).z, 1e-5f);
}

TEST(WalkerRig, BonePathsRunFromTheCharactersRoot)
{
    EXPECT_EQ(BonePath(kLeftToe), "Hips/LeftThigh/LeftShin/LeftFoot/LeftToe");
    EXPECT_EQ(BonePath(kRightShin), "Hips/RightThigh/RightShin");
    EXPECT_EQ(BonePath(kHips), "Hips");
}
