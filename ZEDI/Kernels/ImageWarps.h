#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// Perspective warps of packed images: output pixel (u, v) samples the source
// at H * (u, v, 1) bilinearly; outputs whose source falls outside stay 0.
void WarpPerspectiveGrey(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                         int32_t dstHeight, const float* homography);
void WarpPerspectiveRgb(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                        int32_t dstHeight, const float* homography);

// size x size patch around centre (2 floats) under the 2x2 map (m00 m01 m10
// m11), float arithmetic; 1 with dst untouched when a corner leaves the image.
int32_t SampleAffinePatchF32(const uint8_t* src, int32_t width, int32_t height, const float* centre, const float* map,
                             uint8_t* dst, int32_t size);

// 8x8 patch in 16.16 fixed point: centre (cx, cy), map (dx, dy, ex, ey); 8-bit
// interpolation weights. 1 with dst untouched when a corner leaves the image.
int32_t SampleAffinePatch8x8Fixed(const uint8_t* src, int32_t width, int32_t height, const int32_t* centre,
                                  const int32_t* map, uint8_t* dst);

} // namespace ZEDI::Kit
