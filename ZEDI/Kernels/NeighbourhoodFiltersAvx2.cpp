#include "ZEDI/Kernels/NeighbourhoodFilterForms.h"

#include "ZEDI/Kernels/NeighbourhoodFilterSimd.h"

#include <immintrin.h>

namespace ZEDI::Kit
{

namespace
{

struct Avx2Ops
{
    using Vec = __m256i;
    static constexpr int32_t kWidth = 16;
    static Vec Load(const int16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(int16_t* p, Vec v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static Vec LoadBytes(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void StoreBytes(uint8_t* p, Vec v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static Vec UnpackLo8(Vec a, Vec b) { return _mm256_unpacklo_epi8(a, b); }
    static Vec UnpackHi8(Vec a, Vec b) { return _mm256_unpackhi_epi8(a, b); }
    static Vec Packus16(Vec a, Vec b) { return _mm256_packus_epi16(a, b); }
    static Vec Zero() { return _mm256_setzero_si256(); }
    static Vec Set1Epi32(int32_t v) { return _mm256_set1_epi32(v); }
    static Vec MulAdd16(Vec a, Vec b) { return _mm256_madd_epi16(a, b); }
    static Vec Add32(Vec a, Vec b) { return _mm256_add_epi32(a, b); }
    static Vec Srai32(Vec a, int n) { return _mm256_srai_epi32(a, n); }
    static Vec Slli32(Vec a, int n) { return _mm256_slli_epi32(a, n); }
    static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
    static Vec Packs32(Vec a, Vec b) { return _mm256_packs_epi32(a, b); }
    static __m128i Half(Vec v, int32_t h) { return h == 0 ? _mm256_castsi256_si128(v) : _mm256_extracti128_si256(v, 1); }
    static Vec Set1Epi16(int16_t v) { return _mm256_set1_epi16(v); }
    static Vec Add16(Vec a, Vec b) { return _mm256_add_epi16(a, b); }
    static Vec Max16(Vec a, Vec b) { return _mm256_max_epi16(a, b); }
    static Vec Sub16(Vec a, Vec b) { return _mm256_sub_epi16(a, b); }
    static Vec MulLo16(Vec a, Vec b) { return _mm256_mullo_epi16(a, b); }
    static Vec CmpGt16(Vec a, Vec b) { return _mm256_cmpgt_epi16(a, b); }
    static Vec AndNot(Vec a, Vec b) { return _mm256_andnot_si256(a, b); }
    static bool AllSet(Vec a) { return _mm256_testc_si256(a, _mm256_set1_epi32(-1)) != 0; }
    static bool AllZero(Vec a) { return _mm256_testz_si256(a, a) != 0; }
    static Vec Xor(Vec a, Vec b) { return _mm256_xor_si256(a, b); }
    static Vec Packs16(Vec a, Vec b) { return _mm256_packs_epi16(a, b); }
    static Vec MaxU8(Vec a, Vec b) { return _mm256_max_epu8(a, b); }
    static Vec MinU8(Vec a, Vec b) { return _mm256_min_epu8(a, b); }
};

} // namespace

int32_t SeparableFlatPassAvx2(const SeparableTapPairs& taps, const int16_t* in, int32_t begin, int32_t end,
                              int16_t* out)
{
    return WithSeparablePairCount(taps.count, [&](auto pairs) {
        return SeparableFlatPass<Avx2Ops, pairs>(taps, in, begin, end, out);
    });
}

int32_t SeparableTransposedColumnsAvx2(const SeparableTapPairs& taps, const int16_t* transposed, int32_t width,
                                       int32_t height, int32_t column, int32_t rowBegin, int32_t rowEnd, int16_t* dst)
{
    return WithSeparablePairCount(taps.count, [&](auto pairs) {
        return SeparableTransposedColumns<Avx2Ops, pairs>(taps, transposed, width, height, column, rowBegin, rowEnd,
                                                            dst);
    });
}

int32_t Convolve3x3RowAvx2(const int32_t* kernel, const uint8_t* const (&rows)[3], int32_t width, int32_t begin,
                           uint8_t* out)
{
    return Convolve3x3Row<Avx2Ops>(kernel, rows, width, begin, out);
}

int32_t PickLinesAvx2(const uint8_t* first, size_t spacing, int32_t count, int32_t width, bool maximum, uint8_t* out)
{
    return PickLinesEither<Avx2Ops>(first, spacing, count, width, maximum, out);
}

size_t MarkDarkerThanReferenceAvx2(const uint8_t* grey, const uint8_t* reference, size_t count, int32_t offset,
                                   int32_t shareSixths, uint8_t* out, uint8_t* halfDarkBlocks)
{
    return MarkDarkerThanReference<Avx2Ops>(grey, reference, count, offset, shareSixths, out, halfDarkBlocks);
}

void MarkDarkPairsOfStepAvx2(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i, int32_t offset,
                             int32_t shareSixths, uint8_t* out)
{
    MarkDarkPairsOfStep<Avx2Ops>(grey, reference, stride, i, offset, shareSixths, out);
}

int32_t JoinDiagonalStepsRowAvx2(const uint8_t* above, uint8_t* here, int32_t width, int32_t begin)
{
    return JoinDiagonalStepsRow<Avx2Ops>(above, here, width, begin);
}

void MarkLinesBesideNarrowBandsOfStepAvx2(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i,
                                          int32_t offset, int32_t shareSixths, uint8_t* out)
{
    MarkLinesBesideNarrowBandsOfStep<Avx2Ops>(grey, reference, stride, i, offset, shareSixths, out);
}

} // namespace ZEDI::Kit
