#pragma once

// Vector bodies of the separable filter passes and the 3x3 convolution. Taps
// are taken in pairs (an odd last tap paired with zero) so one multiply-add
// forms two products; the 32-bit sums wrap exactly like the scalar ones.

#include <cstddef>
#include <cstdint>

namespace ZEDI::Kit
{

// Taps packed two per 32-bit word, low half first, as the multiply-add reads them.
struct SeparableTapPairs
{
    int32_t words[9];
    int32_t count;
};

SeparableTapPairs PackSeparableTaps(const int16_t* kernel, int32_t taps);

// The vector forms take the odd tap counts 9 to 17 of the filter family.
bool SeparableVectorTaps(int32_t taps);

// Flat pass over samples [begin, end) whose windows lie inside the input, a
// vector at a time; returns the first sample left to the scalar loop.
int32_t SeparableFlatPassSse2(const SeparableTapPairs& taps, const int16_t* in, int32_t begin, int32_t end,
                              int16_t* out);
int32_t SeparableFlatPassAvx2(const SeparableTapPairs& taps, const int16_t* in, int32_t begin, int32_t end,
                              int16_t* out);

// Second pass over the 8 columns from `column`, rows [rowBegin, rowEnd)
// whose windows lie inside: filters the transposed samples along each column
// and stores the results row-major into dst, 8 (SSE2) or 16 (AVX2) rows at a
// time. Returns the first row left to the scalar loop.
int32_t SeparableTransposedColumnsSse2(const SeparableTapPairs& taps, const int16_t* transposed, int32_t width,
                                       int32_t height, int32_t column, int32_t rowBegin, int32_t rowEnd, int16_t* dst);
int32_t SeparableTransposedColumnsAvx2(const SeparableTapPairs& taps, const int16_t* transposed, int32_t width,
                                       int32_t height, int32_t column, int32_t rowBegin, int32_t rowEnd, int16_t* dst);

// temp[x * height + y] = source[y * width + x], 8 x 8 blocks in registers.
void TransposeS16Sse2(const int16_t* source, int32_t width, int32_t height, int16_t* temp);

// Interior columns of one 3x3 output row from `begin`, a vector at a time;
// returns the first column left to the scalar loop. `rows` are the rows
// above, at and below the output row.
int32_t Convolve3x3RowSse2(const int32_t* kernel, const uint8_t* const (&rows)[3], int32_t width, int32_t begin,
                           uint8_t* out);
int32_t Convolve3x3RowAvx2(const int32_t* kernel, const uint8_t* const (&rows)[3], int32_t width, int32_t begin,
                           uint8_t* out);

// The maximum (or minimum), pixel by pixel, over count lines spacing bytes
// apart from first: rows of an image (spacing its stride), or the shifts of
// one row along itself (spacing 1). From the first pixel; returns the first
// pixel left to the narrower forms.
int32_t PickLinesSse2(const uint8_t* first, size_t spacing, int32_t count, int32_t width, bool maximum, uint8_t* out);
int32_t PickLinesAvx2(const uint8_t* first, size_t spacing, int32_t count, int32_t width, bool maximum, uint8_t* out);
int32_t PickLinesAvx512(const uint8_t* first, size_t spacing, int32_t count, int32_t width, bool maximum,
                        uint8_t* out);

// The pick over count rows, then along the row over the pixels within radius
// (1 to kMostSquareRowRadius) of each, cut off at the row's ends, into out,
// for rows of a pixel or more.
inline constexpr int32_t kMostSquareRowRadius = 4;
void PickSquareRowAvx512(const uint8_t* const* rows, int32_t count, int32_t width, int32_t radius, bool maximum,
                         uint8_t* out);

// MarkDarkerThanReference from the first pixel, 16 (SSE2) or 32 (AVX2) a
// step, for shares of 0 to 128 sixths (whose products stay within 16 bits);
// returns the first pixel left to the narrower forms. halfDarkBlocks, when
// given, receives a byte for each block of kHalfDarkBlock pixels done: 255
// when a pixel of the step that holds it lies below its reference by the
// offset and by half the share but short of the share, 0 otherwise.
inline constexpr size_t kHalfDarkBlock = 16;
size_t MarkDarkerThanReferenceSse2(const uint8_t* grey, const uint8_t* reference, size_t count, int32_t offset,
                                   int32_t shareSixths, uint8_t* out, uint8_t* halfDarkBlocks);
size_t MarkDarkerThanReferenceAvx2(const uint8_t* grey, const uint8_t* reference, size_t count, int32_t offset,
                                   int32_t shareSixths, uint8_t* out, uint8_t* halfDarkBlocks);
// The same 64 pixels a step, each half of 32 flagging its blocks as a step of
// the AVX2 form does.
size_t MarkDarkerThanReferenceAvx512(const uint8_t* grey, const uint8_t* reference, size_t count, int32_t offset,
                                     int32_t shareSixths, uint8_t* out, uint8_t* halfDarkBlocks);

// The pairs of MarkDarkerThanReferenceWithPairs that hold a pixel of the 16
// (SSE2), 32 (AVX2) or 64 (AVX-512) pixels from index i of an image of the
// given stride, every pixel within two of which along its row and column
// lies inside the image, for shares of 0 to 128 sixths: both pixels of each
// are cleared in out.
void MarkDarkPairsOfStepSse2(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i, int32_t offset,
                             int32_t shareSixths, uint8_t* out);
void MarkDarkPairsOfStepAvx2(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i, int32_t offset,
                             int32_t shareSixths, uint8_t* out);
void MarkDarkPairsOfStepAvx512(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i, int32_t offset,
                               int32_t shareSixths, uint8_t* out);

// JoinDiagonalSteps along one row from pixel begin (at least 1) to the last
// pixel but one, 16 (SSE2) or 32 (AVX2) pixels a step, when the row holds a
// step after begin; returns the first pixel left to the narrower forms.
int32_t JoinDiagonalStepsRowSse2(const uint8_t* above, uint8_t* here, int32_t width, int32_t begin);
int32_t JoinDiagonalStepsRowAvx2(const uint8_t* above, uint8_t* here, int32_t width, int32_t begin);

// MarkLinesBesideNarrowBands over the 16 (SSE2), 32 (AVX2) or 64 (AVX-512)
// pixels from index i of an image of the given stride, every pixel within
// four of which along its row and column lies inside the image, for offsets
// of 1 to 255 and shares of 0 to 64 sixths (twice which, times a grey, stays
// within 16 bits).
void MarkLinesBesideNarrowBandsOfStepSse2(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i,
                                          int32_t offset, int32_t shareSixths, uint8_t* out);
void MarkLinesBesideNarrowBandsOfStepAvx2(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i,
                                          int32_t offset, int32_t shareSixths, uint8_t* out);
void MarkLinesBesideNarrowBandsOfStepAvx512(const uint8_t* grey, const uint8_t* reference, size_t stride, size_t i,
                                            int32_t offset, int32_t shareSixths, uint8_t* out);

} // namespace ZEDI::Kit
