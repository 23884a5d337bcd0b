#include "Runtime/Filters/Particles/LegacyParticleQuads.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Filters/Misc/LineBuilder.h"

namespace
{
constexpr float kHalfSqrt2 = 0.70710677f;
constexpr float kMinimumSpeedSquared = 1e-5f;

struct Corners
{
    Vector3f c[4];
};

void WriteQuad(const Corners& corners, const Rectf& frame, ColorRGBA32 color, LegacyParticleVertex* out)
{
    const Vector2f uv[4] = {{frame.x, frame.y + frame.height},
                            {frame.x + frame.width, frame.y + frame.height},
                            {frame.x + frame.width, frame.y},
                            {frame.x, frame.y}};
    for (int i = 0; i < 4; ++i)
        out[i] = {corners.c[i], Vector3f::zAxis, color, uv[i]};
}

// The stretch factor along the velocity relative to the camera.
float StretchFactor(const LegacyQuadSettings& settings, const Vector3f& relative, float size)
{
    const float speedSquared = SqrMagnitude(relative);
    return speedSquared > kMinimumSpeedSquared ? settings.velocityScale + settings.lengthScale * size / std::sqrt(speedSquared)
                                               : 0.0f;
}
}

Rectf GetLegacyParticleFrame(const LegacyQuadSettings& settings, const Particle& particle)
{
    if (settings.frameCount <= 0)
        return Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    const float life = std::clamp(particle.energy / particle.startEnergy, 0.0f, 1.0f);
    // NaN life clamps to a NaN; show the first frame then.
    const float position = life == life ? (1.0f - life) * static_cast<float>(settings.totalFrames) : 0.0f;
    const auto frame = static_cast<unsigned>(position) % static_cast<unsigned>(settings.frameCount);
    return settings.frames[frame];
}

float GetLegacyParticleSizeLimit(const LegacyQuadSettings& settings, float z)
{
    if (settings.orthographic)
        return settings.farPlaneWorldWidth * settings.maxParticleSize;
    return -z * settings.farPlaneWorldWidth * settings.maxParticleSize / settings.farClip;
}

