#pragma once
// Vector bodies of the rescaler (AVX2), chosen by the active kernel level;
// they give the scalar loops' pixels bit for bit. Plain pointers only: the
// body is compiled for AVX2 and must not instantiate shared templates.

#include "ZEDI/Features/ImageRescaler.h"

#include <cstdint>

// One row of the row pass into `out` (n pixels) from the windows' starts and
// weights (layout of RescaleWindows) and a line of at least max(source
// width, span) pixels.
void RescaleRowAvx2(const int32_t* starts, const int16_t* weights, int32_t groups, int32_t span, const uint8_t* line,
                    int32_t n, uint8_t* out);
// One destination row of the column pass (width at least 8) from the rows its
// taps name.
void RescaleColumnsAvx2(const uint8_t* rows, int32_t width, const RescaleTap* taps, int32_t count, uint8_t* out);
