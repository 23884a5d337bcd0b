#pragma once
// A keypoint of the camera frame: its descriptor, where it was found and,
// once the matcher found it a partner, where it lies on the normalised and
// undistorted image plane.

#include "ZEDI/Features/FeatureSet.h"

#include <cstdint>

struct FrameFeature
{
    int8_t descriptor[kFeatureDescriptorLength];
    float inverseNorm;
    // Pixels of the finest level.
    float u, v;
    // Written by the matching pass.
    float x, y;
    // 1/1024 of a full turn, 0 to 1023.
    int16_t orientation;
    uint16_t reserved;
};
