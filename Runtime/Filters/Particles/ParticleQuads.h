#pragma once

// Camera-facing quads for the particles of one draw: four vertices per
// particle in the dynamic buffer's layout of position, normal, colour, first
// texture coordinate and tangent (52 bytes). The tangent carries the
// texture-sheet blend: the corner's coordinate in the next frame and the
// blend factor towards it. Billboard and stretched quads are built in view
// space; all corners are written in view space.

#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

class ParticleChannels;

enum ParticleSystemRenderMode
{
    kParticleRenderBillboard = 0,
    kParticleRenderStretch = 1,
    kParticleRenderHorizontalBillboard = 2,
    kParticleRenderVerticalBillboard = 3,
    kParticleRenderMesh = 4
};

struct ParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
    Vector4f tangent;
};
static_assert(sizeof(ParticleVertex) == 52);

struct ParticleRenderData
{
    Matrix4x4f viewMatrix = Matrix4x4f::identity;
    // Identity for systems simulating in world space.
    Matrix4x4f localToWorld = Matrix4x4f::identity;
    Vector3f cameraVelocity = Vector3f::zero;
    int renderMode = kParticleRenderBillboard;
    int tilesX = 1;
    int tilesY = 1;
    float maxParticleSize = 0.5f;
    float cameraVelocityScale = 0.0f;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    float farPlaneWorldWidth = 1.0f;
    float farClipPlane = 1.0f;
    bool orthographic = false;
};

// Per-draw copies the render-time modules have changed; uvFrames is null
// when the system has no texture-sheet animation.
struct ParticleDrawArrays
{
    const ColorRGBA32* colors;
    const float* sizes;
    const float* uvFrames;
};

struct UVFrameRect
{
    float u, v, width, height;
};
// Frame k of a tilesX x tilesY sheet, row 0 at the top.
UVFrameRect GetUVFrameRect(int frame, int tilesX, int tilesY);

// Quads for particles [first, first + count) of the render mode, four vertices each; other modes write nothing.
void GenerateParticleQuads(const ParticleRenderData& data, const ParticleChannels& particles, const ParticleDrawArrays& arrays,
                           int first, int count, ParticleVertex* out);
