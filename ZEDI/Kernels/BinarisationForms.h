#pragma once

// Vector bodies of the binarisations, giving the scalar results bit for bit.
// Each takes whole vectors from its first pixel on and returns the first
// pixel it left to the scalar loop; the ramps and windows take 16 pixels a
// step in AVX2 and 8 in SSE2.

#include <cstdint>

namespace ZEDI::Kit
{

int32_t BinariseRampSse2(uint8_t* pixels, uint8_t* thresholds, int32_t count, int32_t start, int32_t step);
int32_t BinariseRampAvx2(uint8_t* pixels, uint8_t* thresholds, int32_t count, int32_t start, int32_t step);

// Pixels x of [begin, end), whose windows lie inside the row, each with the
// same count: the sum of columnSums[x - radius] to columnSums[x + radius]
// against (grey[x] + offset) * count.
struct WindowRow
{
    const uint16_t* columnSums;
    const uint8_t* grey;
    uint8_t* out;
    int32_t radius;
    int32_t count;
    int32_t offset;
};
int32_t BinariseWindowRowSse2(const WindowRow& row, int32_t begin, int32_t end);
int32_t BinariseWindowRowAvx2(const WindowRow& row, int32_t begin, int32_t end);

// KeepDarkBelowLevels from the start of a run, 16 pixels a step, each run
// with its level; returns the first pixel of a run's tail shorter than a
// step, left to the scalar loop, or count.
int32_t KeepDarkBelowLevelsSse2(const uint8_t* grey, const uint8_t* verdicts, int32_t count, const int32_t* levels,
                                int32_t run, int32_t begin, uint8_t* out);

} // namespace ZEDI::Kit
