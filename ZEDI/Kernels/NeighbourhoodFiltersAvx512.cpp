// Compiled with -mavx512f -mavx512bw -mavx512vl; called only when the processor reports all three.
#include "ZEDI/Kernels/NeighbourhoodFilterForms.h"

#include "ZEDI/Kernels/NeighbourhoodFilterSimd.h"

#include <algorithm>
#include <immintrin.h>
#include <utility>

namespace ZEDI::Kit
{

namespace
{

// The zero-masking form with every lane kept: g++ 12 warns about the
// undefined source of the plain and-not.
constexpr __mmask8 kEveryQuadLane = 0xFF;

// The members the line pick and the pairs' and lines' steps use. Comparisons
// give lanes of all ones or zeros, as the narrower forms' do.
struct Avx512Ops
{
    using Vec = __m512i;
    static constexpr int32_t kWidth = 32;
    static Vec LoadBytes(const uint8_t* p) { return _mm512_loadu_si512(p); }
    static void StoreBytes(uint8_t* p, Vec v) { _mm512_storeu_si512(p, v); }
    static Vec MaxU8(Vec a, Vec b) { return _mm512_max_epu8(a, b); }
    static Vec MinU8(Vec a, Vec b) { return _mm512_min_epu8(a, b); }
    static Vec Zero() { return _mm512_setzero_si512(); }
    static Vec Set1Epi16(int16_t v) { return _mm512_set1_epi16(v); }
    static Vec Set1Epi32(int32_t v) { return _mm512_set1_epi32(v); }
    static Vec UnpackLo8(Vec a, Vec b) { return _mm512_unpacklo_epi8(a, b); }
    static Vec UnpackHi8(Vec a, Vec b) { return _mm512_unpackhi_epi8(a, b); }
    static Vec Packs16(Vec a, Vec b) { return _mm512_packs_epi16(a, b); }
    static Vec Add16(Vec a, Vec b) { return _mm512_add_epi16(a, b); }
    static Vec Sub16(Vec a, Vec b) { return _mm512_sub_epi16(a, b); }
    static Vec Max16(Vec a, Vec b) { return _mm512_max_epi16(a, b); }
    static Vec MulLo16(Vec a, Vec b) { return _mm512_mullo_epi16(a, b); }
    static Vec CmpGt16(Vec a, Vec b) { return _mm512_movm_epi16(_mm512_cmpgt_epi16_mask(a, b)); }
    static Vec And(Vec a, Vec b) { return _mm512_and_si512(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm512_or_si512(a, b); }
    static Vec AndNot(Vec a, Vec b) { return _mm512_maskz_andnot_epi64(kEveryQuadLane, a, b); }
    static bool AllZero(Vec a) { return _mm512_test_epi64_mask(a, a) == 0; }
};

// Masks of the pixels of one half of a step whose depth below the reference
// is at least the offset and reaches the share (dark), or half the share but
// not the share (halfDark), in the 16-bit terms of the narrower forms.
struct HalfVerdicts
{
    __mmask32 dark;
    __mmask32 halfDark;
};

HalfVerdicts JudgeHalf(const uint8_t* grey, const uint8_t* reference, __m512i floor, __m512i share)
{
    const __m512i g = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(grey)));
    const __m512i r = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(reference)));
    const __m512i depth = _mm512_sub_epi16(r, g);
    const __mmask32 deep = _mm512_cmpgt_epi16_mask(depth, floor);
    const __m512i bound = _mm512_mullo_epi16(r, share);
    const __m512i sixfold = _mm512_mullo_epi16(depth, _mm512_set1_epi16(6));
    const __mmask32 shallow = _mm512_cmpgt_epi16_mask(bound, sixfold);
    const __mmask32 belowHalf = _mm512_cmpgt_epi16_mask(bound, _mm512_add_epi16(sixfold, sixfold));
    return {static_cast<__mmask32>(deep & ~shallow), static_cast<__mmask32>(deep & shallow & ~belowHalf)};
}

