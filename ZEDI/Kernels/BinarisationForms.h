#pragma once

// Vector bodies of the binarisations, giving the scalar results bit for bit.
// Each takes whole vectors from its first pixel on and returns the first
// pixel it left to the scalar loop; the ramps and windows take 16 pixels a
// step in AVX2 and 8 in SSE2, and the AVX2 ramp a last 8 as well.

#include <cstddef>
#include <cstdint>

#include "ZEDI/Kernels/Binarisation.h"

namespace ZEDI::Kit
{

int32_t BinariseRampSse2(const uint8_t* grey, uint8_t* binary, uint8_t* thresholds, int32_t count, int32_t start,
                         int32_t step);
int32_t BinariseRampAvx2(const uint8_t* grey, uint8_t* binary, uint8_t* thresholds, int32_t count, int32_t start,
                         int32_t step);
// The AVX2 ramp over every row of a cell, its constants made once; returns
// the first pixel of each row it left to the narrower forms.
int32_t BinariseRampRowsAvx2(const RampRows& cell);
// The AVX2 ramp over a band of cells side by side, a row across all of them
// at a time; each cell's rows up to their last whole 8 pixels.
void BinariseRampBandAvx2(const RampRows* cells, int32_t count);

// Row r's ramp in a cell: its start, and its step in 16.16.
struct Ramp
{
    int32_t start;
    int32_t step;
};
inline Ramp RampOfRow(const RampRows& cell, int32_t r)
{
    const int32_t left = static_cast<int32_t>(uint32_t(cell.left) + uint32_t(r) * uint32_t(cell.dLeft));
    const int32_t right = static_cast<int32_t>(uint32_t(cell.right) + uint32_t(r) * uint32_t(cell.dRight));
    return Ramp{left, int32_t(uint32_t((int64_t(right - left) * cell.reciprocal) >> 16))};
}

// Pixels x of [begin, end), whose windows lie inside the row, each with the
// same count: the window's sum, prefixSums[x + radius + 1] - prefixSums[x -
// radius] in 16 bits, against (grey[x] + offset) * count. prefixSums[i] is
// the sum of the column sums left of column i.
struct WindowRow
{
    const uint16_t* prefixSums;
    const uint8_t* grey;
    uint8_t* out;
    int32_t radius;
    int32_t count;
    int32_t offset;
};
int32_t BinariseWindowRowSse2(const WindowRow& row, int32_t begin, int32_t end);
int32_t BinariseWindowRowAvx2(const WindowRow& row, int32_t begin, int32_t end);
// Pixels x to x + 7 of a row of width pixels whose windows all reach past the
// row's start (fromStart) or past its end and no further, cut off there:
// the window of x + i spans first to last, one of them the row's end, and
// counts rows * (last - first + 1) pixels; row.count is left aside.
void BinariseWindowEdgeSse2(const WindowRow& row, int32_t width, int32_t rows, bool fromStart, int32_t x);

// prefix[i + 1] = prefix[i] + values[i] in 16 bits from i = 0 on, prefix[0]
// given; returns the first i left to the scalar loop.
int32_t PrefixSumsSse2(const uint16_t* values, int32_t count, uint16_t* prefix);
// sums[x] += entering[x] - leaving[x] in 16 bits (a null row adds or takes
// nothing), then the prefix sums of the new sums as PrefixSumsSse2 takes
// them, in one pass from x = 0 on; returns the first x left to the
// narrower forms, which neither sums nor prefix has reached.
int32_t SlideSumsAvx2(uint16_t* sums, const uint8_t* entering, const uint8_t* leaving, int32_t count, uint16_t* prefix);
// The same 32 columns a step.
int32_t SlideSumsAvx512(uint16_t* sums, const uint8_t* entering, const uint8_t* leaving, int32_t count,
                        uint16_t* prefix);

// KeepDarkBelowLevels from the start of a run, 16 pixels a step, each run
// with its level, each step's bounds made once for all the rows; returns the
// first pixel of a run's tail shorter than a step, left to the scalar loop,
// or count.
int32_t KeepDarkBelowLevelsSse2(const uint8_t* grey, const uint8_t* verdicts, int32_t count, int32_t rows,
                                size_t stride, const int32_t* levels, int32_t run, int32_t begin, uint8_t* out);
// The same 32 pixels a step, from begin, the start of a run, for runs of a
// multiple of 16 pixels; returns the first pixel left to the SSE2 form.
int32_t KeepDarkBelowLevelsAvx2(const uint8_t* grey, const uint8_t* verdicts, int32_t count, int32_t rows,
                                size_t stride, const int32_t* levels, int32_t run, int32_t begin, uint8_t* out);

} // namespace ZEDI::Kit
