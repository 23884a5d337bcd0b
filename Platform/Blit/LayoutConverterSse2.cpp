#include "Platform/Blit/LayoutConverterForms.h"

#include <emmintrin.h>

namespace Blit
{
// The division by 255 is a multiply-high by 0x8081 and a shift by 7 (exact
// below 65536).
template<int Channels>
int NarrowWholeBytesTo16Sse2(const uint8_t* sourceRow, int count, const NarrowedChannel* channels,
                             uint32_t constantBits, uint8_t* destinationRow)
{
    const __m128i byteMask = _mm_set1_epi16(0xFF);
    const __m128i half = _mm_set1_epi16(127);
    const __m128i reciprocal = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i constant = _mm_set1_epi16(static_cast<short>(constantBits));
    __m128i maximumLanes[Channels];
    __m128i shiftCounts[Channels];
    for (int i = 0; i < Channels; ++i)
    {
        maximumLanes[i] = _mm_set1_epi16(static_cast<short>(channels[i].maximum));
        shiftCounts[i] = _mm_cvtsi32_si128(channels[i].shift);
    }
    int x = 0;
    for (; x + 8 <= count; x += 8)
    {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sourceRow + 4 * x));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sourceRow + 4 * x + 16));
        // Bytes 0 and 1, and 2 and 3, of the eight pixels as 16-bit lanes.
        const __m128i firstPair =
            _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16), _mm_srai_epi32(_mm_slli_epi32(high, 16), 16));
        const __m128i secondPair = _mm_packs_epi32(_mm_srai_epi32(low, 16), _mm_srai_epi32(high, 16));
        const __m128i bytes[4] = {_mm_and_si128(firstPair, byteMask), _mm_srli_epi16(firstPair, 8),
                                  _mm_and_si128(secondPair, byteMask), _mm_srli_epi16(secondPair, 8)};
        __m128i words = constant;
        for (int i = 0; i < Channels; ++i)
        {
            const __m128i scaled = _mm_add_epi16(_mm_mullo_epi16(bytes[channels[i].sourceByte], maximumLanes[i]), half);
            const __m128i narrowed = _mm_srli_epi16(_mm_mulhi_epu16(scaled, reciprocal), 7);
            words = _mm_or_si128(words, _mm_sll_epi16(narrowed, shiftCounts[i]));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destinationRow + 2 * x), words);
    }
    return x;
}

template int NarrowWholeBytesTo16Sse2<1>(const uint8_t*, int, const NarrowedChannel*, uint32_t, uint8_t*);
template int NarrowWholeBytesTo16Sse2<2>(const uint8_t*, int, const NarrowedChannel*, uint32_t, uint8_t*);
template int NarrowWholeBytesTo16Sse2<3>(const uint8_t*, int, const NarrowedChannel*, uint32_t, uint8_t*);
template int NarrowWholeBytesTo16Sse2<4>(const uint8_t*, int, const NarrowedChannel*, uint32_t, uint8_t*);
}
