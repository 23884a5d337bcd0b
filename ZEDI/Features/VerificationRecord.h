#pragma once
// What the detection verifier keeps between calls: its camera (scaled to the
// small matching images), the four sample points and their pairs, the
// rotation refiner and the alignment's working images. Members are released
// last first, as the kit's records are.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Features/RotationRefiner.h"
#include "ZEDI/Features/SmallImageRotation.h"

struct VerificationRecord
{
    KitCameraModel camera;
    float samplePoints[4][2] = {};
    KitArray<RotationCorrespondence> pairs;
    RotationRefiner refiner;
    ZEDI::Kit::SmallImageAlignWorkspace workspace;
};
