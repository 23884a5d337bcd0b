#pragma once

#include <cstdint>
#include <vector>

namespace ZEDI::Kit
{

struct AreaTap
{
    int32_t index;
    float weight;
};

struct AreaTapList
{
    const AreaTap* taps;
    int32_t count;
};

// Tap lists of one axis (single precision). A reduction averages the source
// pixels whose centres lie in the output's footprint (equal shares summing to
// 1); an enlargement takes the source pixel under the output's centre.
void BuildAreaWeights(std::vector<AreaTapList>& lists, int32_t srcSize, int32_t dstSize, float offset,
                      std::vector<AreaTap>& storage);

// Separable area resize of a packed 8-bit image; equal sizes leave dst untouched.
void ResizeAreaU8(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                  int32_t dstHeight);

} // namespace ZEDI::Kit
