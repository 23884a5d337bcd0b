// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/BinarisationForms.h"

#include <algorithm>
#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

// As the SSE2 form's: 0xFFFF where pixel <= threshold, unsigned 16-bit.
__m256i NotAbove(__m256i pixels, __m256i thresholds)
{
    return _mm256_cmpeq_epi16(_mm256_subs_epu16(pixels, thresholds), _mm256_setzero_si256());
}

// 16 words to 16 bytes in order, each saturated to a signed byte.
__m128i NarrowSigned(__m256i words)
{
    return _mm_packs_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
}

// The ramp of the even pixels of 16 in the 32-bit lanes of one register and
// that of the odd ones in another: a threshold, the sum shifted down by 16,
// always fits 16 bits, so the high halves of the even lanes shifted down,
// with the high halves of the odd lanes blended in between, are the 16
// thresholds in order, with no pack across lanes; the two outputs share one.
inline int32_t RampRow(const uint8_t* source, uint8_t* binary, uint8_t* thresholds, int32_t count, int32_t start,
                       int32_t step)
{
    const __m256i evenLanes = _mm256_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14);
    const __m256i steps = _mm256_set1_epi32(step);
    __m256i even = _mm256_add_epi32(_mm256_set1_epi32(start), _mm256_mullo_epi32(evenLanes, steps));
    const __m256i advance = _mm256_slli_epi32(steps, 4);
    const __m256i lowByte = _mm256_set1_epi16(0xFF);
    int32_t i = 0;
    for (; i + 16 <= count; i += 16)
    {
        const __m256i odd = _mm256_add_epi32(even, steps);
        const __m256i levels = _mm256_blend_epi16(_mm256_srli_epi32(even, 16), odd, 0xAA);
        const __m256i grey = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)));
        const __m256i bright = _mm256_andnot_si256(NotAbove(grey, levels), lowByte);
        // One pack gives thresholds 0-7, binary 0-7, thresholds 8-15 and
        // binary 8-15; the permutation puts each output's halves together.
        const __m256i bytes =
            _mm256_permute4x64_epi64(_mm256_packus_epi16(_mm256_and_si256(levels, lowByte), bright), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(thresholds + i), _mm256_castsi256_si128(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(binary + i), _mm256_extracti128_si256(bytes, 1));
        even = _mm256_add_epi32(even, advance);
    }
    // A last 8 pixels from the low halves, so that cells of a multiple of 8
    // pixels leave nothing to the narrower forms.
    if (i + 8 <= count)
    {
        const __m128i evenLow = _mm256_castsi256_si128(even);
        const __m128i oddLow = _mm_add_epi32(evenLow, _mm256_castsi256_si128(steps));
        const __m128i levels = _mm_blend_epi16(_mm_srli_epi32(evenLow, 16), oddLow, 0xAA);
        const __m128i grey = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + i)));
        const __m128i lowBytes = _mm256_castsi256_si128(lowByte);
        const __m128i dark = _mm_cmpeq_epi16(_mm_subs_epu16(grey, levels), _mm_setzero_si128());
        const __m128i bytes = _mm_packus_epi16(_mm_and_si128(levels, lowBytes), _mm_andnot_si128(dark, lowBytes));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(thresholds + i), bytes);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(binary + i), _mm_unpackhi_epi64(bytes, bytes));
        i += 8;
    }
    return i;
}

} // namespace

int32_t BinariseRampAvx2(const uint8_t* grey, uint8_t* binary, uint8_t* thresholds, int32_t count, int32_t start,
                         int32_t step)
{
    return RampRow(grey, binary, thresholds, count, start, step);
}

int32_t BinariseRampRowsAvx2(const RampRows& cell)
{
    int32_t done = cell.count;
    for (int32_t r = 0; r < cell.rows; ++r)
    {
        const Ramp ramp = RampOfRow(cell, r);
        const size_t at = size_t(r) * cell.stride;
        done = RampRow(cell.grey + at, cell.binary + at, cell.thresholds + at, cell.count, ramp.start, ramp.step);
    }
    return done;
}

