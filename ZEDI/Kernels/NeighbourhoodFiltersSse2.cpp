#include "ZEDI/Kernels/NeighbourhoodFilterForms.h"

#include "ZEDI/Kernels/NeighbourhoodFilterSimd.h"

#include <algorithm>
#include <cstddef>
#include <emmintrin.h>

namespace ZEDI::Kit
{

namespace
{

struct Sse2Ops
{
    using Vec = __m128i;
    static constexpr int32_t kWidth = 8;
    static Vec Load(const int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(int16_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static Vec LoadBytes(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void StoreBytes(uint8_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static Vec UnpackLo8(Vec a, Vec b) { return _mm_unpacklo_epi8(a, b); }
    static Vec UnpackHi8(Vec a, Vec b) { return _mm_unpackhi_epi8(a, b); }
    static Vec Packus16(Vec a, Vec b) { return _mm_packus_epi16(a, b); }
    static Vec Zero() { return _mm_setzero_si128(); }
    static Vec Set1Epi32(int32_t v) { return _mm_set1_epi32(v); }
    static Vec MulAdd16(Vec a, Vec b) { return _mm_madd_epi16(a, b); }
    static Vec Add32(Vec a, Vec b) { return _mm_add_epi32(a, b); }
    static Vec Srai32(Vec a, int n) { return _mm_srai_epi32(a, n); }
    static Vec Slli32(Vec a, int n) { return _mm_slli_epi32(a, n); }
    static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
    static Vec Packs32(Vec a, Vec b) { return _mm_packs_epi32(a, b); }
    static __m128i Half(Vec v, int32_t) { return v; }
    static Vec Set1Epi16(int16_t v) { return _mm_set1_epi16(v); }
    static Vec Add16(Vec a, Vec b) { return _mm_add_epi16(a, b); }
    static Vec Max16(Vec a, Vec b) { return _mm_max_epi16(a, b); }
    static Vec Sub16(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
    static Vec MulLo16(Vec a, Vec b) { return _mm_mullo_epi16(a, b); }
    static Vec CmpGt16(Vec a, Vec b) { return _mm_cmpgt_epi16(a, b); }
    static Vec AndNot(Vec a, Vec b) { return _mm_andnot_si128(a, b); }
    static bool AllSet(Vec a) { return _mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_set1_epi32(-1))) == 0xffff; }
    static bool AllZero(Vec a) { return _mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_setzero_si128())) == 0xffff; }
    static Vec Xor(Vec a, Vec b) { return _mm_xor_si128(a, b); }
    static Vec Packs16(Vec a, Vec b) { return _mm_packs_epi16(a, b); }
    static Vec MaxU8(Vec a, Vec b) { return _mm_max_epu8(a, b); }
    static Vec MinU8(Vec a, Vec b) { return _mm_min_epu8(a, b); }
};

} // namespace

bool SeparableVectorTaps(int32_t taps)
{
    return taps % 2 == 1 && taps >= 9 && taps <= 17;
}

SeparableTapPairs PackSeparableTaps(const int16_t* kernel, int32_t taps)
{
    SeparableTapPairs pairs{};
    pairs.count = (taps + 1) / 2;
    for (int32_t p = 0; p < pairs.count; ++p)
    {
        const uint16_t low = static_cast<uint16_t>(kernel[2 * p]);
        const uint16_t high = 2 * p + 1 < taps ? static_cast<uint16_t>(kernel[2 * p + 1]) : uint16_t(0);
        pairs.words[p] = static_cast<int32_t>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
    }
    return pairs;
}

int32_t SeparableFlatPassSse2(const SeparableTapPairs& taps, const int16_t* in, int32_t begin, int32_t end,
                              int16_t* out)
{
    return WithSeparablePairCount(taps.count, [&](auto pairs) {
        return SeparableFlatPass<Sse2Ops, pairs>(taps, in, begin, end, out);
    });
}

int32_t SeparableTransposedColumnsSse2(const SeparableTapPairs& taps, const int16_t* transposed, int32_t width,
                                       int32_t height, int32_t column, int32_t rowBegin, int32_t rowEnd, int16_t* dst)
{
    return WithSeparablePairCount(taps.count, [&](auto pairs) {
        return SeparableTransposedColumns<Sse2Ops, pairs>(taps, transposed, width, height, column, rowBegin, rowEnd,
                                                            dst);
    });
}

void TransposeS16Sse2(const int16_t* source, int32_t width, int32_t height, int16_t* temp)
{
    const int32_t fullColumns = width - width % 8, fullRows = height - height % 8;
    for (int32_t y0 = 0; y0 < fullRows; y0 += 8)
        for (int32_t x0 = 0; x0 < fullColumns; x0 += 8)
        {
            __m128i block[8];
            for (int32_t j = 0; j < 8; ++j)
                block[j] = _mm_loadu_si128(
                    reinterpret_cast<const __m128i*>(source + size_t(y0 + j) * size_t(width) + size_t(x0)));
            Transpose8x8S16<Sse2Ops>(block);
            for (int32_t i = 0; i < 8; ++i)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(temp + size_t(x0 + i) * size_t(height) + size_t(y0)),
                                 block[i]);
        }
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = y < fullRows ? fullColumns : 0; x < width; ++x)
            temp[size_t(x) * size_t(height) + size_t(y)] = source[size_t(y) * size_t(width) + size_t(x)];
}

int32_t Convolve3x3RowSse2(const int32_t* kernel, const uint8_t* const (&rows)[3], int32_t width, int32_t begin,
                           uint8_t* out)
{
    return Convolve3x3Row<Sse2Ops>(kernel, rows, width, begin, out);
}

size_t MarkDarkerThanReferenceSse2(const uint8_t* grey, const uint8_t* reference, size_t count, int32_t offset,
                                   int32_t shareSixths, uint8_t* out, uint8_t* halfDarkBlocks)
{
    return MarkDarkerThanReference<Sse2Ops>(grey, reference, count, offset, shareSixths, out, halfDarkBlocks);
}

int32_t PickLinesSse2(const uint8_t* first, size_t spacing, int32_t count, int32_t width, bool maximum, uint8_t* out)
{
    return PickLinesEither<Sse2Ops>(first, spacing, count, width, maximum, out);
}

void MarkDarkPairsOfStepSse2(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i, int32_t offset,
                             int32_t shareSixths, uint8_t* out)
{
    MarkDarkPairsOfStep<Sse2Ops>(grey, reference, stride, i, offset, shareSixths, out);
}

int32_t JoinDiagonalStepsRowSse2(const uint8_t* above, uint8_t* here, int32_t width, int32_t begin)
{
    return JoinDiagonalStepsRow<Sse2Ops>(above, here, width, begin);
}

void MarkLinesBesideNarrowBandsOfStepSse2(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i,
                                          int32_t offset, int32_t shareSixths, uint8_t* out)
{
    MarkLinesBesideNarrowBandsOfStep<Sse2Ops>(grey, reference, stride, i, offset, shareSixths, out);
}

} // namespace ZEDI::Kit
