#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// Harris corners in one streaming pass: integer tensor smoothed by a 5x5
// binomial window, k = 1/16, strict 5x5 non-maximum suppression. Corners are
// (x, y) pairs of 32-bit values in row-major order; count is set to 0 first.
// The border is raised to at least 5. The fourth argument is not read.
void HarrisCorners(const uint8_t* image, int32_t width, int32_t height, int32_t spare, uint32_t border,
                   uint32_t* corners, int32_t capacity, int32_t* count, int32_t threshold);

// As HarrisCorners, skipping positions whose bit is set in a mask at 1/8 to 8
// times the image's resolution (rows of ((maskWidth - 1) >> 3) + 1 bytes, most
// significant bit first). A mask of any other size yields no corners.
void HarrisCornersMasked(const uint8_t* image, int32_t width, int32_t height, int32_t spare, uint32_t border,
                         uint32_t* corners, int32_t capacity, int32_t* count, int32_t threshold, const uint8_t* mask,
                         int32_t maskWidth, int32_t maskHeight);

// One smoothed tensor row from five rows of products (each three planes of
// `width` values: xx, yy, xy), columns 3..width - 4; columns is scratch of `width` values.
void SmoothTensorRow5x5(const int16_t* const rows[5], int32_t width, int16_t* smoothed, int32_t* columns);

} // namespace ZEDI::Kit
