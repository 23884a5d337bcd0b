// The legacy renderer's quads: texture-sheet frames, the size limit, the
// shapes of the render modes and the back-to-front sort.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Filters/Particles/LegacyParticleQuads.h"

namespace
{
Particle MakeParticle(const Vector3f& position, float size = 1.0f, float rotation = 0.0f)
{
    return {position, Vector3f::zero, size, rotation, 0.0f, 1.0f, 1.0f, ColorRGBA32(10, 20, 30, 40)};
}

float QuadArea(const LegacyParticleVertex* v)
{
    // Two triangles in the view plane.
    auto cross2 = [](const Vector3f& a, const Vector3f& b, const Vector3f& c) {
        return 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    };
    return cross2(v[0].position, v[1].position, v[2].position) + cross2(v[0].position, v[2].position, v[3].position);
}

LegacyQuadSettings Unlimited(int mode)
{
    LegacyQuadSettings settings;
    settings.renderMode = mode;
    settings.orthographic = true;
    settings.farPlaneWorldWidth = 1000.0f;
    settings.maxParticleSize = 1.0f;
    return settings;
}

TEST(LegacyParticleQuads, SheetFramesFollowTheLifeLeft)
{
    std::vector<Rectf> frames;
    BuildLegacyUVFrames(1, 1, frames);
    EXPECT_TRUE(frames.empty());
    BuildLegacyUVFrames(4, 2, frames);
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(frames[0], Rectf(0.0f, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(frames[5], Rectf(0.25f, 0.0f, 0.25f, 0.5f));

    LegacyQuadSettings settings = Unlimited(kParticleModeBillboard);
    settings.frames = frames.data();
    settings.frameCount = 8;
    settings.totalFrames = 8;
    Particle p = MakeParticle(Vector3f(0.0f, 0.0f, -5.0f));
    p.energy = 0.6f;
    EXPECT_EQ(GetLegacyParticleFrame(settings, p), Rectf(0.75f, 0.5f, 0.25f, 0.5f));
    // No cycles: every particle shows the first frame.
    settings.totalFrames = 0;
    EXPECT_EQ(GetLegacyParticleFrame(settings, p), frames[0]);
    // Two cycles wrap round the sheet.
    settings.totalFrames = 16;
    p.energy = 0.3f;
    EXPECT_EQ(GetLegacyParticleFrame(settings, p), frames[11 % 8]);
    settings.frameCount = 0;
    EXPECT_EQ(GetLegacyParticleFrame(settings, p), Rectf(0.0f, 0.0f, 1.0f, 1.0f));

    LegacyParticleVertex v[4];
    settings.frameCount = 8;
    settings.totalFrames = 8;
    p.energy = 0.6f;
    BuildLegacyParticleQuads(settings, &p, 1, v);
    EXPECT_EQ(v[0].uv, Vector2f(0.75f, 1.0f));
    EXPECT_EQ(v[1].uv, Vector2f(1.0f, 1.0f));
    EXPECT_EQ(v[2].uv, Vector2f(1.0f, 0.5f));
    EXPECT_EQ(v[3].uv, Vector2f(0.75f, 0.5f));
    EXPECT_EQ(v[2].color, p.color);
    EXPECT_EQ(v[2].normal, Vector3f::zAxis);
}

TEST(LegacyParticleQuads, SizeIsLimitedRelativeToTheView)
{
    LegacyQuadSettings settings;
    settings.farPlaneWorldWidth = 200.0f;
    settings.farClip = 100.0f;
    settings.maxParticleSize = 0.25f;
    EXPECT_FLOAT_EQ(GetLegacyParticleSizeLimit(settings, -10.0f), 5.0f);
    Particle p = MakeParticle(Vector3f(0.0f, 0.0f, -10.0f), 8.0f);
    LegacyParticleVertex v[4];
    BuildLegacyParticleQuads(settings, &p, 1, v);
    EXPECT_EQ(v[0].position, Vector3f(-2.5f, 2.5f, -10.0f));
    EXPECT_EQ(v[2].position, Vector3f(2.5f, -2.5f, -10.0f));
    settings.orthographic = true;
    EXPECT_FLOAT_EQ(GetLegacyParticleSizeLimit(settings, -10.0f), 50.0f);
}

TEST(LegacyParticleQuads, ShapesOfTheModes)
{
    struct Case
    {
        int mode;
        Vector3f velocity;
        float rotation;
        float area;
    } cases[] = {
        {kParticleModeBillboard, Vector3f::zero, 0.0f, 1.0f},
        {kParticleModeSortedBillboard, Vector3f::zero, 0.7f, 1.0f},
        // At rest the stretched quad collapses.
        {kParticleModeStretched, Vector3f::zero, 0.0f, 0.0f},
        // Length 2 per unit of size along a sideways velocity, width 1.
        {kParticleModeStretched, Vector3f(3.0f, 0.0f, 0.0f), 0.0f, 2.0f},
        {kParticleModeForwardStretched, Vector3f(0.0f, 3.0f, 0.0f), 0.0f, 2.0f},
        // Seen from the side, the horizontal square is a line.
        {kParticleModeHorizontalBillboard, Vector3f::zero, 0.0f, 0.0f},
        {99, Vector3f::zero, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        const LegacyQuadSettings settings = Unlimited(c.mode);
        Particle p = MakeParticle(Vector3f(1.0f, 2.0f, -5.0f), 1.0f, c.rotation);
        p.velocity = c.velocity;
        LegacyParticleVertex v[4];
        BuildLegacyParticleQuads(settings, &p, 1, v);
        EXPECT_NEAR(QuadArea(v), c.area, 1e-4f) << c.mode;
        if (c.mode != kParticleModeHorizontalBillboard)
        {
            EXPECT_EQ(v[0].position.z, -5.0f) << c.mode;
        }
    }
}

TEST(LegacyParticleQuads, ForwardStretchTowardsTheCameraRunsAlongY)
{
    LegacyQuadSettings settings = Unlimited(kParticleModeForwardStretched);
    Particle p = MakeParticle(Vector3f(0.0f, 0.0f, -5.0f));
    p.velocity = Vector3f(0.0f, 0.0f, 1.0f);
    LegacyParticleVertex v[4];
    BuildLegacyParticleQuads(settings, &p, 1, v);
    EXPECT_TRUE(CompareApproximately(v[0].position, Vector3f(0.0f, 0.5f, -5.0f), 1e-6f));
    EXPECT_TRUE(CompareApproximately(v[3].position, Vector3f(0.0f, -0.5f, -5.0f), 1e-6f));
    EXPECT_TRUE(CompareApproximately(v[1].position, Vector3f(0.0f, 0.5f, -3.0f), 1e-6f));
}

TEST(LegacyParticleQuads, HorizontalRotationSwitchesTheRestOfTheDraw)
{
    // Looking straight down: the particles' x-z plane faces the camera.
    LegacyQuadSettings settings = Unlimited(kParticleModeHorizontalBillboard);
    settings.particleToView.SetIdentity();
    settings.particleToView.Get(1, 1) = 0.0f;
    settings.particleToView.Get(1, 2) = -1.0f;
    settings.particleToView.Get(2, 1) = 1.0f;
    settings.particleToView.Get(2, 2) = 0.0f;
    settings.particleToView.Get(2, 3) = -10.0f;
    const Particle particles[] = {MakeParticle(Vector3f::zero), MakeParticle(Vector3f(3.0f, 0.0f, 0.0f), 1.0f, 0.5f),
                                  MakeParticle(Vector3f(6.0f, 0.0f, 0.0f))};
    LegacyParticleVertex v[12];
    BuildLegacyParticleQuads(settings, particles, 3, v);
    EXPECT_NEAR(QuadArea(v), 1.0f, 1e-5f);
    EXPECT_NEAR(QuadArea(v + 4), 0.5f, 1e-5f);
    // The unrotated particle after a rotated one is drawn as the diamond.
    EXPECT_NEAR(QuadArea(v + 8), 0.5f, 1e-5f);
    EXPECT_TRUE(CompareApproximately(v[8].position, Vector3f(6.5f, 0.0f, -10.0f), 1e-5f));
}

TEST(LegacyParticleQuads, SortPutsTheFarthestFirstAndKeepsTheOrder)
{
    Particle particles[] = {MakeParticle(Vector3f(0.0f, 0.0f, -1.0f)), MakeParticle(Vector3f(1.0f, 0.0f, -5.0f)),
                            MakeParticle(Vector3f(2.0f, 0.0f, -3.0f))};
    std::vector<float> depths;
    SortLegacyParticlesBackToFront(Matrix4x4f::identity, particles, 3, depths);
    EXPECT_EQ(particles[0].position.z, -5.0f);
    EXPECT_EQ(particles[1].position.z, -3.0f);
    EXPECT_EQ(particles[2].position.z, -1.0f);
    EXPECT_EQ(particles[2].position.x, 0.0f);
}
}
