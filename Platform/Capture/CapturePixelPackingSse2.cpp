#include "Platform/Capture/CapturePixelPackingForms.h"

#include <emmintrin.h>

#include <cstddef>

namespace Capture
{
namespace
{
// Blue, green and red of eight BGRA pixels as 16-bit lanes.
struct Channels
{
    __m128i b, g, r;
};

Channels LoadChannels(const uint8_t* bgra)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgra));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgra + 16));
    const __m128i byte = _mm_set1_epi32(0xFF);
    const auto channel = [&](int shift) {
        return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low, shift), byte),
                               _mm_and_si128(_mm_srli_epi32(high, shift), byte));
    };
    return {channel(0), channel(8), channel(16)};
}

// The lumas of eight pixels; the sums stay below 2^16 and the results within
// 16 to 235, so 16-bit lanes and no clamping give the plain routine's values.
void StoreLumas(const Channels& c, uint8_t* luma)
{
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(c.r, _mm_set1_epi16(66)), _mm_mullo_epi16(c.g, _mm_set1_epi16(129)));
    sum = _mm_add_epi16(sum, _mm_mullo_epi16(c.b, _mm_set1_epi16(25)));
    sum = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8), _mm_set1_epi16(16));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(luma), _mm_packus_epi16(sum, sum));
}

// Rounded means of each 2 x 2 block of a channel, as four 32-bit lanes.
__m128i BlockMeans(__m128i top, __m128i bottom)
{
    const __m128i sums = _mm_madd_epi16(_mm_add_epi16(top, bottom), _mm_set1_epi16(1));
    return _mm_srai_epi32(_mm_add_epi32(sums, _mm_set1_epi32(2)), 2);
}

// (kr r + kg g + kb b + 128) >> 8, plus 128: within 16 to 240, no clamping.
__m128i ChromaOf(__m128i r, __m128i g, __m128i b, int kr, int kg, int kb)
{
    // The means are below 2^8 and the weights fit 16 bits: one multiply-add
    // of (r, g) pairs and one of (b, rounding) pairs.
    const __m128i rg = _mm_or_si128(r, _mm_slli_epi32(g, 16));
    const __m128i bOne = _mm_or_si128(b, _mm_slli_epi32(_mm_set1_epi32(1), 16));
    const __m128i sum = _mm_add_epi32(_mm_madd_epi16(rg, _mm_set1_epi32((kg << 16) | (kr & 0xFFFF))),
                                      _mm_madd_epi16(bOne, _mm_set1_epi32((128 << 16) | (kb & 0xFFFF))));
    return _mm_add_epi32(_mm_srai_epi32(sum, 8), _mm_set1_epi32(128));
}

// Four blocks of two rows: eight lumas of each row and four chroma pairs.
void ConvertEightColumns(const uint8_t* top, const uint8_t* bottom, uint8_t* lumaTop, uint8_t* lumaBottom,
                         uint8_t* pairs)
{
    const Channels upper = LoadChannels(top);
    const Channels lower = LoadChannels(bottom);
    StoreLumas(upper, lumaTop);
    StoreLumas(lower, lumaBottom);
    const __m128i r = BlockMeans(upper.r, lower.r);
    const __m128i g = BlockMeans(upper.g, lower.g);
    const __m128i b = BlockMeans(upper.b, lower.b);
    const __m128i cb = ChromaOf(r, g, b, -38, -74, 112);
    const __m128i cr = ChromaOf(r, g, b, 112, -94, -18);
    const __m128i interleaved = _mm_or_si128(cb, _mm_slli_epi32(cr, 16));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pairs), _mm_packus_epi16(interleaved, interleaved));
}
} // namespace

int32_t PackRowPairSse2(const RowPairPacking& rows, int32_t begin, int32_t end)
{
    int32_t x = begin;
    for (; x + 8 <= end; x += 8)
        ConvertEightColumns(rows.top + size_t(x) * 4, rows.bottom + size_t(x) * 4, rows.lumaTop + x,
                            rows.lumaBottom + x, rows.pairs + x);
    return x;
}
} // namespace Capture
