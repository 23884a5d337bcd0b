#pragma once

// Horizontal and vertical derivatives of the interior pixels (x 1..w-2,
// y 1..h-2). Central differences are unscaled; Sobel sums are shifted
// arithmetically right by 3 for integer outputs and multiplied by 0.125 for
// float outputs. A stride of 0 stands for the width. Interleaved outputs hold
// (w-2) x (h-2) packed (dx, dy) pairs; planar outputs are full w x h planes
// (rows of w elements) whose frame is not written.

#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstdint>

namespace ZEDI::Kit
{

void GradientInterleavedS16(const uint8_t* source, int32_t width, int32_t height, int32_t stride, int16_t* pairs);
void GradientInterleavedF32(const uint8_t* source, int32_t width, int32_t height, int32_t stride, float* pairs);
void GradientPlanarS16(const uint8_t* source, int32_t width, int32_t height, int32_t stride, int16_t* dx, int16_t* dy);
void GradientPlanarF32(const uint8_t* source, int32_t width, int32_t height, int32_t stride, float* dx, float* dy);
void SobelInterleavedS16(const uint8_t* source, int32_t width, int32_t height, int32_t stride, int16_t* pairs);
void SobelInterleavedF32(const uint8_t* source, int32_t width, int32_t height, int32_t stride, float* pairs);
void SobelPlanarS16(const uint8_t* source, int32_t width, int32_t height, int32_t stride, int16_t* dx, int16_t* dy);
void SobelPlanarF32(const uint8_t* source, int32_t width, int32_t height, int32_t stride, float* dx, float* dy);
void SobelPlanarF32F32(const float* source, int32_t width, int32_t height, int32_t stride, float* dx, float* dy);
void SobelPlanarS8(const uint8_t* source, int32_t width, int32_t height, int32_t stride, int8_t* dx, int8_t* dy);

// min(|dx| + |dy|, 255) of the unscaled Sobel sums, interior only.
void SobelMagnitudeU8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination);

// Central differences into two images resized to the source (16-byte
// aligned), with their one-pixel frame set to 0.
void GradientCentralS16(const KitImage8& source, KitImage16& dx, KitImage16& dy);

} // namespace ZEDI::Kit
