#pragma once

// Grey pixels binarised against thresholds of their own: 255 where a pixel
// is brighter than its threshold, 0 elsewhere.

#include <cstddef>
#include <cstdint>

namespace ZEDI::Kit
{

// One row of grey pixels into binary against thresholds along a 16.16 ramp:
// pixel i's threshold is (start + i * step) >> 16, the sum wrapping in 32
// bits, compared as an unsigned number (a negative threshold leaves the pixel
// dark); its low byte goes to thresholds[i]. binary may be grey itself.
void BinariseRowAgainstRamp(const uint8_t* grey, uint8_t* binary, uint8_t* thresholds, int32_t count, int32_t start,
                            int32_t step);

// Rows of count pixels, stride apart in all three images, each against its own
// ramp: row r's ramp runs from left_r to right_r, where left_r = left + r
// dLeft and right_r = right + r dRight in 32 bits, with the step
// ((right_r - left_r) * reciprocal) >> 16 taken in 64 bits and kept to its
// low 32 bits, as BinariseRowAgainstRamp would take them row by row.
struct RampRows
{
    const uint8_t* grey;
    uint8_t* binary;
    uint8_t* thresholds;
    size_t stride;
    int32_t count;
    int32_t rows;
    int32_t left;
    int32_t dLeft;
    int32_t right;
    int32_t dRight;
    int64_t reciprocal;
};
void BinariseRowsAgainstRamps(const RampRows& cell);
// Cells side by side over the same rows and stride, each binarised as
// BinariseRowsAgainstRamps takes it, a row across all of them before the
// next: each row of the three images is then read and written from end to
// end once, rather than in pieces a cell wide down the band.
void BinariseBandAgainstRamps(const RampRows* cells, int32_t count);

// Pixels darker than the mean of the (2 radius + 1)^2 window around them, cut
// off at the image's edges, by more than offset grey levels: dark when
// (pixel + offset) * count < sum over the window's count pixels. The sums run
// in 16 bits: false, and nothing written, when the window's products could
// exceed 65535 or radius or offset is negative. scratch holds
// WindowMeanScratchSize(width) entries, from any address. copy, when given,
// receives the same bytes as out, each row copied while it is still in the
// cache.
bool BinariseBelowWindowMean(const uint8_t* grey, int32_t width, int32_t height, int32_t radius, int32_t offset,
                             uint16_t* scratch, uint8_t* out, uint8_t* copy = nullptr);
size_t WindowMeanScratchSize(int32_t width);

// The dark pixels (0) of rows of verdicts that stay dark where their grey
// value lies below the level of their run of `run` pixels, levels[x / run],
// the same in each of the rows rows of count pixels, stride apart in all
// three images: out[x] is 0 then, 255 otherwise.
void KeepDarkBelowLevels(const uint8_t* grey, const uint8_t* verdicts, int32_t count, int32_t rows, size_t stride,
                         const int32_t* levels, int32_t run, uint8_t* out);

} // namespace ZEDI::Kit
