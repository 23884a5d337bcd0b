#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// dst = 255 where src >= min(threshold, 255), else 0; packed images.
void ThresholdBinary(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst, uint32_t threshold);

// dst = max(a - b, 0) over width x height contiguous bytes.
void SubtractSaturate(const uint8_t* a, const uint8_t* b, int32_t width, int32_t height, uint8_t* dst);

// Patch differences: inputs share a stride (0 = width), outputs are packed.
void PatchDiffF32(const float* a, const float* b, int32_t width, int32_t stride, int32_t height, float* dst);
void PatchDiffU8ToF32(const uint8_t* a, const uint8_t* b, int32_t width, int32_t stride, int32_t height, float* dst);
// a / 2 - b / 2, each halved first, so the result fits a signed byte.
void PatchHalfDiffU8(const uint8_t* a, const uint8_t* b, int32_t width, int32_t stride, int32_t height, int8_t* dst);

} // namespace ZEDI::Kit
