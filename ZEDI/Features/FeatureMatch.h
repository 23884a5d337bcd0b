#pragma once
// One match between a target feature and a feature seen in the camera
// frame, as the detector keeps it per target.

#include "ZEDI/Features/FeatureSet.h"
#include "ZEDI/Features/FrameFeature.h"

#include <cstdint>

struct FeatureMatch
{
    const FeatureRecord* targetFeature;
    const FrameFeature* frameFeature;
    // Smaller is better.
    float score;
    // The target feature's orientation minus the frame feature's, 1/1024 turn.
    int32_t orientationDifference;
};
