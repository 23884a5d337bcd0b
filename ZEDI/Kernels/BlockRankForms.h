#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// BlockRankValue of a block 16 pixels wide and at most 16 high, two rows a
// register held across the halving steps.
int32_t BlockRankValueAvx2(const uint8_t* block, int32_t stride, int32_t height, int32_t index);

} // namespace ZEDI::Kit
