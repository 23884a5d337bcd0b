#include "Tools/ContentBuilder/WalkerRig.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Runtime/Animation/AnimationClip.h"

namespace WalkerRig
{
namespace
{
constexpr float kPi = 3.14159265358979f;
// Keys per walk cycle; the analysis of 50 samples falls on every second key.
constexpr int kWalkKeys = 100;
constexpr int kIdleKeys = 20;
constexpr float kIdleSwayRadians = 3.0f * kPi / 180.0f;
constexpr int kGestureKeys = 24;
constexpr float kBowRadians = 40.0f * kPi / 180.0f;
constexpr float kSwayRadians = 15.0f * kPi / 180.0f;
constexpr float kHopRise = 0.3f;
constexpr float kCrouchRise = 0.35f;

// A looping rotation curve on the bone, one key per step, from the rotation at each step's fraction.
void AddRotationCurve(AnimationClip& clip, int bone, float seconds, int steps,
                      const std::function<Quaternionf(float)>& rotationAt)
{
    QuaternionCurve& curve = clip.GetRotationCurves().emplace_back();
    curve.path = BonePath(bone);
    for (int i = 0; i <= steps; ++i)
        curve.curve.AddKey(Keyframe<Quaternionf>(seconds * i / steps, rotationAt(static_cast<float>(i % steps) / steps)));
    curve.curve.EnsureContinuity();
}

void AddLegCurves(AnimationClip& clip, int thigh, float seconds, int steps,
                  const std::function<Vector3f(float)>& ankleAt)
{
    for (int joint = 0; joint < 3; ++joint)
        AddRotationCurve(clip, thigh + joint, seconds, steps,
                         [&ankleAt, joint](float t) { return LegRotations(ankleAt(t))[joint]; });
}
Vector3f StandingAnkle(float side)
{
    return Vector3f(side * kHipSide, kAnkleHeight, 0);
}

// The gestures: each starts and ends in the rest pose, so that any of them
// may follow any other. A rise of the ankles bends the knees under the hips.
bool BuildGestureClip(const std::string& generator, AnimationClip& clip)
{
    const auto bothLegs = [&clip](float seconds, const std::function<Vector3f(float, float)>& ankleAt) {
        for (int thigh : {kLeftThigh, kRightThigh})
        {
            const float side = thigh == kLeftThigh ? -1.0f : 1.0f;
            AddLegCurves(clip, thigh, seconds, kGestureKeys, [&ankleAt, side](float t) { return ankleAt(t, side); });
        }
    };
    const auto spine = [&clip](float seconds, const Vector3f& axis, const std::function<float(float)>& radiansAt) {
        AddRotationCurve(clip, kSpine, seconds, kGestureKeys,
                         [&axis, &radiansAt](float t) { return AxisAngleToQuaternion(axis, radiansAt(t)); });
    };
    const auto pulse = [](float t) { return std::sin(kPi * t) * std::sin(kPi * t); };
    if (generator == "walkerBow")
    {
        bothLegs(kBowSeconds, [](float, float side) { return StandingAnkle(side); });
        spine(kBowSeconds, Vector3f::xAxis, [&pulse](float t) { return kBowRadians * pulse(t); });
    }
    else if (generator == "walkerHop")
        bothLegs(kHopSeconds, [&pulse](float t, float side) {
            return StandingAnkle(side) + Vector3f(0, kHopRise * pulse(t), 0);
        });
    else if (generator == "walkerCrouch")
    {
        bothLegs(kCrouchSeconds, [&pulse](float t, float side) {
            return StandingAnkle(side) + Vector3f(0, kCrouchRise * pulse(t), 0.1f * pulse(t));
        });
        spine(kCrouchSeconds, Vector3f::xAxis, [&pulse](float t) { return 0.5f * kBowRadians * pulse(t); });
    }
    else if (generator == "walkerKick")
        bothLegs(kKickSeconds, [&pulse](float t, float side) {
            const float swing = side > 0 ? pulse(t) : 0.0f;
            return StandingAnkle(side) + Vector3f(0, 0.3f * swing, 0.5f * swing);
        });
    else if (generator == "walkerSway")
    {
        bothLegs(kSwaySeconds, [](float, float side) { return StandingAnkle(side); });
        spine(kSwaySeconds, Vector3f::zAxis, [](float t) { return kSwayRadians * std::sin(2.0f * kPi * t); });
    }
    else if (generator == "walkerShuffle")
    {
        // Steps on the spot, one foot then the other, the hips twisting with them.
        bothLegs(kShuffleSeconds, [](float t, float side) {
            const float lift = std::max(0.0f, std::sin(2.0f * kPi * (t + (side > 0 ? 0.5f : 0.0f))));
            return StandingAnkle(side) + Vector3f(0, 0.15f * lift, 0);
        });
        AddRotationCurve(clip, kHips, kShuffleSeconds, kGestureKeys, [](float t) {
            return AxisAngleToQuaternion(Vector3f::yAxis, kSwayRadians * std::sin(2.0f * kPi * t));
        });
    }
    else
        return false;
    return true;
}
} // namespace

const std::array<BoneInfo, kBoneCount>& Bones()
{
    static const std::array<BoneInfo, kBoneCount> bones = {{
        {"Hips", -1, {0, kHipHeight, 0}, {0, 0.92f, 0}, {0.2f, 0.08f, 0.1f}},
        {"Spine", kHips, {0, 0.1f, 0}, {0, 1.3f, 0}, {0.2f, 0.3f, 0.12f}},
        {"LeftThigh", kHips, {-kHipSide, 0, 0}, {-kHipSide, 0.675f, 0}, {0.06f, 0.225f, 0.06f}},
        {"LeftShin", kLeftThigh, {0, -kBoneLength, 0}, {-kHipSide, 0.225f, 0}, {0.05f, 0.225f, 0.05f}},
        {"LeftFoot", kLeftShin, {0, -kBoneLength, 0}, {-kHipSide, -0.05f, 0.04f}, {0.05f, 0.05f, 0.09f}},
        {"LeftToe", kLeftFoot, {0, -0.08f, 0.13f}, {-kHipSide, -0.08f, 0.17f}, {0.05f, 0.02f, 0.04f}},
        {"RightThigh", kHips, {kHipSide, 0, 0}, {kHipSide, 0.675f, 0}, {0.06f, 0.225f, 0.06f}},
        {"RightShin", kRightThigh, {0, -kBoneLength, 0}, {kHipSide, 0.225f, 0}, {0.05f, 0.225f, 0.05f}},
        {"RightFoot", kRightShin, {0, -kBoneLength, 0}, {kHipSide, -0.05f, 0.04f}, {0.05f, 0.05f, 0.09f}},
        {"RightToe", kRightFoot, {0, -0.08f, 0.13f}, {kHipSide, -0.08f, 0.17f}, {0.05f, 0.02f, 0.04f}},
    }};
    return bones;
}

Vector3f RestPosition(int bone)
{
    Vector3f position = Vector3f::zero;
    for (int b = bone; b >= 0; b = Bones()[b].parent)
        position += Bones()[b].localPosition;
    return position;
}

std::string BonePath(int bone)
{
    std::string path = Bones()[bone].name;
    for (int b = Bones()[bone].parent; b >= 0; b = Bones()[b].parent)
        path = std::string(Bones()[b].name) + "/" + path;
    return path;
}

Vector3f WalkAnkle(float cycleTime, float side)
{
    const float c = cycleTime - std::floor(cycleTime);
    const float x = side * kHipSide;
    if (c <= kWalkLiftTime || c >= kWalkLandTime)
    {
        const float sinceStance = (c >= kWalkLandTime ? c - 1.0f : c) - kWalkStanceTime;
        return Vector3f(x, kAnkleHeight, -sinceStance * kWalkCycleDistance);
    }
    const float s = (c - kWalkLiftTime) / (kWalkLandTime - kWalkLiftTime);
    const float reach = (kWalkLiftTime - kWalkStanceTime) * kWalkCycleDistance;
    return Vector3f(x, kAnkleHeight + kWalkSwingHeight * std::sin(kPi * s), -reach * std::cos(kPi * s));
}

std::array<Quaternionf, 3> LegRotations(const Vector3f& ankle)
{
    const float down = kHipHeight - ankle.y;
    const float reach = std::min(std::sqrt(down * down + ankle.z * ankle.z), 2.0f * kBoneLength);
    // Forward angles from straight down; the two equal bones make an isosceles triangle.
    const float toAnkle = std::atan2(ankle.z, down);
    const float spread = std::acos(reach / (2.0f * kBoneLength));
    const float thigh = toAnkle + spread;
    const float knee = 2.0f * spread;
    // A positive turn about x swings a hanging bone backward.
    return {AxisAngleToQuaternion(Vector3f::xAxis, -thigh), AxisAngleToQuaternion(Vector3f::xAxis, knee),
            AxisAngleToQuaternion(Vector3f::xAxis, thigh - knee)};
}

bool BuildClip(const std::string& generator, AnimationClip& clip)
{
    if (generator == "walkerWalk")
    {
        AddLegCurves(clip, kLeftThigh, kWalkCycleSeconds, kWalkKeys, [](float t) { return WalkAnkle(t, -1.0f); });
        AddLegCurves(clip, kRightThigh, kWalkCycleSeconds, kWalkKeys,
                     [](float t) { return WalkAnkle(t + 0.5f, 1.0f); });
    }
    else if (generator == "walkerIdle")
    {
        for (int thigh : {kLeftThigh, kRightThigh})
        {
            const float side = thigh == kLeftThigh ? -1.0f : 1.0f;
            AddLegCurves(clip, thigh, kIdleSeconds, kIdleKeys,
                         [side](float) { return Vector3f(side * kHipSide, kAnkleHeight, 0); });
        }
        AddRotationCurve(clip, kSpine, kIdleSeconds, kIdleKeys, [](float t) {
            return AxisAngleToQuaternion(Vector3f::zAxis, kIdleSwayRadians * std::sin(2.0f * kPi * t));
        });
    }
    else if (!BuildGestureClip(generator, clip))
        return false;
    clip.SetWrapMode(2);
    clip.SetBounds(AABB(Vector3f(0, 0.8f, 0), Vector3f(0.6f, 0.9f, 0.6f)));
    return true;
}
} // namespace WalkerRig
