#pragma once

#include "ZEDI/Kernels/KernelRecords.h"

#include <cstdint>
#include <emmintrin.h>

namespace ZEDI::Kit
{

// Lane helpers of the inline normal-equation accumulation below.
namespace PoseLanes
{

inline __m128 Mask(int32_t l0, int32_t l1, int32_t l2, int32_t l3)
{
    return _mm_castsi128_ps(_mm_set_epi32(l3, l2, l1, l0));
}

// Two floats in the low lanes, zeros above.
inline __m128 Low2(const float* p)
{
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

template <int32_t k>
inline __m128 Broadcast(__m128 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(k, k, k, k));
}

// Lanes k, k, k + 1, k + 1.
template <int32_t k>
inline __m128 Pairs(__m128 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(k + 1, k + 1, k, k));
}

inline void Add(float* to, __m128 v)
{
    _mm_storeu_ps(to, _mm_add_ps(_mm_loadu_ps(to), v));
}

// Only the lanes of mask are written; the others keep their bits.
inline void AddMasked(float* to, __m128 v, __m128 mask)
{
    const __m128 old = _mm_loadu_ps(to);
    _mm_storeu_ps(to, _mm_or_ps(_mm_and_ps(mask, _mm_add_ps(old, v)), _mm_andnot_ps(mask, old)));
}

// Lanes 0 and 1 of v to to[0], to[1].
inline void AddLow2(float* to, __m128 v)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_castps_si128(_mm_add_ps(Low2(to), v)));
}

// Lane 3 of v to to[0].
inline void AddLast(float* to, __m128 v)
{
    _mm_store_ss(to, _mm_add_ss(_mm_load_ss(to), Broadcast<3>(v)));
}

} // namespace PoseLanes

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
// projected point and are not read. Inline: the robust step calls it for
// every point.
inline void AccumulatePoseNormalEquations(const float jacobian[12], const float residuals[2], float weight,
                                          float normal[36], float rightHandSide[6])
{
    // The two rows in lanes, columns 0-3 and 4-5, the two zero entries set
    // rather than read. Each entry is formed as weight (x_i x_j + y_i y_j):
    // the term of a zero entry adds a zero, which changes no sum that does not
    // start from a negative zero.
    // Built from single entries, so that a Jacobian just written to memory
    // by the caller is read back from its stores whole.
    const __m128 x0123 = _mm_setr_ps(jacobian[0], jacobian[1], jacobian[2], jacobian[3]);
    const __m128 x45 = _mm_setr_ps(0.0f, jacobian[5], 0.0f, 0.0f);
    const __m128 y0123 = _mm_setr_ps(jacobian[6], jacobian[7], jacobian[8], 0.0f);
    const __m128 y45 = _mm_setr_ps(jacobian[10], jacobian[11], 0.0f, 0.0f);
    // The columns the 4-lane pieces of two consecutive rows meet.
    const __m128 x4501 = _mm_shuffle_ps(x45, x0123, _MM_SHUFFLE(1, 0, 1, 0));
    const __m128 y4501 = _mm_shuffle_ps(y45, y0123, _MM_SHUFFLE(1, 0, 1, 0));
    const __m128 x2345 = _mm_shuffle_ps(x0123, x45, _MM_SHUFFLE(1, 0, 3, 2));
    const __m128 y2345 = _mm_shuffle_ps(y0123, y45, _MM_SHUFFLE(1, 0, 3, 2));
    const __m128 w = _mm_set1_ps(weight);
    const auto products = [w](__m128 xi, __m128 xj, __m128 yi, __m128 yj) {
        return _mm_mul_ps(w, _mm_add_ps(_mm_mul_ps(xi, xj), _mm_mul_ps(yi, yj)));
    };
    using PoseLanes::Broadcast;
    using PoseLanes::Pairs;
    // Rows 0 and 1 (entries 0-11); entry (1, 0) lies below the diagonal.
    PoseLanes::Add(normal, products(Broadcast<0>(x0123), x0123, Broadcast<0>(y0123), y0123));
    PoseLanes::AddMasked(normal + 4, products(Pairs<0>(x0123), x4501, Pairs<0>(y0123), y4501),
                         PoseLanes::Mask(-1, -1, 0, -1));
    PoseLanes::Add(normal + 8, products(Broadcast<1>(x0123), x2345, Broadcast<1>(y0123), y2345));
    // Rows 2 and 3: (2, 2), (2, 3), (2, 4), (2, 5) side by side, then (3, 3)
    // and (3, 5); (3, 4) is zero and never touched.
    PoseLanes::Add(normal + 14, products(Broadcast<2>(x0123), x2345, Broadcast<2>(y0123), y2345));
    PoseLanes::AddMasked(normal + 20, products(Broadcast<3>(x0123), x2345, Broadcast<3>(y0123), y2345),
                         PoseLanes::Mask(0, -1, 0, -1));
    // Rows 4 and 5: (4, 4), (4, 5) and (5, 5).
    PoseLanes::AddLow2(normal + 28, products(Pairs<0>(x45), x4501, Pairs<0>(y45), y4501));
    PoseLanes::AddLast(normal + 35, products(Broadcast<1>(x45), x2345, Broadcast<1>(y45), y2345));
    const __m128 e0 = _mm_set1_ps(residuals[0]);
    const __m128 e1 = _mm_set1_ps(residuals[1]);
    PoseLanes::Add(rightHandSide, products(x0123, e0, y0123, e1));
    PoseLanes::AddLow2(rightHandSide + 4, products(x45, e0, y45, e1));
}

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
