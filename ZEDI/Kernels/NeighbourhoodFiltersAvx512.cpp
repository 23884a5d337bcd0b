// Compiled with -mavx512f -mavx512bw -mavx512vl; called only when the processor reports all three.
#include "ZEDI/Kernels/NeighbourhoodFilterForms.h"

#include "ZEDI/Kernels/NeighbourhoodFilterSimd.h"

#include <algorithm>
#include <immintrin.h>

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

} // namespace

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
