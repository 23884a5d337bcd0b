#pragma once

#include <cstddef>
#include <cstdint>

namespace ZEDI::Kit
{

// Mean and unbiased variance of a rectangle (single precision, scan order).
void RegionMeanVariance(const uint8_t* image, int32_t stride, int32_t x, int32_t y, int32_t width, int32_t height,
                        float* mean, float* variance);

// 256 counters of a rectangle, cleared first.
void RegionHistogram256(const uint8_t* image, int32_t stride, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t* histogram);

// Adds the count of each grey value of a rectangle of width x height pixels,
// rows stride apart, to counts[value] when its values span at most
// kNarrowGreyLevels levels and a vector form takes it (AVX2, rows of 32
// pixels or more): the rectangle's darkest value then, -1 with nothing added
// otherwise. A counter
// a pixel costs a store a pixel; the few levels of noise on paper, most of a
// frame's tiles, are counted many pixels a comparison.
inline constexpr int32_t kNarrowGreyLevels = 32;
int32_t AddNarrowRegionHistogram(const uint8_t* image, size_t stride, int32_t width, int32_t height,
                                 uint32_t* counts);

// (width + 1) x (height + 1) table with a zero first row and column; the image stride is its width.
void IntegralImage(const uint8_t* image, int32_t width, int32_t height, int32_t* table);

// Sum and squared-sum tables of a window, layout as IntegralImage; the third argument is not read.
void WindowIntegralTables(const uint8_t* image, int32_t stride, int32_t spare, int32_t x, int32_t y, int32_t width,
                          int32_t height, int32_t* sums, int32_t* squares);
void WindowIntegralTables12x12(const uint8_t* image, int32_t stride, int32_t spare, int32_t x, int32_t y, int32_t* sums,
                               int32_t* squares);
void WindowIntegralTables18x18(const uint8_t* image, int32_t stride, int32_t spare, int32_t x, int32_t y, int32_t* sums,
                               int32_t* squares);

// The length is taken as 16 bits.
void SumAndSquares(const uint8_t* data, uint32_t length, int32_t* sum, int32_t* squares);
void PatchSumAndSquares8x8(const uint8_t* patch, uint16_t* sum, int32_t* squares);

} // namespace ZEDI::Kit
