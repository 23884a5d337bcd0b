#pragma once

// Bodies of the NV12 conversion that have vector forms; each gives the
// scalar body's bytes exactly.

#include <cstdint>

namespace ZEDI::Kit
{

// trunc(float(v - offset) * factor) of the converter's tables equals
// sign * floor(|v - offset| * k / 8192) for every byte v (k checked against
// the tables value by value), so the vector bodies need one unsigned high
// multiply of |v - offset| << 3 by k in place of the float steps.
struct Nv12Product
{
    int16_t offset;
    uint16_t k;
    bool negative;
};

inline constexpr Nv12Product kLumaProduct{16, 9535, false};
inline constexpr Nv12Product kCrToRed{128, 13075, false};
inline constexpr Nv12Product kCbToBlue{128, 16531, false};
inline constexpr Nv12Product kCrToGreen{128, 6656, true};
inline constexpr Nv12Product kCbToGreen{128, 3203, true};

// (width / 2) x (height / 2) bytes, each the sum of its 2x2 luma block >> 2.
void HalveLumaScalar(const uint8_t* luma, int32_t width, int32_t height, uint8_t* destination);
void HalveLumaSse2(const uint8_t* luma, int32_t width, int32_t height, uint8_t* destination);

// Full- or half-size RGB565 or RGB888 (bytesPerPixel 2 or 3) from an NV12
// frame, the colours computed as the converter's tables hold them (single-
// precision products truncated toward zero, sums clamped to 0..255).
void ConvertNv12ToRgbSse2(const uint8_t* source, int32_t width, int32_t height, bool half, int32_t bytesPerPixel,
                          uint8_t* destination);
void ConvertNv12ToRgbAvx2(const uint8_t* source, int32_t width, int32_t height, bool half, int32_t bytesPerPixel,
                          uint8_t* destination);

} // namespace ZEDI::Kit
