#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// Two-valued edge map (255 on edges, 0 elsewhere) by blur, backward
// differences, suppression along the gradient and hysteresis. `low` and
// `high` are fractions (value / 256) of the largest gradient magnitude; the
// outer two rows and columns are always 0.
void CannyEdgesU8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination, int32_t low,
                  int32_t high);

} // namespace ZEDI::Kit
