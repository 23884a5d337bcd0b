#pragma once

// One k-means step: assign each indexed point to its nearest centre (ties to
// the lower number), accumulate the new centres, counts and distance total.
// Strides are in bytes. 0 on success; kClusterInvalidArgument (nothing
// written) for a null array or a count below 1.

#include <cstdint>

namespace ZEDI::Kit
{

inline constexpr int32_t kClusterInvalidArgument = 22;

// Euclidean distance, new centre = mean of its points.
int32_t ClusterEuclideanF32(const float* points, int32_t reserved, int32_t dims, int32_t pointStride,
                            const int32_t* indices, int32_t n, int32_t k, const float* centresIn, int32_t centreStride,
                            float* centresOut, int32_t* counts, int32_t* assignments, float* distanceTotal);
// Unit vectors: distance sqrt(max(0, 2 - 2 p.c)), new centre = normalised sum.
int32_t ClusterNormedF32(const float* points, int32_t reserved, int32_t dims, int32_t pointStride,
                         const int32_t* indices, int32_t n, int32_t k, const float* centresIn, int32_t centreStride,
                         float* centresOut, int32_t* counts, int32_t* assignments, float* distanceTotal);
int32_t ClusterNormed36F32(const float* points, int32_t reserved, int32_t pointStride, const int32_t* indices,
                           int32_t n, int32_t k, const float* centresIn, int32_t centreStride, float* centresOut,
                           int32_t* counts, int32_t* assignments, float* distanceTotal);

} // namespace ZEDI::Kit
