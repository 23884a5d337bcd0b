#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// The grey value that sorting the pixels of a block of up to 16 x 16 pixels
// would put at `index` (0 the darkest), found by halving the range of values
// on counts of the pixels below each candidate; index must lie below
// width * height.
int32_t BlockRankValue(const uint8_t* block, int32_t stride, int32_t width, int32_t height, int32_t index);

// BlockRankValue(band + 16 k, stride, 16, height, index) into values[k] for
// the count blocks side by side from band, height at most 16.
void BlockRankValues(const uint8_t* band, int32_t stride, int32_t height, int32_t count, int32_t index,
                     int32_t* values);

} // namespace ZEDI::Kit
