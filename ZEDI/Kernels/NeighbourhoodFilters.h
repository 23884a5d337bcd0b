#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// Separable symmetric Q15 filter of a 16-bit image in two flat passes (the
// first transposed into temp). The first and last eight samples of each pass
// are copied; the window wraps across rows, so callers pad by taps / 2.
void SeparableFilterS16(const int16_t* kernel, int32_t taps, const int16_t* src, int32_t width, int32_t height,
                        int16_t* temp, int16_t* dst);

void SeparableFilter9S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst);
void SeparableFilter11S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst);
void SeparableFilter13S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst);
void SeparableFilter15S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst);
void SeparableFilter17S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst);

// Interior pixels only: s >> 4 of the 3x3 correlation with signed taps, clamped (s < 0 -> 0, s > 4095 -> 255).
void Convolve3x3U8(const int8_t* kernel, const uint8_t* src, int32_t width, int32_t height, uint8_t* dst);

// 3x3 maximum / minimum of interior pixels.
void Dilate3x3U8(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst);
void Erode3x3U8(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst);

} // namespace ZEDI::Kit