// The pick over the rows, then along the row within Radius of each pixel,
// the windows cut off at the row's ends. Each vector of the rows' pick is
// picked with its neighbours' pixels shifted in from the vectors before and
// after it, in registers: stored and loaded again a pixel or two apart, each
// load waited for the stores it straddled. Beyond the row's ends lie copies
// of its end pixels' picks, which cut the windows off as the ends do.
template <bool Maximum, int32_t Radius>
void PickSquareRow(const uint8_t* const* rows, int32_t count, int32_t width, uint8_t* out)
{
    const auto pick = [](__m512i a, __m512i b) { return Maximum ? _mm512_max_epu8(a, b) : _mm512_min_epu8(a, b); };
    const auto pickAt = [&](int32_t x) {
        uint8_t picked = rows[0][x];
        for (int32_t i = 1; i < count; ++i)
            picked = Maximum ? std::max(picked, rows[i][x]) : std::min(picked, rows[i][x]);
        return picked;
    };
    const int32_t vectors = (width + 63) / 64;
    const int32_t rest = width - 64 * (vectors - 1);
    const __mmask64 last = rest == 64 ? ~__mmask64(0) : (__mmask64(1) << rest) - 1;
    const __m512i beyondEnd = _mm512_set1_epi8(char(pickAt(width - 1)));
    const auto across = [&](int32_t j) {
        const size_t x = size_t(64 * j);
        const __mmask64 lanes = j + 1 < vectors ? ~__mmask64(0) : last;
        __m512i picked = _mm512_maskz_loadu_epi8(lanes, rows[0] + x);
        for (int32_t i = 1; i < count; ++i)
            picked = pick(picked, _mm512_maskz_loadu_epi8(lanes, rows[i] + x));
        return _mm512_mask_blend_epi8(lanes, beyondEnd, picked);
    };
    __m512i before = _mm512_set1_epi8(char(pickAt(0)));
    __m512i here = across(0);
    for (int32_t j = 0; j < vectors; ++j)
    {
        const __m512i after = j + 1 < vectors ? across(j + 1) : beyondEnd;
        // Each 128-bit lane beside the one before it and the one after it.
        const __m512i lanesBefore = _mm512_maskz_alignr_epi64(kEveryQuadLane, here, before, 6);
        const __m512i lanesAfter = _mm512_maskz_alignr_epi64(kEveryQuadLane, after, here, 2);
        __m512i picked = here;
        [&]<int32_t... Shift>(std::integer_sequence<int32_t, Shift...>) {
            ((picked = pick(pick(picked, _mm512_alignr_epi8(here, lanesBefore, 15 - Shift)),
                            _mm512_alignr_epi8(lanesAfter, here, Shift + 1))),
             ...);
        }(std::make_integer_sequence<int32_t, Radius>{});
        _mm512_mask_storeu_epi8(out + 64 * j, j + 1 < vectors ? ~__mmask64(0) : last, picked);
        before = here;
        here = after;
    }
}

} // namespace

void PickSquareRowAvx512(const uint8_t* const* rows, int32_t count, int32_t width, int32_t radius, bool maximum,
                         uint8_t* out)
{
    WithFixedCount<1, kMostSquareRowRadius, kMostSquareRowRadius>(radius, [&](auto fixed) {
        if (maximum)
            PickSquareRow<true, fixed>(rows, count, width, out);
        else
            PickSquareRow<false, fixed>(rows, count, width, out);
    });
}

int32_t PickLinesAvx512(const uint8_t* first, size_t spacing, int32_t count, int32_t width, bool maximum,
                        uint8_t* out)
{
    return PickLinesEither<Avx512Ops>(first, spacing, count, width, maximum, out);
}

// Each half of 32 pixels flags its own two blocks, as a step of the AVX2
// form does, so that every form flags the same blocks.
size_t MarkDarkerThanReferenceAvx512(const uint8_t* grey, const uint8_t* reference, size_t count, int32_t offset,
                                     int32_t shareSixths, uint8_t* out, uint8_t* halfDarkBlocks)
{
    constexpr size_t kStep = 64;
    constexpr size_t kHalf = kStep / 2;
    constexpr size_t kBlocksPerHalf = kHalf / kHalfDarkBlock;
    const __m512i floor = _mm512_set1_epi16(int16_t(std::clamp(offset - 1, -32768, 32767)));
    const __m512i share = _mm512_set1_epi16(int16_t(shareSixths));
    const __m512i white = _mm512_set1_epi8(-1);
    size_t i = 0;
    for (; i + kStep <= count; i += kStep)
    {
        const HalfVerdicts low = JudgeHalf(grey + i, reference + i, floor, share);
        const HalfVerdicts high = JudgeHalf(grey + i + kHalf, reference + i + kHalf, floor, share);
        const __mmask64 dark = _mm512_kunpackd(high.dark, low.dark);
        _mm512_storeu_si512(out + i, _mm512_maskz_mov_epi8(~dark, white));
        if (halfDarkBlocks != nullptr)
        {
            const HalfVerdicts* halves[] = {&low, &high};
            for (size_t h = 0; h < 2; ++h)
                for (size_t b = 0; b < kBlocksPerHalf; ++b)
                    halfDarkBlocks[(i + h * kHalf) / kHalfDarkBlock + b] = halves[h]->halfDark != 0 ? 255 : 0;
        }
    }
    return i;
}

void MarkDarkPairsOfStepAvx512(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i, int32_t offset,
                               int32_t shareSixths, uint8_t* out)
{
    MarkDarkPairsOfStep<Avx512Ops>(grey, reference, stride, i, offset, shareSixths, out);
}

void MarkLinesBesideNarrowBandsOfStepAvx512(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i,
                                            int32_t offset, int32_t shareSixths, uint8_t* out)
{
    MarkLinesBesideNarrowBandsOfStep<Avx512Ops>(grey, reference, stride, i, offset, shareSixths, out);
}

} // namespace ZEDI::Kit
