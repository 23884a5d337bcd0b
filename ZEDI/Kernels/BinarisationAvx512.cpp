// Compiled with -mavx512f -mavx512bw -mavx512vl; called only when the processor reports all three.
#include "ZEDI/Kernels/BinarisationForms.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

template <bool Entering, bool Leaving>
int32_t SlideSums(uint16_t* sums, const uint8_t* entering, const uint8_t* leaving, int32_t count, uint16_t* prefix)
{
    const auto widened = [](const uint8_t* row) {
        return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row)));
    };
    // Word 7 of the 128-bit lane one and two below each word's own, and the
    // last word, spread over the words that take them.
    const __m512i lastOfLaneBelow = _mm512_set_epi16(23, 23, 23, 23, 23, 23, 23, 23, 15, 15, 15, 15, 15, 15, 15, 15,
                                                     7, 7, 7, 7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i lastOfTwoLanesBelow = _mm512_set_epi16(15, 15, 15, 15, 15, 15, 15, 15, 7, 7, 7, 7, 7, 7, 7, 7, 0,
                                                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i lastWord = _mm512_set1_epi16(31);
    constexpr __mmask32 kAboveFirstLane = 0xFFFFFF00u;
    constexpr __mmask32 kAboveSecondLane = 0xFFFF0000u;
    __m512i carry = _mm512_set1_epi16(static_cast<int16_t>(prefix[0]));
    int32_t i = 0;
    for (; i + 32 <= count; i += 32)
    {
        __m512i v = _mm512_loadu_si512(sums + i);
        if constexpr (Entering)
            v = _mm512_add_epi16(v, widened(entering + i));
        if constexpr (Leaving)
            v = _mm512_sub_epi16(v, widened(leaving + i));
        _mm512_storeu_si512(sums + i, v);
        // Sums within each lane, then each lane's total carried to those
        // above it: the lane below's, then that of the lane below it, which
        // by then holds the one below that.
        v = _mm512_add_epi16(v, _mm512_bslli_epi128(v, 2));
        v = _mm512_add_epi16(v, _mm512_bslli_epi128(v, 4));
        v = _mm512_add_epi16(v, _mm512_bslli_epi128(v, 8));
        v = _mm512_add_epi16(v, _mm512_maskz_permutexvar_epi16(kAboveFirstLane, lastOfLaneBelow, v));
        v = _mm512_add_epi16(v, _mm512_maskz_permutexvar_epi16(kAboveSecondLane, lastOfTwoLanesBelow, v));
        _mm512_storeu_si512(prefix + i + 1, _mm512_add_epi16(v, carry));
        // As in the AVX2 form, the vector's total joins the carry apart.
        carry = _mm512_add_epi16(carry, _mm512_permutexvar_epi16(lastWord, v));
    }
    return i;
}

} // namespace

int32_t SlideSumsAvx512(uint16_t* sums, const uint8_t* entering, const uint8_t* leaving, int32_t count,
                        uint16_t* prefix)
{
    if (entering != nullptr)
        return leaving != nullptr ? SlideSums<true, true>(sums, entering, leaving, count, prefix)
                                  : SlideSums<true, false>(sums, entering, leaving, count, prefix);
    return leaving != nullptr ? SlideSums<false, true>(sums, entering, leaving, count, prefix)
                              : SlideSums<false, false>(sums, entering, leaving, count, prefix);
}

} // namespace ZEDI::Kit
