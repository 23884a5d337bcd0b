#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// Best normalised cross-correlation of an 8x8 template over candidate
// positions (x, y) = window pixel (4, 4) within a disc of the radius around
// the centre. Results: 0 found, 1 radius above 9, 2 search square with its
// 4-pixel margin leaves the image, 3 no positive correlation. The score is the
// NCC scaled to +-128; refine asks for parabolic sub-pixel offsets.
int32_t NccSearchDisc8x8(const uint8_t* templ, const uint8_t* image, uint16_t width, uint16_t height, uint16_t centreX,
                         uint16_t centreY, uint16_t radius, uint16_t* bestX, uint16_t* bestY, int32_t* score,
                         int32_t refine, float* offsetX, float* offsetY);

// The same over the square of radius windowSize >> 1.
int32_t NccSearchSquare8x8(const uint8_t* templ, const uint8_t* image, uint16_t width, uint16_t height,
                           uint16_t centreX, uint16_t centreY, uint16_t windowSize, uint16_t* bestX, uint16_t* bestY,
                           int32_t* score, int32_t refine, float* offsetX, float* offsetY);

// 8x8 sums of absolute differences for every window inside the image, written
// at the window's pixel (4, 4) of a width x height map.
void SadMap8x8(const uint8_t* templ, const uint8_t* image, int32_t imageStride, int32_t width, int32_t height,
               int16_t* out);

} // namespace ZEDI::Kit
