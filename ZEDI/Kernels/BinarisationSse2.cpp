#include "ZEDI/Kernels/BinarisationForms.h"

#include <algorithm>
#include <emmintrin.h>

namespace ZEDI::Kit
{

namespace
{

// 0xFFFF in the lanes where pixel <= threshold as unsigned 16-bit numbers;
// thresholds saturated to 16 bits keep their order against 0..255, and a
// negative one reads as 32768 or more.
__m128i NotAbove(__m128i pixels, __m128i thresholds)
{
    return _mm_cmpeq_epi16(_mm_subs_epu16(pixels, thresholds), _mm_setzero_si128());
}

} // namespace

int32_t BinariseRampSse2(const uint8_t* grey, uint8_t* binary, uint8_t* thresholds, int32_t count, int32_t start,
                         int32_t step)
{
    const uint32_t s = static_cast<uint32_t>(step);
    __m128i low = _mm_setr_epi32(int32_t(uint32_t(start)), int32_t(uint32_t(start) + s),
                                 int32_t(uint32_t(start) + 2 * s), int32_t(uint32_t(start) + 3 * s));
    __m128i high = _mm_add_epi32(low, _mm_set1_epi32(int32_t(4 * s)));
    const __m128i advance = _mm_set1_epi32(int32_t(8 * s));
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    const __m128i ones = _mm_set1_epi32(-1);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m128i t0 = _mm_srai_epi32(low, 16);
        const __m128i t1 = _mm_srai_epi32(high, 16);
        const __m128i pixels = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(grey + i)),
                                                 _mm_setzero_si128());
        const __m128i dark = NotAbove(pixels, _mm_packs_epi32(t0, t1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(binary + i), _mm_xor_si128(_mm_packs_epi16(dark, dark), ones));
        const __m128i bytes = _mm_packs_epi32(_mm_and_si128(t0, lowByte), _mm_and_si128(t1, lowByte));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(thresholds + i), _mm_packus_epi16(bytes, bytes));
        low = _mm_add_epi32(low, advance);
        high = _mm_add_epi32(high, advance);
    }
    return i;
}

int32_t BinariseWindowRowSse2(const WindowRow& row, int32_t begin, int32_t end)
{
    const __m128i offset = _mm_set1_epi16(int16_t(row.offset));
    const __m128i count = _mm_set1_epi16(int16_t(row.count));
    int32_t x = begin;
    for (; x + 8 <= end; x += 8)
    {
        const __m128i sum =
            _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.prefixSums + x + row.radius + 1)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.prefixSums + x - row.radius)));
        const __m128i grey = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.grey + x)),
                                               _mm_setzero_si128());
        const __m128i bright = NotAbove(sum, _mm_mullo_epi16(_mm_add_epi16(grey, offset), count));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(row.out + x), _mm_packs_epi16(bright, bright));
    }
    return x;
}

void BinariseWindowEdgeSse2(const WindowRow& row, int32_t width, int32_t rows, bool fromStart, int32_t x)
{
    const __m128i lanes = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    const __m128i offset = _mm_set1_epi16(int16_t(row.offset));
    // From the start each window spans 0 to x + i + radius; towards the end,
    // x + i - radius to width - 1.
    const auto load = [&](int32_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.prefixSums + at));
    };
    const auto broadcast = [&](int32_t at) { return _mm_set1_epi16(static_cast<int16_t>(row.prefixSums[at])); };
    const __m128i ends = fromStart ? load(x + row.radius + 1) : broadcast(width);
    const __m128i starts = fromStart ? broadcast(0) : load(x - row.radius);
    const __m128i columns = fromStart ? _mm_add_epi16(_mm_set1_epi16(int16_t(x + row.radius + 1)), lanes)
                                      : _mm_sub_epi16(_mm_set1_epi16(int16_t(width - x + row.radius)), lanes);
    const __m128i count = _mm_mullo_epi16(columns, _mm_set1_epi16(int16_t(rows)));
    const __m128i grey =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.grey + x)), _mm_setzero_si128());
    const __m128i bright = NotAbove(_mm_sub_epi16(ends, starts), _mm_mullo_epi16(_mm_add_epi16(grey, offset), count));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(row.out + x), _mm_packs_epi16(bright, bright));
}

int32_t PrefixSumsSse2(const uint16_t* values, int32_t count, uint16_t* prefix)
{
    __m128i carry = _mm_set1_epi16(static_cast<int16_t>(prefix[0]));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i));
        v = _mm_add_epi16(v, _mm_slli_si128(v, 2));
        v = _mm_add_epi16(v, _mm_slli_si128(v, 4));
        v = _mm_add_epi16(v, _mm_slli_si128(v, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(prefix + i + 1), _mm_add_epi16(v, carry));
        const __m128i last = _mm_shufflehi_epi16(v, 0xFF);
        carry = _mm_add_epi16(carry, _mm_unpackhi_epi64(last, last));
    }
    return i;
}

int32_t KeepDarkBelowLevelsSse2(const uint8_t* grey, const uint8_t* verdicts, int32_t count, int32_t rows,
                                size_t stride, const int32_t* levels, int32_t run, int32_t begin, uint8_t* out)
{
    const __m128i ones = _mm_set1_epi32(-1);
    int32_t x = begin;
    for (int32_t block = begin / run; x < count; ++block)
    {
        const int32_t level = levels[block];
        const int32_t end = std::min(count, (block + 1) * run);
        // Every pixel lies below a level above 255.
        const __m128i bound = _mm_set1_epi8(static_cast<char>(std::clamp(level, 0, 255)));
        const __m128i everyPixel = level > 255 ? ones : _mm_setzero_si128();
        for (; x + 16 <= end; x += 16)
        {
            for (int32_t r = 0; r < rows; ++r)
            {
                const size_t at = size_t(r) * stride + size_t(x);
                const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + at));
                const __m128i notBelow = _mm_cmpeq_epi8(_mm_subs_epu8(bound, g), _mm_setzero_si128());
                const __m128i below = _mm_or_si128(_mm_andnot_si128(notBelow, ones), everyPixel);
                const __m128i dark = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(verdicts + at)),
                                                    _mm_setzero_si128());
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_xor_si128(_mm_and_si128(below, dark), ones));
            }
        }
        if (x < end)
            return x;
    }
    return x;
}

} // namespace ZEDI::Kit
