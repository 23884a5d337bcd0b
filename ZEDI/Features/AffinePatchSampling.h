#pragma once
// The 8x8 patch the tracker compares with a stored feature: the image around
// the feature's predicted position warped by the local affine distortion
// the pose predicts. Coordinates are 16.16 fixed point.

#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstdint>

struct AffinePatch8x8
{
    uint8_t samples[64];
    uint8_t valid;
};

// Steps: one patch column right moves the sample by (a, e), one row down by
// (b, f); patch position (4, 4) lies at the centre. False, with the patch
// untouched, when a corner sample or its right or lower neighbour would lie
// outside the image; otherwise the samples are written bilinearly and the
// valid flag is cleared.
bool SampleAffinePatch8x8(const KitImage8& image, int32_t centreX, int32_t centreY, int32_t a, int32_t b, int32_t e,
                          int32_t f, AffinePatch8x8* patch);
