#pragma once

#include "ZEDI/Kernels/KernelRecords.h"

#include <cstdint>

namespace ZEDI::Kit
{

// Linear least-squares homography (h8 = 1) from the correspondences
// points3d[indices[k]].xy -> points2d[indices[k]].xy. Too few correspondences
// (3 or fewer) give all zeros; a singular system gives zeros with h8 = 1.
void EstimateHomography(const CorrespondenceSet* set, float* homography);

// Point numbers whose squared transfer error is below threshold (tested as
// ex^2 + ey^2 < threshold * w^2); 0 when all are inliers, -1 otherwise.
int32_t SelectHomographyInliers(const CorrespondenceSet* set, const float* homography, float threshold,
                                uint16_t* inliers, int32_t* inlierCount);

// Least-squares affine map as a 3 x 3 matrix (last row 0 0 1), for the same
// inlier selection; fewer than 3 correspondences or a singular system give all zeros.
void EstimateAffine(const CorrespondenceSet* set, float* affine);

} // namespace ZEDI::Kit
