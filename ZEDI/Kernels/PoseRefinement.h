#pragma once

#include "ZEDI/Kernels/KernelRecords.h"

#include <cstdint>

namespace ZEDI::Kit
{

// Poses are 12 floats, row-major [R | t]; image points are normalised.

// Point numbers with squared reprojection error below threshold; 0 when every
// correspondence is an inlier (also for an empty set), -1 otherwise.
int32_t SelectPoseInliers(const CorrespondenceSet* set, const float* pose, float threshold, uint16_t* inliers,
                          int32_t* inlierCount);

// Fills projections (n u, then n v), residuals (n x, then n y), inverse depths
// and squared errors; returns the RMS error (0 for an empty set).
float ComputeReprojection(const CorrespondenceSet* set, const float* pose, float* projections, float* residuals,
                          float* inverseDepths, float* squaredErrors);

// Adds one observed point of a 6-parameter pose step to the normal
// equations: weight (J^T J) to the upper triangle of normal (6 x 6 by rows,
// the lower triangle untouched) and weight (J^T residuals) to rightHandSide.
// jacobian is 2 x 6 by rows; its entries (0, 4) and (1, 3) are zero for a
// projected point and are not read.
void AccumulatePoseNormalEquations(const float jacobian[12], const float residuals[2], float weight,
                                   float normal[36], float rightHandSide[6]);

// One Gauss-Newton step with Tukey weights on a median-based scale: writes the
// update [dR | dt]; 1 when the normal equations are not positive definite or
// n is below 4 (the scale estimate needs n - 3 > 0 degrees of freedom).
int32_t RobustPoseStep(const float* projections, const float* residuals, const float* inverseDepths,
                       const float* squaredErrors, int32_t n, float* delta);

// RobustPoseStep, then pose <- delta * pose on success; 1 with pose unchanged otherwise.
int32_t ApplyRobustPoseStep(const float* projections, const float* residuals, const float* inverseDepths,
                            const float* squaredErrors, int32_t n, float* pose);

// Iterated refinement keeping the best pose seen; returns its RMS error, or
// -1 without writing poseOut for fewer than 6 correspondences. The iteration
// limits are taken as 16 bits; the fourth argument is not read.
float RefinePoseRobust(const CorrespondenceSet* set, int32_t minIterations, int32_t maxIterations, int32_t spare,
                       const float* poseIn, float* poseOut);

// out = a * b for poses (rotation a.R * b.R, translation a.R * b.t + a.t); out may alias b.
void ComposePose(const float* a, const float* b, float* out);

} // namespace ZEDI::Kit
