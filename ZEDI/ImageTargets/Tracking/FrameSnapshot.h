#pragma once
// The records of the candidate matcher's stored views: a reduced view with
// what its correlation needs, a target's pose in it, and a whole snapshot.

#include "ZEDI/Features/KitRotation.h"
#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstdint>

// The pixel sum and 1 / sqrt(sum g^2 - sum^2 / N), 0 for a view without
// contrast, kept with the view. A plain record: whoever fills the image
// releases it.
struct MatchingView
{
    KitImage8 image;
    float pixelSum = 0.0f;
    float inverseNorm = 0.0f;
};

struct TrackedTargetPose
{
    // The engine passes the address of the target's tracking state.
    uintptr_t id;
    KitPose34f pose;
};

// One stored view: up to eight target poses, the reduced view and its half.
struct FrameSnapshot
{
    static constexpr uint32_t kMaxPoses = 8;

    uint32_t poseCount;
    TrackedTargetPose poses[kMaxPoses];
    MatchingView small;
    MatchingView half;
};
