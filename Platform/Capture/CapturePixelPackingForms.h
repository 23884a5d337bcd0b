#pragma once

// Vector bodies of the BGRA to NV12 packing, giving the block-by-block
// routine's bytes bit for bit. Each converts one pair of rows in whole steps
// from column begin on (8 columns in SSE2, 32 in AVX2) and returns the first
// column it left to the narrower forms.

#include <cstdint>

namespace Capture
{
struct RowPairPacking
{
    const uint8_t* top;
    const uint8_t* bottom;
    uint8_t* lumaTop;
    uint8_t* lumaBottom;
    // The pair of rows' chroma row: Cb and Cr of each 2 x 2 block.
    uint8_t* pairs;
};

int32_t PackRowPairSse2(const RowPairPacking& rows, int32_t begin, int32_t end);
int32_t PackRowPairAvx2(const RowPairPacking& rows, int32_t begin, int32_t end);
} // namespace Capture
