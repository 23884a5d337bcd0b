#pragma once
// The inner sums of the three-parameter patch warp (a translation and a turn
// about the patch centre): the gradients of the warped patch and of the
// reference are added, in the manner of second-order minimisation.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstdint>

// Columns [first, last) of one row of the warped patch that were sampled
// inside the camera image.
struct PatchRowSpan
{
    int32_t first;
    int32_t last;
};

// Adds, over rows 1..h-2 and the columns whose four neighbours were sampled,
// J J^T into the upper triangle of `normal` (3x3 row-major), J e into `rhs`
// and |e| into `errorSum`, for J = (gx, gy, g_theta) and e = W - T on a 0..1
// scale. `dx` and `dy` are the reference's differences. The caller clears
// the sums; returns the number of pixels used.
int32_t AccumulatePatchNormalEquations(const KitImage8& warped, const KitArray<PatchRowSpan>& spans,
                                       const KitImage8& reference, const KitImage16& dx, const KitImage16& dy,
                                       float* normal, float* rhs, float* errorSum);
