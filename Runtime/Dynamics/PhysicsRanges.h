#pragma once

// What each physics member can mean: one range per kind of member, shared by
// the member's setter and the check of its stored value. The largest values
// lie far past any scene yet low enough that the kit's products of them stay
// finite: a body of 1e30 kg falls through the ground, a collider of 1e30 m
// hangs in the air, a hinge anchored 1e30 m away flings its body.

#include <limits>

#include "Runtime/Dynamics/PhysicsValueCheck.h"

inline constexpr float kLargestPhysicsLength = 1e5f;
inline constexpr float kLargestPhysicsMass = 1e9f;
inline constexpr float kLargestPhysicsStiffness = 1e9f;
// The heaviest body pushed at a thousand metres per second squared.
inline constexpr float kLargestPhysicsForce = 1e12f;

// Rigidbody mass, a wheel's mass.
inline constexpr PhysicsRange kMassRange{0.0f, kLargestPhysicsMass, true, false, false, "Mass must be greater than 0."};
// Radii, heights, box sizes, a wheel's suspension travel, a spring joint's distances, projection and linear limit
// distances.
inline constexpr PhysicsRange kExtentRange{0.0f, kLargestPhysicsLength};
// Centres, anchors, drive target positions: every axis.
inline constexpr PhysicsRange kPlaceRange{-kLargestPhysicsLength, kLargestPhysicsLength};
// Springs and dampers of joints, soft limits, drives and suspensions.
inline constexpr PhysicsRange kStiffnessRange{0.0f, kLargestPhysicsStiffness};
// Break forces and torques, a motor's or drive's largest force: infinity means none.
inline constexpr PhysicsRange kForceLimitRange{0.0f, std::numeric_limits<float>::infinity(), false, false, true};
// A constant force's forces and torques: every axis.
inline constexpr PhysicsRange kPushRange{-kLargestPhysicsForce, kLargestPhysicsForce};
// Joint limit angles in degrees, either way round.
inline constexpr PhysicsRange kLimitAngleRange{-180.0f, 180.0f};
// A swing limit's cone, and a projection angle, in degrees.
inline constexpr PhysicsRange kConeAngleRange{0.0f, 180.0f};
// The share of speed a limit gives back.
inline constexpr PhysicsRange kBouncinessRange{0.0f, 1.0f};

// The values of a body's and a material's enums, from 0.
inline constexpr int kInterpolationCount = 3;
inline constexpr int kCollisionDetectionModeCount = 3;
inline constexpr int kCombineModeCount = 4;
