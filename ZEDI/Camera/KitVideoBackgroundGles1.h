#pragma once
// The fixed-function calls of the video background on OpenGL ES 1.x, kept
// apart from the ES 2.0 code because the two GL headers do not mix.

#include <cstdint>

// 2D texturing on, lighting and blending off, orthographic -1..1 projection,
// identity model-view and texture matrices, white colour, replace mode.
void KitGles1PrepareBackground();
void KitGles1SelectUnit(uint32_t unit);
// Two triangles from client vertex (3 floats) and texture-coordinate arrays.
void KitGles1DrawQuad(const float* vertices, const float* textureCoordinates, const uint8_t* indices);
