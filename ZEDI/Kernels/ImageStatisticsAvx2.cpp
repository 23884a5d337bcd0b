// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/ImageStatisticsForms.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

int32_t IntegralRowAvx2(const uint8_t* row, int32_t width, const int32_t* above, int32_t* out, int32_t& rowSum)
{
    const __m256i lastLane = _mm256_set1_epi32(7);
    __m256i carry = _mm256_set1_epi32(rowSum);
    int32_t i = 0;
    for (; i + 16 <= width; i += 16)
    {
        // Two groups of eight 16-bit prefix sums, one per 128-bit lane.
        __m256i v = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
        v = _mm256_add_epi16(v, _mm256_slli_si256(v, 2));
        v = _mm256_add_epi16(v, _mm256_slli_si256(v, 4));
        v = _mm256_add_epi16(v, _mm256_slli_si256(v, 8));
        const __m256i first = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(v));
        const __m256i second = _mm256_cvtepu16_epi32(_mm256_extracti128_si256(v, 1));
        // The group totals are spread off the running chain, which takes one add per 16 pixels.
        const __m256i firstTotal = _mm256_permutevar8x32_epi32(first, lastLane);
        const __m256i secondTotal = _mm256_permutevar8x32_epi32(second, lastLane);
        const __m256i low = _mm256_add_epi32(first, carry);
        const __m256i high = _mm256_add_epi32(_mm256_add_epi32(second, firstTotal), carry);
        carry = _mm256_add_epi32(carry, _mm256_add_epi32(firstTotal, secondTotal));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_add_epi32(low, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(above + i))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8),
                            _mm256_add_epi32(high, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(above + i + 8))));
    }
    rowSum = _mm256_cvtsi256_si32(carry);
    return i;
}

} // namespace ZEDI::Kit
