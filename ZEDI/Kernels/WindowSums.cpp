#include "ZEDI/Kernels/WindowSums.h"

#include "ZEDI/Kernels/KernelIsa.h"
#include "ZEDI/Kernels/WindowSumsForms.h"

#include <cmath>
#include <emmintrin.h>

namespace ZEDI::Kit
{

namespace
{

float LaneTotal(__m128 v)
{
    const __m128 pairs = _mm_add_ps(v, _mm_movehl_ps(v, v));
    return _mm_cvtss_f32(_mm_add_ss(pairs, _mm_shuffle_ps(pairs, pairs, 1)));
}

// The in-order sums from value `from` on, continuing the given totals; the
// whole scalar form when `from` is 0.
template <typename Value>
TensorSums TensorSumsFrom(const Value* gx, const Value* gy, size_t from, size_t n, TensorSums s)
{
    for (size_t i = from; i < n; ++i)
    {
        const float a = static_cast<float>(gx[i]), b = static_cast<float>(gy[i]);
        s.xx += a * a;
        s.xy += a * b;
        s.yy += b * b;
    }
    return s;
}

template <typename Value>
MismatchSums MismatchSumsFrom(const Value* d, const Value* gx, const Value* gy, size_t from, size_t n, MismatchSums s)
{
    for (size_t i = from; i < n; ++i)
    {
        const float diff = static_cast<float>(d[i]);
        s.x += diff * static_cast<float>(gx[i]);
        s.y += diff * static_cast<float>(gy[i]);
    }
    return s;
}

template <typename Value>
float AbsoluteSumFrom(const Value* d, size_t from, size_t n, float s)
{
    for (size_t i = from; i < n; ++i)
        s += std::fabs(static_cast<float>(d[i]));
    return s;
}

// Two accumulators a sum, stepped in turn, keep neighbouring adds apart.
template <typename Step>
size_t StepPairs(size_t n, Step&& step)
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        step(0, i);
        step(1, i + 4);
    }
    if (i + 4 <= n)
    {
        step(0, i);
        i += 4;
    }
    return i;
}

} // namespace

TensorSums WindowTensorSumsSse2(const float* gx, const float* gy, size_t n, size_t& done)
{
    __m128 xx[2] = {_mm_setzero_ps(), _mm_setzero_ps()}, xy[2] = {xx[0], xx[0]}, yy[2] = {xx[0], xx[0]};
    done = StepPairs(n, [&](size_t k, size_t i) {
        const __m128 a = _mm_loadu_ps(gx + i), b = _mm_loadu_ps(gy + i);
        xx[k] = _mm_add_ps(xx[k], _mm_mul_ps(a, a));
        xy[k] = _mm_add_ps(xy[k], _mm_mul_ps(a, b));
        yy[k] = _mm_add_ps(yy[k], _mm_mul_ps(b, b));
    });
    return {LaneTotal(_mm_add_ps(xx[0], xx[1])), LaneTotal(_mm_add_ps(xy[0], xy[1])),
            LaneTotal(_mm_add_ps(yy[0], yy[1]))};
}

MismatchSums WindowMismatchSumsSse2(const float* d, const float* gx, const float* gy, size_t n, size_t& done)
{
    __m128 x[2] = {_mm_setzero_ps(), _mm_setzero_ps()}, y[2] = {x[0], x[0]};
    done = StepPairs(n, [&](size_t k, size_t i) {
        const __m128 diff = _mm_loadu_ps(d + i);
        x[k] = _mm_add_ps(x[k], _mm_mul_ps(diff, _mm_loadu_ps(gx + i)));
        y[k] = _mm_add_ps(y[k], _mm_mul_ps(diff, _mm_loadu_ps(gy + i)));
    });
    return {LaneTotal(_mm_add_ps(x[0], x[1])), LaneTotal(_mm_add_ps(y[0], y[1]))};
}

float WindowAbsoluteSumSse2(const float* d, size_t n, size_t& done)
{
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128 s[2] = {_mm_setzero_ps(), _mm_setzero_ps()};
    done = StepPairs(n, [&](size_t k, size_t i) { s[k] = _mm_add_ps(s[k], _mm_and_ps(_mm_loadu_ps(d + i), magnitude)); });
    return LaneTotal(_mm_add_ps(s[0], s[1]));
}

TensorSums WindowTensorSums(const float* gx, const float* gy, size_t n)
{
    const KernelIsa isa = ActiveKernelIsa();
    if (isa == KernelIsa::Scalar)
        return TensorSumsFrom(gx, gy, 0, n, {0, 0, 0});
    size_t done = 0;
    const TensorSums lanes = isa >= KernelIsa::Avx2 ? WindowTensorSumsAvx2(gx, gy, n, done)
                                                    : WindowTensorSumsSse2(gx, gy, n, done);
    return TensorSumsFrom(gx, gy, done, n, lanes);
}

TensorSums WindowTensorSums(const int8_t* gx, const int8_t* gy, size_t n)
{
    return TensorSumsFrom(gx, gy, 0, n, {0, 0, 0});
}

MismatchSums WindowMismatchSums(const float* d, const float* gx, const float* gy, size_t n)
{
    const KernelIsa isa = ActiveKernelIsa();
    if (isa == KernelIsa::Scalar)
        return MismatchSumsFrom(d, gx, gy, 0, n, {0, 0});
    size_t done = 0;
    const MismatchSums lanes = isa >= KernelIsa::Avx2 ? WindowMismatchSumsAvx2(d, gx, gy, n, done)
                                                      : WindowMismatchSumsSse2(d, gx, gy, n, done);
    return MismatchSumsFrom(d, gx, gy, done, n, lanes);
}

MismatchSums WindowMismatchSums(const int8_t* d, const int8_t* gx, const int8_t* gy, size_t n)
{
    return MismatchSumsFrom(d, gx, gy, 0, n, {0, 0});
}

float WindowAbsoluteSum(const float* d, size_t n)
{
    const KernelIsa isa = ActiveKernelIsa();
    if (isa == KernelIsa::Scalar)
        return AbsoluteSumFrom(d, 0, n, 0.0f);
    size_t done = 0;
    const float lanes = isa >= KernelIsa::Avx2 ? WindowAbsoluteSumAvx2(d, n, done) : WindowAbsoluteSumSse2(d, n, done);
    return AbsoluteSumFrom(d, done, n, lanes);
}

float WindowAbsoluteSum(const int8_t* d, size_t n)
{
    return AbsoluteSumFrom(d, 0, n, 0.0f);
}

} // namespace ZEDI::Kit
