#include "Runtime/Filters/Particles/ParticleQuads.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Math/FloatConversion.h"

namespace
{
constexpr float kMinimumStretchSpeedSquared = 0.00001f;

struct SheetCorners
{
    Vector2f uv[4];
    Vector4f tangent[4];
};

void RectCorners(const UVFrameRect& r, Vector2f corners[4])
{
    corners[0] = Vector2f(r.u, r.v + r.height);
    corners[1] = Vector2f(r.u + r.width, r.v + r.height);
    corners[2] = Vector2f(r.u + r.width, r.v);
    corners[3] = Vector2f(r.u, r.v);
}

SheetCorners SheetFrame(const ParticleRenderData& data, const ParticleDrawArrays& arrays, int i)
{
    const float frames = static_cast<float>(data.tilesX * data.tilesY);
    float f = arrays.uvFrames != nullptr ? frames * arrays.uvFrames[i] : 0.0f;
    // NaN or out-of-range frames from bad curves show the first or last tile.
    f = f == f ? std::clamp(f, 0.0f, frames) : 0.0f;
    const int frame = static_cast<int>(f);
    const float blend = f - std::floor(f);
    SheetCorners corners;
    Vector2f next[4];
    RectCorners(GetUVFrameRect(frame, data.tilesX, data.tilesY), corners.uv);
    RectCorners(GetUVFrameRect(frame + 1, data.tilesX, data.tilesY), next);
    for (int k = 0; k < 4; ++k)
        corners.tangent[k] = Vector4f(next[k].x, next[k].y, blend, 0.0f);
    return corners;
}

// The largest quad at view depth z.
float SizeLimit(const ParticleRenderData& data, float z)
{
    if (data.orthographic)
        return data.maxParticleSize * data.farPlaneWorldWidth;
    return -(data.maxParticleSize * data.farPlaneWorldWidth / data.farClipPlane) * z;
}

void WriteQuad(ParticleVertex* out, const Vector3f corners[4], ColorRGBA32 color, const SheetCorners& sheet)
{
    for (int k = 0; k < 4; ++k)
    {
        out[k].position = corners[k];
        out[k].normal = Vector3f::zAxis;
        out[k].color = color;
        out[k].uv = sheet.uv[k];
        out[k].tangent = sheet.tangent[k];
    }
}

// The corners of one particle in view space, by render mode; W is its world position.
void QuadCorners(const ParticleRenderData& data, const ParticleChannels& particles, const ParticleDrawArrays& arrays, int i,
                 const Vector3f& verticalSide, Vector3f corners[4])
{
    const Vector3f W = data.localToWorld.MultiplyPoint3(particles.position[i]);
    const Vector3f P = data.viewMatrix.MultiplyPoint3(W);
    const float size = arrays.sizes[i];
    const float rotation = particles.rotation[i];
    const float cosine = std::cos(rotation), sine = std::sin(rotation);
    switch (data.renderMode)
    {
    case kParticleRenderBillboard:
    {
        const float h = 0.5f * std::min(size, SizeLimit(data, P.z));
        const float c = cosine * h, s = sine * h;
        corners[0] = Vector3f(P.x - c + s, P.y + c + s, P.z);
        corners[1] = Vector3f(P.x + c + s, P.y + c - s, P.z);
        corners[2] = Vector3f(P.x + c - s, P.y - s - c, P.z);
        corners[3] = Vector3f(P.x - c - s, P.y + s - c, P.z);
        return;
    }
    case kParticleRenderStretch:
    {
        const Vector3f V = data.localToWorld.MultiplyVector3(particles.velocity[i] + particles.animatedVelocity[i]) -
                           data.cameraVelocityScale * data.cameraVelocity;
        const float speedSquared = SqrMagnitude(V);
        const float d = speedSquared > kMinimumStretchSpeedSquared
                            ? data.velocityScale + size * data.lengthScale * InvSqrt(speedSquared)
                            : 0.0f;
        const Vector3f tail = data.viewMatrix.MultiplyPoint3(W - d * V);
        const float h = 0.5f * std::min(size, SizeLimit(data, tail.z));
        // The side of the head-to-tail line, in the screen plane.
        const Vector3f across = Cross(P, P - tail);
        const float scale = InvSqrt(across.x * across.x + across.y * across.y) * h;
        const Vector3f side(across.x * scale, across.y * scale, 0.0f);
        corners[0] = P + side;
        corners[1] = tail + side;
        corners[2] = tail - side;
        corners[3] = P - side;
        return;
    }
    default:
    {
        const float h = 0.5f * std::min(size, SizeLimit(data, P.z));
        Vector3f world[4];
        if (data.renderMode == kParticleRenderHorizontalBillboard)
        {
            world[0] = W + h * Vector3f(-cosine, 0.0f, sine);
            world[1] = W + h * Vector3f(sine, 0.0f, cosine);
            world[2] = W + h * Vector3f(cosine, 0.0f, -sine);
            world[3] = W + h * Vector3f(-sine, 0.0f, -cosine);
        }
        else
        {
            const Vector3f& A = verticalSide;
            const Vector3f U = Vector3f::yAxis;
            world[0] = W + h * (cosine * A + sine * U);
            world[1] = W + h * (cosine * U - sine * A);
            world[2] = W - h * (cosine * A + sine * U);
            world[3] = W + h * (sine * A - cosine * U);
        }
        for (int k = 0; k < 4; ++k)
            corners[k] = data.viewMatrix.MultiplyPoint3(world[k]);
        return;
    }
    }
}
}

UVFrameRect GetUVFrameRect(int frame, int tilesX, int tilesY)
{
    const int row = frame / tilesX;
    const int column = frame - row * tilesX;
    const float width = 1.0f / static_cast<float>(tilesX), height = 1.0f / static_cast<float>(tilesY);
    return {static_cast<float>(column) * width, 1.0f - height - static_cast<float>(row) * height, width, height};
}

void GenerateParticleQuads(const ParticleRenderData& data, const ParticleChannels& particles, const ParticleDrawArrays& arrays,
                           int first, int count, ParticleVertex* out)
{
    if (data.renderMode < kParticleRenderBillboard || data.renderMode > kParticleRenderVerticalBillboard)
        return;
    // The upright quads turn about world up towards the view.
    const Vector3f viewAxis = data.viewMatrix.MultiplyVector3(Vector3f::zAxis);
    const Vector3f verticalSide = NormalizeWithFallback(Cross(Vector3f::yAxis, viewAxis), Vector3f::zero);
    for (int i = first; i < first + count; ++i, out += 4)
    {
        Vector3f corners[4];
        QuadCorners(data, particles, arrays, i, verticalSide, corners);
        WriteQuad(out, corners, arrays.colors[i], SheetFrame(data, arrays, i));
    }
}