void BuildLegacyParticleQuads(const LegacyQuadSettings& settings, const Particle* particles, int count, LegacyParticleVertex* out)
{
    const Matrix4x4f& m = settings.particleToView;
    const Vector3f& a1 = settings.axis1;
    const Vector3f& a2 = settings.axis2;
    // Effects without rotation take no trigonometry; once a rotated particle is seen the rest of the draw is rotated.
    bool rotated = false;
    for (int i = 0; i < count; ++i, out += 4)
    {
        const Particle& p = particles[i];
        const Vector3f q = m.MultiplyPoint3(p.position);
        rotated = rotated || p.rotation != 0.0f;
        Corners corners;
        switch (settings.renderMode)
        {
        case kParticleModeBillboard:
        case kParticleModeSortedBillboard:
        {
            const float h = std::min(p.size, GetLegacyParticleSizeLimit(settings, q.z)) * 0.5f;
            if (!rotated)
            {
                corners = {{{q.x - h, q.y + h, q.z}, {q.x + h, q.y + h, q.z}, {q.x + h, q.y - h, q.z}, {q.x - h, q.y - h, q.z}}};
                break;
            }
            const float hc = h * std::cos(p.rotation);
            const float hs = h * std::sin(p.rotation);
            corners = {{{q.x - hc + hs, q.y + hs + hc, q.z},
                        {q.x + hc + hs, q.y + hc - hs, q.z},
                        {q.x + hc - hs, q.y - hc - hs, q.z},
                        {q.x - hc - hs, q.y + hs - hc, q.z}}};
            break;
        }
        case kParticleModeHorizontalBillboard:
        case kParticleModeVerticalBillboard:
        {
            if (!rotated)
            {
                const float h = std::min(p.size, GetLegacyParticleSizeLimit(settings, q.z - kHalfSqrt2 * p.size)) * 0.5f;
                corners = {{m.MultiplyPoint3(p.position - a1 * h + a2 * h), m.MultiplyPoint3(p.position + a1 * h + a2 * h),
                            m.MultiplyPoint3(p.position + a1 * h - a2 * h), m.MultiplyPoint3(p.position - a1 * h - a2 * h)}};
                break;
            }
            // At rotation 0 this is the diamond through the plain square's edge midpoints.
            const float h = std::min(p.size, GetLegacyParticleSizeLimit(settings, q.z)) * 0.5f;
            const float c = std::cos(p.rotation);
            const float s = std::sin(p.rotation);
            const Vector3f b1 = a1 * c + a2 * s;
            const Vector3f b2 = a2 * c - a1 * s;
            corners = {{m.MultiplyPoint3(p.position + b1 * h), m.MultiplyPoint3(p.position + b2 * h),
                        m.MultiplyPoint3(p.position - b1 * h), m.MultiplyPoint3(p.position - b2 * h)}};
            break;
        }
        case kParticleModeStretched:
        {
            const Vector3f relative = p.velocity - settings.cameraVelocity * settings.cameraVelocityScale;
            const Vector3f tail = m.MultiplyPoint3(p.position - relative * StretchFactor(settings, relative, p.size));
            const float h = std::min(p.size, GetLegacyParticleSizeLimit(settings, tail.z)) * 0.5f;
            const Vector2f side2 = CalculateLineSideVector(q, q - tail, h);
            const Vector3f side(side2.x, side2.y, 0.0f);
            corners = {{q + side, tail + side, tail - side, q - side}};
            break;
        }
        case kParticleModeForwardStretched:
        {
            const Vector3f relative = p.velocity - settings.cameraVelocity * settings.cameraVelocityScale;
            const Vector3f front = m.MultiplyPoint3(p.position + relative * StretchFactor(settings, relative, p.size));
            Vector2f d(front.x - q.x, front.y - q.y);
            if (d.x * d.x + d.y * d.y < kMinimumSpeedSquared)
                d = Vector2f(1.0f, 0.0f);
            const float h = std::min(p.size, GetLegacyParticleSizeLimit(settings, front.z)) * 0.5f;
            const float scale = h / std::sqrt(d.x * d.x + d.y * d.y);
            const Vector3f w(-d.y * scale, d.x * scale, 0.0f);
            corners = {{q + w, front + w, front - w, q - w}};
            break;
        }
        default:
            // Unknown modes draw nothing visible, from this particle's data only.
            corners = {{q, q, q, q}};
            break;
        }
        WriteQuad(corners, GetLegacyParticleFrame(settings, p), p.color, out);
    }
}

void BuildLegacyUVFrames(int xTile, int yTile, std::vector<Rectf>& frames)
{
    frames.clear();
    const int count = xTile * yTile;
    if (count <= 1)
        return;
    frames.resize(count);
    const float width = 1.0f / static_cast<float>(xTile);
    const float height = 1.0f / static_cast<float>(yTile);
    for (int i = 0; i < count; ++i)
    {
        const int row = i / xTile;
        const int column = i - row * xTile;
        frames[i] = Rectf(static_cast<float>(column) * width, 1.0f - height - static_cast<float>(row) * height, width, height);
    }
}

void SortLegacyParticlesBackToFront(const Matrix4x4f& particleToView, Particle* particles, int count, std::vector<float>& depths)
{
    if (depths.size() < static_cast<size_t>(count))
        depths.resize(count);
    const Vector3f row(particleToView.Get(2, 0), particleToView.Get(2, 1), particleToView.Get(2, 2));
    for (int i = 0; i < count; ++i)
        depths[i] = Dot(row, particles[i].position);
    int i = 0;
    while (i < count - 1)
    {
        if (depths[i] > depths[i + 1])
        {
            std::swap(depths[i], depths[i + 1]);
            std::swap(particles[i], particles[i + 1]);
            i = i > 0 ? i - 1 : i + 1;
        }
        else
            ++i;
    }
}
