#include "ZEDI/Kernels/BlockRanks.h"

#include "ZEDI/Kernels/BlockRankForms.h"
#include "ZEDI/Kernels/KernelIsa.h"

#include <emmintrin.h>

namespace ZEDI::Kit
{

namespace
{

constexpr int32_t kVectorSide = 16;

int32_t PixelsAtLeastScalar(const uint8_t* block, int32_t stride, int32_t width, int32_t height, int32_t value)
{
    int32_t count = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            count += block[size_t(y) * size_t(stride) + size_t(x)] >= value;
    return count;
}

// Rows of 16 pixels, at most 16 of them, so that each byte lane counts up to 16.
int32_t PixelsAtLeastSse2(const uint8_t* block, int32_t stride, int32_t height, int32_t value)
{
    const __m128i candidate = _mm_set1_epi8(static_cast<char>(value));
    __m128i counts = _mm_setzero_si128();
    for (int32_t y = 0; y < height; ++y)
    {
        const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + size_t(y) * size_t(stride)));
        counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(_mm_subs_epu8(candidate, row), _mm_setzero_si128()));
    }
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
}

} // namespace

int32_t BlockRankValue(const uint8_t* block, int32_t stride, int32_t width, int32_t height, int32_t index)
{
    const bool vector = ActiveKernelIsa() != KernelIsa::Scalar && width == kVectorSide && height <= kVectorSide;
    if (vector && static_cast<int>(ActiveKernelIsa()) >= static_cast<int>(KernelIsa::Avx2))
        return BlockRankValueAvx2(block, stride, height, index);
    const int32_t pixels = width * height;
    // The largest value with at most index pixels below it.
    int32_t value = 0;
    for (int32_t bit = 128; bit > 0; bit >>= 1)
    {
        const int32_t candidate = value | bit;
        const int32_t atLeast = vector ? PixelsAtLeastSse2(block, stride, height, candidate)
                                       : PixelsAtLeastScalar(block, stride, width, height, candidate);
        if (pixels - atLeast <= index)
            value = candidate;
    }
    return value;
}

void BlockRankValues(const uint8_t* band, int32_t stride, int32_t height, int32_t count, int32_t index,
                     int32_t* values)
{
    const bool avx2 = static_cast<int>(ActiveKernelIsa()) >= static_cast<int>(KernelIsa::Avx2) && height <= kVectorSide;
    for (int32_t k = avx2 ? BlockRankValuesAvx2(band, stride, height, count, index, values) : 0; k < count; ++k)
        values[k] = BlockRankValue(band + size_t(k) * kVectorSide, stride, kVectorSide, height, index);
}

} // namespace ZEDI::Kit
