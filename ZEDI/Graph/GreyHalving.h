#pragma once
// The 2 x 2 box halving of packed grey images shared by the image sources and
// the camera pyramid: the table kernel when the rows and buffers suit it,
// else a portable loop with the same results.

#include <cstdint>

namespace ZEDI::Kit {

// dst receives (width / 2) x (height / 2) pixels; width and height are even.
void HalveGreyImage(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst);

}  // namespace ZEDI::Kit