// The ramps of eight cells of a band for each row at once: left and right
// advanced by their steps down the cell in 32 bits, and the step of each row
// from their difference times the reciprocal, as RampOfRow takes them; the
// products in 64 bits from the even lanes and from the odd ones, whose low 32
// bits after the shift by 16 are the steps.
void BinariseRampBandAvx2(const RampRows* cells, int32_t count)
{
    const int32_t rows = count > 0 ? cells[0].rows : 0;
    constexpr int32_t kGroup = 8;
    for (int32_t c0 = 0; c0 < count; c0 += kGroup)
    {
        const int32_t n = std::min(kGroup, count - c0);
        const RampRows* group = cells + c0;
        alignas(32) int32_t lanes[5][kGroup] = {};
        bool narrowReciprocals = true;
        for (int32_t c = 0; c < n; ++c)
        {
            lanes[0][c] = group[c].left;
            lanes[1][c] = group[c].dLeft;
            lanes[2][c] = group[c].right;
            lanes[3][c] = group[c].dRight;
            lanes[4][c] = int32_t(group[c].reciprocal);
            narrowReciprocals = narrowReciprocals && group[c].reciprocal == lanes[4][c];
        }
        const auto lane = [&](int32_t k) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes[k])); };
        __m256i left = lane(0);
        const __m256i dLeft = lane(1);
        __m256i right = lane(2);
        const __m256i dRight = lane(3);
        const __m256i reciprocal = lane(4);
        const __m256i reciprocalOdd = _mm256_srli_epi64(reciprocal, 32);
        alignas(32) int32_t starts[kGroup];
        alignas(32) int32_t steps[kGroup];
        for (int32_t r = 0; r < rows; ++r)
        {
            if (narrowReciprocals)
            {
                const __m256i difference = _mm256_sub_epi32(right, left);
                const __m256i even = _mm256_srli_epi64(_mm256_mul_epi32(difference, reciprocal), 16);
                const __m256i odd =
                    _mm256_slli_epi64(_mm256_mul_epi32(_mm256_srli_epi64(difference, 32), reciprocalOdd), 16);
                _mm256_store_si256(reinterpret_cast<__m256i*>(starts), left);
                _mm256_store_si256(reinterpret_cast<__m256i*>(steps), _mm256_blend_epi32(even, odd, 0xAA));
                left = _mm256_add_epi32(left, dLeft);
                right = _mm256_add_epi32(right, dRight);
            }
            else
            {
                for (int32_t c = 0; c < n; ++c)
                {
                    const Ramp ramp = RampOfRow(group[c], r);
                    starts[c] = ramp.start;
                    steps[c] = ramp.step;
                }
            }
            for (int32_t c = 0; c < n; ++c)
            {
                const RampRows& cell = group[c];
                const size_t at = size_t(r) * cell.stride;
                RampRow(cell.grey + at, cell.binary + at, cell.thresholds + at, cell.count, starts[c], steps[c]);
            }
        }
    }
}

int32_t BinariseWindowRowAvx2(const WindowRow& row, int32_t begin, int32_t end)
{
    const __m256i offset = _mm256_set1_epi16(int16_t(row.offset));
    const __m256i count = _mm256_set1_epi16(int16_t(row.count));
    // The row's pointers held apart from it: the verdicts, bytes, could
    // alias it, and each store would have them read again.
    const uint16_t* const prefixSums = row.prefixSums;
    const int32_t radius = row.radius;
    const uint8_t* const grey = row.grey;
    uint8_t* const out = row.out;
    int32_t x = begin;
    for (; x + 16 <= end; x += 16)
    {
        const __m256i sum =
            _mm256_sub_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(prefixSums + x + radius + 1)),
                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(prefixSums + x - radius)));
        const __m256i pixels = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + x)));
        const __m256i bright = NotAbove(sum, _mm256_mullo_epi16(_mm256_add_epi16(pixels, offset), count));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), NarrowSigned(bright));
    }
    return x;
}

