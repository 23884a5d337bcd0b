#pragma once

#include "ZEDI/Kernels/KernelRecords.h"

#include <cstdint>

namespace ZEDI::Kit
{

// 2x2 mean rounded down; 1 without writing when a size is odd, else 0.
int32_t DownscaleBy2U8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

// 4x4 mean rounded down; 1 without writing when a size is not a multiple of 4, else 0.
int32_t DownscaleBy4U8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

// Pyramid expand (1 6 1 / 4 4 weights, (sum + 32) >> 6) into 2w x 2h; sizes below 2 write nothing.
void UpscaleBy2U8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);

// Gaussian pyramids into caller buffers; -1 at the first level whose buffer is missing.
int32_t BuildPyramidU8(const uint8_t* src, uint32_t width, uint32_t height, int32_t levelCount, PyramidLevel* levels);
int32_t BuildPyramidF32(const float* src, uint32_t width, uint32_t height, int32_t levelCount, PyramidLevel* levels);

} // namespace ZEDI::Kit
