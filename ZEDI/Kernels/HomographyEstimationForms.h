#pragma once

// Vector body of the homography inlier selection; it keeps the scalar
// form's operation order, so every point gets the same verdict bit for bit.

#include "ZEDI/Kernels/KernelRecords.h"

#include <cstdint>

namespace ZEDI::Kit
{

// Tests the points eight at a time from the first, appending inlier numbers
// at inliers[count]; returns the first point left to the scalar loop.
uint32_t SelectHomographyInliersAvx2(const CorrespondenceSet& set, const float* homography, float threshold,
                                     uint16_t* inliers, int32_t& count);

} // namespace ZEDI::Kit
