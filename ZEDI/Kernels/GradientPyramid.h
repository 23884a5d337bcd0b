#pragma once

#include "ZEDI/Kernels/KernelRecords.h"

#include <cstdint>

namespace ZEDI::Kit
{

// Sobel / 8 gradient pyramids of an 8-bit pyramid; level sizes are halved from src level 0.
int32_t BuildGradientPyramidS16(const PyramidLevel* src, PyramidLevel* gradX, PyramidLevel* gradY, int32_t levelCount);
int32_t BuildGradientPyramidS8(const PyramidLevel* src, PyramidLevel* gradX, PyramidLevel* gradY, int32_t levelCount);
int32_t BuildGradientPyramidF32(const PyramidLevel* src, PyramidLevel* gradX, PyramidLevel* gradY, int32_t levelCount);

} // namespace ZEDI::Kit
