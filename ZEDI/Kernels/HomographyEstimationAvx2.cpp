// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/HomographyEstimationForms.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

uint32_t SelectHomographyInliersAvx2(const CorrespondenceSet& set, const float* h, float threshold,
                                     uint16_t* inliers, int32_t& count)
{
    __m256 m[9];
    for (int i = 0; i < 9; ++i)
        m[i] = _mm256_set1_ps(h[i]);
    const __m256 t = _mm256_set1_ps(threshold);
    const uint16_t* numbers = set.indices;
    // Eight (first, second) coordinate pairs of the numbered points, as
    // eight first and eight second coordinates.
    const auto pairs = [&](const float* base, int32_t stride, uint32_t k, __m256& first, __m256& second) {
        const auto load = [&](uint32_t i) {
            return _mm_castsi128_ps(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + size_t(numbers[k + i]) * size_t(stride))));
        };
        const auto four = [&](uint32_t i, __m128& a, __m128& b) {
            const __m128 low = _mm_movelh_ps(load(i), load(i + 1));
            const __m128 high = _mm_movelh_ps(load(i + 2), load(i + 3));
            a = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
            b = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
        };
        __m128 a0, b0, a1, b1;
        four(0, a0, b0);
        four(4, a1, b1);
        first = _mm256_insertf128_ps(_mm256_castps128_ps256(a0), a1, 1);
        second = _mm256_insertf128_ps(_mm256_castps128_ps256(b0), b1, 1);
    };
    uint32_t k = 0;
    for (; k + 8 <= set.count; k += 8)
    {
        __m256 x, y, X, Y;
        pairs(set.points3d, set.stride3d, k, x, y);
        pairs(set.points2d, set.stride2d, k, X, Y);
        // The scalar expressions term by term, without fused products.
        const auto affine = [&](int row) {
            return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m[row], x), _mm256_mul_ps(m[row + 1], y)), m[row + 2]);
        };
        const __m256 w = affine(6);
        const __m256 ex = _mm256_sub_ps(affine(0), _mm256_mul_ps(w, X));
        const __m256 ey = _mm256_sub_ps(affine(3), _mm256_mul_ps(w, Y));
        const __m256 error = _mm256_add_ps(_mm256_mul_ps(ex, ex), _mm256_mul_ps(ey, ey));
        const __m256 bound = _mm256_mul_ps(_mm256_mul_ps(t, w), w);
        uint32_t passed = uint32_t(_mm256_movemask_ps(_mm256_cmp_ps(error, bound, _CMP_LT_OQ)));
        while (passed != 0)
        {
            inliers[count++] = set.indices[k + uint32_t(__builtin_ctz(passed))];
            passed &= passed - 1;
        }
    }
    return k;
}

} // namespace ZEDI::Kit
