#pragma once

// The camera-facing strip that line and trail renderers draw: two vertices
// per point, pushed apart sideways in camera space by the point's half width.

#include <cstdint>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

// Position, colour and first uv set, as the dynamic vertex buffer takes them.
struct StripVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(StripVertex) == 24);

inline constexpr int kGradientKeyCount = 5;

struct LineParameters
{
    // Set for each build: room for 2 x n vertices, and the box the points are added to, when one is wanted.
    StripVertex* outVertices = nullptr;
    MinMaxBox* bounds = nullptr;
    // When set, colours come from these keys instead of the two colours.
    const ColorRGBA32* gradient = nullptr;
    ColorRGBA32 startColor{0, 0, 0, 0};
    ColorRGBA32 endColor{0, 0, 0, 0};
    // World to camera of the camera being drawn for.
    Matrix4x4f cameraTransform = Matrix4x4f::identity;
    float startWidth = 1.0f;
    float endWidth = 1.0f;

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "LineParameters"; }
};

template<class TransferFunction>
void LineParameters::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(startWidth, "startWidth", 2048);
    transfer.Transfer(endWidth, "endWidth", 2048);
    transfer.Transfer(startColor, "m_StartColor", 2048);
    transfer.Transfer(endColor, "m_EndColor", 2048);
}

// x and y of cross(point, direction), of length halfWidth; zero stays zero.
Vector2f CalculateLineSideVector(const Vector3f& point, const Vector3f& direction, float halfWidth);

// position is 16.16 fixed point, its integer part 0..3.
ColorRGBA32 EvaluateGradient(const ColorRGBA32* keys, uint32_t position);

// Writes 2 x count vertices; count must be at least 2.
void BuildLineStrip(LineParameters& parameters, const Vector3f* points, int count);
