#pragma once

// Bodies of the NV12 conversion that have vector forms; each gives the
// scalar body's bytes exactly.

#include <cstdint>

namespace ZEDI::Kit
{

// (width / 2) x (height / 2) bytes, each the sum of its 2x2 luma block >> 2.
void HalveLumaScalar(const uint8_t* luma, int32_t width, int32_t height, uint8_t* destination);
void HalveLumaSse2(const uint8_t* luma, int32_t width, int32_t height, uint8_t* destination);

// Full- or half-size RGB565 or RGB888 (bytesPerPixel 2 or 3) from an NV12
// frame, the colours computed as the converter's tables hold them (single-
// precision products truncated toward zero, sums clamped to 0..255).
void ConvertNv12ToRgbSse2(const uint8_t* source, int32_t width, int32_t height, bool half, int32_t bytesPerPixel,
                          uint8_t* destination);

} // namespace ZEDI::Kit
