// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/PoseRefinementForms.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

void AccumulateTukeyRowsAvx2(const float* projections, const float* residuals, const float* inverseDepths,
                             const float* squaredErrors, int32_t n, float c2, float block[48])
{
    const float inverseC2 = 1.0f / c2;
    __m256 rows[6];
    for (__m256& row : rows)
        row = _mm256_setzero_ps();
    for (int32_t k = 0; k < n; ++k)
    {
        const float e = squaredErrors[k];
        if (!(e <= c2))
            continue;
        const float s = 1.0f - e * inverseC2;
        const float w = s * s;
        if (w == 0.0f)
            continue;
        const float u = projections[k];
        const float v = projections[n + k];
        const float d = inverseDepths[k];
        const float x[6] = {-u * v, 1.0f + u * u, -v, d, 0.0f, -u * d};
        const float y[6] = {-(1.0f + v * v), u * v, u, 0.0f, d, -v * d};
        const __m256 xs = _mm256_setr_ps(x[0], x[1], x[2], x[3], x[4], x[5], residuals[k], 0.0f);
        const __m256 ys = _mm256_setr_ps(y[0], y[1], y[2], y[3], y[4], y[5], residuals[n + k], 0.0f);
        const __m256 weight = _mm256_set1_ps(w);
        // weight * (x_i x_j + y_i y_j), without fused products.
        for (int32_t i = 0; i < 6; ++i)
            rows[i] = _mm256_add_ps(
                rows[i], _mm256_mul_ps(weight, _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(x[i]), xs),
                                                             _mm256_mul_ps(_mm256_set1_ps(y[i]), ys))));
    }
    for (int32_t i = 0; i < 6; ++i)
        _mm256_storeu_ps(block + 8 * i, rows[i]);
}

} // namespace ZEDI::Kit
