// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/WindowSumsForms.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

float LaneTotal(__m256 v)
{
    __m128 s = _mm_add_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    s = _mm_add_ps(s, _mm_movehl_ps(s, s));
    return _mm_cvtss_f32(_mm_add_ss(s, _mm_shuffle_ps(s, s, 1)));
}

// Two accumulators a sum, stepped in turn, keep neighbouring adds apart.
template <typename Step>
size_t StepPairs(size_t n, Step&& step)
{
    size_t i = 0;
    for (; i + 16 <= n; i += 16)
    {
        step(0, i);
        step(1, i + 8);
    }
    if (i + 8 <= n)
    {
        step(0, i);
        i += 8;
    }
    return i;
}

} // namespace

TensorSums WindowTensorSumsAvx2(const float* gx, const float* gy, size_t n, size_t& done)
{
    __m256 xx[2] = {_mm256_setzero_ps(), _mm256_setzero_ps()}, xy[2] = {xx[0], xx[0]}, yy[2] = {xx[0], xx[0]};
    done = StepPairs(n, [&](size_t k, size_t i) {
        const __m256 a = _mm256_loadu_ps(gx + i), b = _mm256_loadu_ps(gy + i);
        xx[k] = _mm256_add_ps(xx[k], _mm256_mul_ps(a, a));
        xy[k] = _mm256_add_ps(xy[k], _mm256_mul_ps(a, b));
        yy[k] = _mm256_add_ps(yy[k], _mm256_mul_ps(b, b));
    });
    return {LaneTotal(_mm256_add_ps(xx[0], xx[1])), LaneTotal(_mm256_add_ps(xy[0], xy[1])),
            LaneTotal(_mm256_add_ps(yy[0], yy[1]))};
}

MismatchSums WindowMismatchSumsAvx2(const float* d, const float* gx, const float* gy, size_t n, size_t& done)
{
    __m256 x[2] = {_mm256_setzero_ps(), _mm256_setzero_ps()}, y[2] = {x[0], x[0]};
    done = StepPairs(n, [&](size_t k, size_t i) {
        const __m256 diff = _mm256_loadu_ps(d + i);
        x[k] = _mm256_add_ps(x[k], _mm256_mul_ps(diff, _mm256_loadu_ps(gx + i)));
        y[k] = _mm256_add_ps(y[k], _mm256_mul_ps(diff, _mm256_loadu_ps(gy + i)));
    });
    return {LaneTotal(_mm256_add_ps(x[0], x[1])), LaneTotal(_mm256_add_ps(y[0], y[1]))};
}

float WindowAbsoluteSumAvx2(const float* d, size_t n, size_t& done)
{
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    __m256 s[2] = {_mm256_setzero_ps(), _mm256_setzero_ps()};
    done = StepPairs(n, [&](size_t k, size_t i) { s[k] = _mm256_add_ps(s[k], _mm256_and_ps(_mm256_loadu_ps(d + i), magnitude)); });
    return LaneTotal(_mm256_add_ps(s[0], s[1]));
}

} // namespace ZEDI::Kit
