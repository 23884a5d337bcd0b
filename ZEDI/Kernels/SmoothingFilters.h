#pragma once

// Median and binomial smoothing of packed images (stride = width). Source and
// destination are distinct buffers of the same size. Only pixels whose whole
// kernel lies inside the image are written, unless the border flag is 1:
// then the frame is filled by the taps inside the image, divided by their
// weight sum. Images smaller than a kernel are left untouched.

#include <cstdint>

namespace ZEDI::Kit
{

void Median3x3U8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination);
void Gaussian3x3U8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination, int32_t border);
void Gaussian5x5U8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination, int32_t border);
void Gaussian11x11U8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination, int32_t border);
void Gaussian5x5S16(const int16_t* source, int32_t width, int32_t height, int16_t* destination, int32_t border);
void Gaussian5x5S32(const int32_t* source, int32_t width, int32_t height, int32_t* destination, int32_t border);

// Blurs source row `sourceRow` (rows r - 1..r + 1) into row `bufferRow` of a
// buffer of width-byte rows, columns 1..width - 2.
void Gaussian3x3RowU8(const uint8_t* source, uint8_t* rowBuffer, int32_t width, int32_t sourceRow, int32_t bufferRow);

} // namespace ZEDI::Kit
