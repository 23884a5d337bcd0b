#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// BlockRankValue of a block 16 pixels wide and at most 16 high, two rows a
// register held across the halving steps.
int32_t BlockRankValueAvx2(const uint8_t* block, int32_t stride, int32_t height, int32_t index);
// BlockRankValues a few blocks a step, each halving step of them together;
// returns the blocks done, the rest left to the one-block forms.
int32_t BlockRankValuesAvx2(const uint8_t* band, int32_t stride, int32_t height, int32_t count, int32_t index,
                            int32_t* values);

} // namespace ZEDI::Kit
