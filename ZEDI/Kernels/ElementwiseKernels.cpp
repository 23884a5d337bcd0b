#include "ZEDI/Kernels/ElementwiseKernels.h"

#include "ZEDI/Kernels/KernelIsa.h"

#include <emmintrin.h>

namespace ZEDI::Kit
{

void ThresholdBinary(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst, uint32_t threshold)
{
    const uint8_t t = static_cast<uint8_t>(threshold < 255u ? threshold : 255u);
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t i = 0;
    if (ActiveKernelIsa() != KernelIsa::Scalar)
    {
        const __m128i limit = _mm_set1_epi8(static_cast<char>(t));
        for (; i + 16 <= n; i += 16)
        {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            // v >= t  <=>  max(v, t) == v
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_cmpeq_epi8(_mm_max_epu8(v, limit), v));
        }
    }
    for (; i < n; ++i)
        dst[i] = src[i] >= t ? 255 : 0;
}

void SubtractSaturate(const uint8_t* a, const uint8_t* b, int32_t width, int32_t height, uint8_t* dst)
{
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t i = 0;
    if (ActiveKernelIsa() != KernelIsa::Scalar)
    {
        for (; i + 16 <= n; i += 16)
        {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_subs_epu8(va, vb));
        }
    }
    for (; i < n; ++i)
        dst[i] = a[i] > b[i] ? static_cast<uint8_t>(a[i] - b[i]) : 0;
}

namespace
{

template <typename In, typename Out, typename Op>
void PatchDifference(const In* a, const In* b, int32_t width, int32_t stride, int32_t height, Out* dst, Op op)
{
    const int32_t rowStride = stride == 0 ? width : stride;
    for (int32_t y = 0; y < height; ++y)
    {
        const In* ra = a + static_cast<size_t>(y) * rowStride;
        const In* rb = b + static_cast<size_t>(y) * rowStride;
        Out* out = dst + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x)
            out[x] = op(ra[x], rb[x]);
    }
}

} // namespace

void PatchDiffF32(const float* a, const float* b, int32_t width, int32_t stride, int32_t height, float* dst)
{
    PatchDifference(a, b, width, stride, height, dst, [](float p, float q) { return p - q; });
}

void PatchDiffU8ToF32(const uint8_t* a, const uint8_t* b, int32_t width, int32_t stride, int32_t height, float* dst)
{
    PatchDifference(a, b, width, stride, height, dst,
                    [](uint8_t p, uint8_t q) { return static_cast<float>(p) - static_cast<float>(q); });
}

void PatchHalfDiffU8(const uint8_t* a, const uint8_t* b, int32_t width, int32_t stride, int32_t height, int8_t* dst)
{
    PatchDifference(a, b, width, stride, height, dst,
                    [](uint8_t p, uint8_t q) { return static_cast<int8_t>(p / 2 - q / 2); });
}

} // namespace ZEDI::Kit
