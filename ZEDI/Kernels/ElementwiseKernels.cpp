#include "ZEDI/Kernels/ElementwiseKernels.h"

#include "ZEDI/Kernels/KernelIsa.h"

#include <cstring>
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

// `vectorRow(a, b, out, width)` takes the first columns of a row and returns
// where the scalar loop goes on. Packed inputs are taken as one long row.
template <typename In, typename Out, typename Op, typename VectorRow>
void PatchDifference(const In* a, const In* b, int32_t width, int32_t stride, int32_t height, Out* dst, Op op,
                     VectorRow vectorRow)
{
    const size_t rowStride = stride == 0 || stride == width ? 0 : static_cast<size_t>(stride);
    const size_t rowWidth = rowStride == 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : width;
    const int32_t rows = rowStride == 0 ? 1 : height;
    for (int32_t y = 0; y < rows; ++y)
    {
        const In* ra = a + y * rowStride;
        const In* rb = b + y * rowStride;
        Out* out = dst + y * rowWidth;
        for (size_t x = vectorRow(ra, rb, out, rowWidth); x < rowWidth; ++x)
            out[x] = op(ra[x], rb[x]);
    }
}

// Four columns at a time. With `overlapTail` the last columns are one more
// group overlapping the previous one, which rewrites the same values; only
// for outputs that are none of the inputs.
template <typename Four>
size_t ByFours(size_t width, bool overlapTail, Four&& four)
{
    if (ActiveKernelIsa() == KernelIsa::Scalar)
        return 0;
    size_t x = 0;
    for (; x + 4 <= width; x += 4)
        four(x);
    if (overlapTail && x < width && width >= 4)
    {
        four(width - 4);
        x = width;
    }
    return x;
}

__m128 WidenFour(const uint8_t* p)
{
    int32_t word;
    std::memcpy(&word, p, sizeof(word));
    const __m128i zero = _mm_setzero_si128();
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero));
}

size_t NoVectorRow(const uint8_t*, const uint8_t*, int8_t*, size_t)
{
    return 0;
}

} // namespace

void PatchDiffF32(const float* a, const float* b, int32_t width, int32_t stride, int32_t height, float* dst)
{
    PatchDifference(a, b, width, stride, height, dst, [](float p, float q) { return p - q; },
                    [](const float* ra, const float* rb, float* out, size_t rowWidth) {
                        // The output may be one of the inputs.
                        return ByFours(rowWidth, false, [&](size_t x) {
                            _mm_storeu_ps(out + x, _mm_sub_ps(_mm_loadu_ps(ra + x), _mm_loadu_ps(rb + x)));
                        });
                    });
}

void PatchDiffU8ToF32(const uint8_t* a, const uint8_t* b, int32_t width, int32_t stride, int32_t height, float* dst)
{
    PatchDifference(a, b, width, stride, height, dst,
                    [](uint8_t p, uint8_t q) { return static_cast<float>(p) - static_cast<float>(q); },
                    [](const uint8_t* ra, const uint8_t* rb, float* out, size_t rowWidth) {
                        return ByFours(rowWidth, true, [&](size_t x) {
                            _mm_storeu_ps(out + x, _mm_sub_ps(WidenFour(ra + x), WidenFour(rb + x)));
                        });
                    });
}

void PatchHalfDiffU8(const uint8_t* a, const uint8_t* b, int32_t width, int32_t stride, int32_t height, int8_t* dst)
{
    PatchDifference(a, b, width, stride, height, dst,
                    [](uint8_t p, uint8_t q) { return static_cast<int8_t>(p / 2 - q / 2); }, NoVectorRow);
}

} // namespace ZEDI::Kit
