#pragma once

// The walking test character: a two-legged rig of ten bones standing on the
// ground at the origin facing +z, its box-shaped skinned body, and the
// clips made for it: "Walk", a walk on the spot, "Idle", standing with a
// slow sway of the spine, and a few gestures. The walk is computed from a known foot path, so
// tests know its stance and contact times:
//   - one cycle is kWalkCycleSeconds long; a foot is on the ground, flat, for
//     the cycle times [kWalkLandTime - 1, kWalkLiftTime] and slides backward
//     at kWalkCycleDistance per cycle meanwhile, under the hip at its
//     mid-stance time kWalkStanceTime;
//   - in the air it swings forward on a half-sine arc kWalkSwingHeight high;
//   - the right leg runs half a cycle after the left one.
// Bones keep the local positions of the rest pose; the clips set rotations.

#include <array>
#include <string>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class AnimationClip;

namespace WalkerRig
{
enum Bone
{
    kHips, kSpine,
    kLeftThigh, kLeftShin, kLeftFoot, kLeftToe,
    kRightThigh, kRightShin, kRightFoot, kRightToe,
    kBoneCount
};

struct BoneInfo
{
    const char* name;
    int parent;            // -1 for a bone under the character's root
    Vector3f localPosition;
    Vector3f boxCenter;    // the bone's box of the body, in character space at rest
    Vector3f boxExtent;    // half sizes
};

inline constexpr float kHipHeight = 0.9f;
inline constexpr float kHipSide = 0.15f;
inline constexpr float kBoneLength = 0.45f;
// Height of the ankle over the ground while the foot is down.
inline constexpr float kAnkleHeight = 0.1f;

inline constexpr float kWalkCycleSeconds = 1.2f;
inline constexpr float kWalkCycleDistance = 1.0f;
inline constexpr float kWalkStanceTime = 0.3f;
inline constexpr float kWalkLiftTime = 0.61f;
inline constexpr float kWalkLandTime = 0.99f;
inline constexpr float kWalkSwingHeight = 0.12f;
inline constexpr float kIdleSeconds = 2.0f;
// The gestures' lengths.
inline constexpr float kBowSeconds = 1.6f;
inline constexpr float kHopSeconds = 0.8f;
inline constexpr float kCrouchSeconds = 1.2f;
inline constexpr float kKickSeconds = 1.0f;
inline constexpr float kSwaySeconds = 1.5f;
inline constexpr float kShuffleSeconds = 1.0f;

const std::array<BoneInfo, kBoneCount>& Bones();
// The bone's rest position in character space.
Vector3f RestPosition(int bone);
// "Hips/LeftThigh/..." from the character's root.
std::string BonePath(int bone);

// The ankle's target in character space (y up, z forward) at a cycle time of
// the left leg's walk (the right leg's time is half a cycle later).
Vector3f WalkAnkle(float cycleTime, float side);
// The local rotations of thigh, shin and foot that put the ankle of a leg
// whose hip stands at kHipHeight on the target, the knee forward and the foot level.
std::array<Quaternionf, 3> LegRotations(const Vector3f& ankle);

// "walkerWalk" and "walkerIdle": the clips above; the gestures, which start
// and end at rest: "walkerBow" (the spine bends forward and back),
// "walkerHop" (both knees bend and straighten), "walkerCrouch" (knees and
// spine bend), "walkerKick" (the right foot swings forward and up),
// "walkerSway" (the spine leans left and right), "walkerShuffle" (steps on
// the spot with a twist of the hips); false for another name.
bool BuildClip(const std::string& generator, AnimationClip& clip);
} // namespace WalkerRig
