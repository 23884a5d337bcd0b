#pragma once

// The view-space quads of the legacy particle renderer: four vertices per
// particle (position, normal, colour, texture coordinate), in the shape of
// the render mode, with the particle's size limited relative to the view.

#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

enum ParticleRenderMode
{
    kParticleModeBillboard = 0,
    kParticleModeForwardStretched = 1,
    kParticleModeSortedBillboard = 2,
    kParticleModeStretched = 3,
    kParticleModeHorizontalBillboard = 4,
    kParticleModeVerticalBillboard = 5
};

struct LegacyParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(LegacyParticleVertex) == 36);

struct LegacyQuadSettings
{
    // Particle space to view space.
    Matrix4x4f particleToView = Matrix4x4f::identity;
    // The camera's velocity in the particles' space.
    Vector3f cameraVelocity = Vector3f::zero;
    // The in-plane axes of the horizontal and vertical modes, in the particles' space.
    Vector3f axis1 = Vector3f::xAxis;
    Vector3f axis2 = Vector3f::zAxis;
    int renderMode = kParticleModeBillboard;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    float cameraVelocityScale = 0.0f;
    float maxParticleSize = 0.25f;
    float farPlaneWorldWidth = 1.0f;
    float farClip = 1.0f;
    bool orthographic = false;
    const Rectf* frames = nullptr;
    int frameCount = 0;
    int totalFrames = 0;
};

// The frame a particle shows at its life left.
Rectf GetLegacyParticleFrame(const LegacyQuadSettings& settings, const Particle& particle);
// The largest size drawn at view depth z.
float GetLegacyParticleSizeLimit(const LegacyQuadSettings& settings, float z);
// 4 x count vertices; a mode outside 0..5 writes degenerate quads at the particles' view positions.
void BuildLegacyParticleQuads(const LegacyQuadSettings& settings, const Particle* particles, int count, LegacyParticleVertex* out);
// Texture-sheet frames, left to right from the top row; none for a single tile.
void BuildLegacyUVFrames(int xTile, int yTile, std::vector<Rectf>& frames);
// Orders the particles back to front by view depth with an exchange sort that profits from the last frame's order.
void SortLegacyParticlesBackToFront(const Matrix4x4f& particleToView, Particle* particles, int count, std::vector<float>& depths);