namespace
{

template <bool Entering, bool Leaving>
int32_t SlideSums(uint16_t* sums, const uint8_t* entering, const uint8_t* leaving, int32_t count, uint16_t* prefix)
{
    // Byte pairs that spread word 7 of each 128-bit half over it, and word 3
    // of each 64-bit quarter.
    const __m256i wordSeven = _mm256_set1_epi16(0x0F0E);
    const __m256i wordThree = _mm256_set1_epi16(0x0706);
    const auto widened = [](const uint8_t* row) {
        return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)));
    };
    __m256i carry = _mm256_set1_epi16(static_cast<int16_t>(prefix[0]));
    int32_t i = 0;
    for (; i + 16 <= count; i += 16)
    {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + i));
        if constexpr (Entering)
            v = _mm256_add_epi16(v, widened(entering + i));
        if constexpr (Leaving)
            v = _mm256_sub_epi16(v, widened(leaving + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + i), v);
        // Sums within each half, then the low half's total added to the high half.
        v = _mm256_add_epi16(v, _mm256_slli_si256(v, 2));
        v = _mm256_add_epi16(v, _mm256_slli_si256(v, 4));
        v = _mm256_add_epi16(v, _mm256_slli_si256(v, 8));
        const __m256i lowTotal = _mm256_shuffle_epi8(_mm256_permute2x128_si256(v, v, 0x08), wordSeven);
        v = _mm256_add_epi16(v, lowTotal);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(prefix + i + 1), _mm256_add_epi16(v, carry));
        // The vector's own total joins the carry apart from the stored sums,
        // so that one addition a step is all that waits on the step before.
        carry = _mm256_add_epi16(carry, _mm256_shuffle_epi8(_mm256_permute4x64_epi64(v, 0xFF), wordThree));
    }
    return i;
}

} // namespace

int32_t SlideSumsAvx2(uint16_t* sums, const uint8_t* entering, const uint8_t* leaving, int32_t count, uint16_t* prefix)
{
    if (entering != nullptr)
        return leaving != nullptr ? SlideSums<true, true>(sums, entering, leaving, count, prefix)
                                  : SlideSums<true, false>(sums, entering, leaving, count, prefix);
    return leaving != nullptr ? SlideSums<false, true>(sums, entering, leaving, count, prefix)
                              : SlideSums<false, false>(sums, entering, leaving, count, prefix);
}

int32_t KeepDarkBelowLevelsAvx2(const uint8_t* grey, const uint8_t* verdicts, int32_t count, int32_t rows,
                                size_t stride, const int32_t* levels, int32_t run, int32_t begin, uint8_t* out)
{
    // Each half of a step lies within one run, the runs being whole halves.
    const __m256i ones = _mm256_set1_epi32(-1);
    const __m256i zero = _mm256_setzero_si256();
    int32_t block = begin / run;
    int32_t inRun = 0;
    const auto nextLevel = [&] {
        const int32_t level = levels[block];
        inRun += 16;
        if (inRun == run)
        {
            ++block;
            inRun = 0;
        }
        return level;
    };
    // Every pixel lies below a level above 255.
    const auto bound = [](int32_t level) { return _mm_set1_epi8(static_cast<char>(std::clamp(level, 0, 255))); };
    const auto every = [](int32_t level) { return _mm_set1_epi32(level > 255 ? -1 : 0); };
    // The steps' bounds are made for a stretch of the row at a time, then
    // taken row after row along it: down the columns of a band each step's
    // rows lay a cache line or more apart.
    constexpr int32_t kStretch = 32;
    __m256i bounds[kStretch];
    __m256i everyPixel[kStretch];
    int32_t x = begin;
    while (x + 32 <= count)
    {
        const int32_t steps = std::min(kStretch, (count - x) / 32);
        for (int32_t k = 0; k < steps; ++k)
        {
            const int32_t first = nextLevel();
            const int32_t second = nextLevel();
            bounds[k] = _mm256_inserti128_si256(_mm256_castsi128_si256(bound(first)), bound(second), 1);
            everyPixel[k] = _mm256_inserti128_si256(_mm256_castsi128_si256(every(first)), every(second), 1);
        }
        for (int32_t r = 0; r < rows; ++r)
        {
            const size_t row = size_t(r) * stride + size_t(x);
            for (int32_t k = 0; k < steps; ++k)
            {
                const size_t at = row + 32 * size_t(k);
                const __m256i g = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(grey + at));
                const __m256i notBelow = _mm256_cmpeq_epi8(_mm256_subs_epu8(bounds[k], g), zero);
                const __m256i below = _mm256_or_si256(_mm256_andnot_si256(notBelow, ones), everyPixel[k]);
                const __m256i dark =
                    _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(verdicts + at)), zero);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at),
                                    _mm256_xor_si256(_mm256_and_si256(below, dark), ones));
            }
        }
        x += 32 * steps;
    }
    return x;
}

} // namespace ZEDI::Kit
