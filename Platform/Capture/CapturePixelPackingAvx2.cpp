// Compiled with -mavx2; called only when the processor reports AVX2.
#include "Platform/Capture/CapturePixelPackingForms.h"

#include <immintrin.h>

#include <cstddef>

namespace Capture
{
namespace
{
__m256i Load(const uint8_t* bytes)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

// The same shuffle in both 128-bit lanes, each holding four BGRA pixels.
__m256i LaneShuffle(__m256i pixels, const int8_t (&order)[16])
{
    const __m128i lane = _mm_loadu_si128(reinterpret_cast<const __m128i*>(order));
    return _mm256_shuffle_epi8(pixels, _mm256_broadcastsi128_si256(lane));
}

// The 16-bit packs below work within 128-bit lanes and leave groups of four
// pixels in the order 0, 2, 4, 6, 1, 3, 5, 7; this puts them back.
__m256i InGroupOrder(__m256i packed)
{
    return _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

// Luma sums of eight pixels in two halves per pixel: green copied over alpha,
// then one multiply-add of the bytes by 25 b + 67 g and 66 r + 62 g. Each half
// is at most 128 x 255, within the signed 16 bits the multiply-add saturates at.
__m256i LumaHalves(__m256i pixels)
{
    static constexpr int8_t kGreenOverAlpha[16] = {0, 1, 2, 1, 4, 5, 6, 5, 8, 9, 10, 9, 12, 13, 14, 13};
    return _mm256_maddubs_epi16(LaneShuffle(pixels, kGreenOverAlpha), _mm256_set1_epi32(25 | 67 << 8 | 66 << 16 | 62 << 24));
}

// Sixteen lumas: the halves added (below 2^16, so the wrap-around of the
// 16-bit sums is harmless), ((sum + 128) >> 8) + 16 as one shift.
__m256i Lumas(__m256i first, __m256i second)
{
    const __m256i sums = _mm256_hadd_epi16(LumaHalves(first), LumaHalves(second));
    return _mm256_srli_epi16(_mm256_add_epi16(sums, _mm256_set1_epi16(128 + (16 << 8))), 8);
}

[[gnu::always_inline]] inline void StoreLumas(const uint8_t* bgra, uint8_t* luma)
{
    const __m256i low = Lumas(Load(bgra), Load(bgra + 32));
    const __m256i high = Lumas(Load(bgra + 64), Load(bgra + 96));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(luma), InGroupOrder(_mm256_packus_epi16(low, high)));
}

// Rounded means (sum + 2) >> 2 of the channels of four 2 x 2 blocks, as
// 16-bit lanes b, g, r, a per block. The multiply-rounding by 2^13 is that
// shift exactly.
__m256i BlockMeans(const uint8_t* top, const uint8_t* bottom)
{
    static constexpr int8_t kNeighbours[16] = {0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15};
    const __m256i ones = _mm256_set1_epi8(1);
    const __m256i sums = _mm256_add_epi16(_mm256_maddubs_epi16(LaneShuffle(Load(top), kNeighbours), ones),
                                          _mm256_maddubs_epi16(LaneShuffle(Load(bottom), kNeighbours), ones));
    return _mm256_mulhrs_epi16(sums, _mm256_set1_epi16(1 << 13));
}

// Cb and Cr of eight blocks whose means are bytes b, g, r, a: each weighted
// sum in two halves (within 16 bits), the halves added, then
// ((sum + 128) >> 8) + 128 with the multiply-rounding by 2^7 as the shift.
__m256i ChromaPairs(__m256i means)
{
    const __m256i cb = _mm256_maddubs_epi16(means, _mm256_set1_epi32(112 | (-74 & 0xFF) << 8 | (-38 & 0xFF) << 16));
    const __m256i cr = _mm256_maddubs_epi16(means, _mm256_set1_epi32((-18 & 0xFF) | (-94 & 0xFF) << 8 | 112 << 16));
    const __m256i sums = _mm256_blend_epi16(_mm256_add_epi32(cb, _mm256_srli_epi32(cb, 16)),
                                            _mm256_add_epi32(cr, _mm256_slli_epi32(cr, 16)), 0xAA);
    return _mm256_add_epi16(_mm256_mulhrs_epi16(sums, _mm256_set1_epi16(1 << 7)), _mm256_set1_epi16(128));
}

[[gnu::always_inline]] inline void StorePairs(const uint8_t* top, const uint8_t* bottom, uint8_t* pairs)
{
    __m256i means[4];
    for (int i = 0; i < 4; ++i)
        means[i] = BlockMeans(top + 32 * i, bottom + 32 * i);
    const __m256i low = ChromaPairs(_mm256_packus_epi16(means[0], means[1]));
    const __m256i high = ChromaPairs(_mm256_packus_epi16(means[2], means[3]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pairs), InGroupOrder(_mm256_packus_epi16(low, high)));
}
} // namespace

int32_t PackRowPairAvx2(const RowPairPacking& rows, int32_t begin, int32_t end)
{
    int32_t x = begin;
    for (; x + 32 <= end; x += 32)
    {
        const uint8_t* top = rows.top + size_t(x) * 4;
        const uint8_t* bottom = rows.bottom + size_t(x) * 4;
        StoreLumas(top, rows.lumaTop + x);
        StoreLumas(bottom, rows.lumaBottom + x);
        StorePairs(top, bottom, rows.pairs + x);
    }
    return x;
}
} // namespace Capture
