#pragma once

// The vertices of an immediate-mode primitive, buffered until it ends and
// drawn from client memory.

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct ImmediateVertexGLES
{
    float vertex[3];
    float normal[3];
    uint8_t color[4];  // red, green, blue, alpha
    float texCoords[8][2];
};
static_assert(sizeof(ImmediateVertexGLES) == 92, "the array pointers use this stride");

inline constexpr int kImmediateQuadCountGLES = 256;

struct ImmediateModeGLES
{
    std::vector<ImmediateVertexGLES> vertices;
    ImmediateVertexGLES current = {};
    int mode = kPrimitiveTriangles;
    // Quad q (first vertex v = 4q): triangles (v+1, v+2, v) and (v+2, v+3, v).
    std::vector<uint16_t> quadIndices;

    ImmediateModeGLES();
};

// Writes the two triangles of each quad, 6 indices per quad.
