#pragma once

// Colour conversions of the kernel set: semi-planar 4:2:0 to RGBA8888 and to
// 5-6-5, JPEG minimum coded units to RGB888, RGB888 to YCrCb, and a byte copy.

#include <cstdint>

namespace ZEDI::Kit
{

// Chroma pairs read as (Cr, Cb); words hold bytes R, G, B, 255 in memory.
void Nv21ToRgba8888(const uint8_t* source, int32_t width, int32_t height, uint32_t* destination);
// Chroma pairs read as (Cb, Cr); red in bits 0-4, blue in 11-15; two pixels
// per word, the left one in the low half. The width is even.
void Nv12ToRgb565(const uint8_t* source, int32_t width, int32_t height, uint32_t* destination);

// MCUs of 8x8 blocks (luma blocks, then Cb, then Cr), strip by strip; only
// pixels inside width x height are written.
void McuH1V1ToRgb888(const uint8_t* mcu, int32_t width, int32_t height, uint8_t* destination);
void McuH2V2ToRgb888(const uint8_t* mcu, int32_t width, int32_t height, uint8_t* destination);
void McuH2V1ToRgb888(const uint8_t* mcu, int32_t width, int32_t height, uint8_t* destination);
void McuH1V2ToRgb888(const uint8_t* mcu, int32_t width, int32_t height, uint8_t* destination);

// Bytes Y, Cr, Cb per pixel.
void Rgb888ToYCrCb(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination);

int32_t CopyBytes(void* destination, const void* source, uint32_t count);

} // namespace ZEDI::Kit
