#pragma once

// Row kernels of the natural-feature detector's Harris-type corner response.
// The detector walks the image in strips of at most 128 columns, keeps the
// last five gradient-product rows in a ring and calls these once per row.

#include <cstdint>

namespace ZEDI::Kit
{

inline constexpr int32_t kCornerStripWidth = 128;

// Ixx, Ixy and Iyy of one row, 128 values apart.
struct GradientProductRow
{
    int16_t xx[kCornerStripWidth];
    int16_t xy[kCornerStripWidth];
    int16_t yy[kCornerStripWidth];
};

struct StructureSumRow
{
    int32_t xx[kCornerStripWidth];
    int32_t xy[kCornerStripWidth];
    int32_t yy[kCornerStripWidth];
};

inline constexpr int32_t kProductRingRows = 5;

// Half central differences of the strip's n pixels and their products; the
// pixels beside the strip and the rows above and below are read.
void ComputeGradientProducts(const uint8_t* strip, int32_t rowLength, GradientProductRow* out, int32_t n);
// 1-4-6-4-1 over the five ring rows, the oldest at slot `oldest`.
void SmoothProductsVertical(const GradientProductRow* ring, int32_t oldest, StructureSumRow* out, int32_t n);
// 1-4-6-4-1 along the row, in place, divided by 256; the first n - 4 values
// are then valid.
void SmoothProductsHorizontal(StructureSumRow* sums, int32_t n);
// det - trace^2 / 16 of the smoothed structure tensor for the first n - 4 values.
void CornerResponseRow(const StructureSumRow* sums, int32_t* out, int32_t n);

// The columns i of [begin, end) whose value in rows[2] reaches threshold and
// is above every other value of the five rows in columns i - 2 .. i + 2, in
// increasing order into columns (room for end - begin); returns their count.
int32_t StrictMaximaRow(const int32_t* const rows[kProductRingRows], int32_t begin, int32_t end, int32_t threshold,
                        int32_t* columns);

} // namespace ZEDI::Kit
