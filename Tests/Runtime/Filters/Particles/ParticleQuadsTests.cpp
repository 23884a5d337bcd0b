#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Filters/Particles/ParticleQuads.h"
#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSort.h"

namespace
{
// One particle of size 2 at world position p with the velocity given.
struct OneParticle
{
    explicit OneParticle(const Vector3f& p, const Vector3f& velocity = Vector3f::zero)
    {
        particles.Resize(1);
        particles.position[0] = p;
        particles.velocity[0] = velocity;
        particles.animatedVelocity[0] = Vector3f::zero;
        particles.rotation[0] = 0.0f;
        particles.size[0] = size;
    }
    std::vector<ParticleVertex> Generate(const ParticleRenderData& data, const float* uvFrames = nullptr) const
    {
        std::vector<ParticleVertex> out(4);
        GenerateParticleQuads(data, particles, {&color, &size, uvFrames}, 0, 1, out.data());
        return out;
    }
    ParticleChannels particles;
    ColorRGBA32 color = ColorRGBA32(10, 20, 30, 40);
    float size = 2.0f;
};

// Nothing limits the size: a very wide far plane. The camera looks along +z from 10 units back.
ParticleRenderData Unlimited(int renderMode)
{
    ParticleRenderData data;
    data.renderMode = renderMode;
    data.viewMatrix.SetTranslate(Vector3f(0.0f, 0.0f, -10.0f));
    data.farPlaneWorldWidth = 1000.0f;
    data.farClipPlane = 1.0f;
    return data;
}

void ExpectCorners(const std::vector<ParticleVertex>& quad, const std::vector<Vector3f>& corners)
{
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(corners[k].x, quad[k].position.x, 1e-5f) << "corner " << k;
        EXPECT_NEAR(corners[k].y, quad[k].position.y, 1e-5f) << "corner " << k;
        EXPECT_NEAR(corners[k].z, quad[k].position.z, 1e-5f) << "corner " << k;
    }
}
}

TEST(ParticleQuads, BillboardCornersGoClockwiseFromTopLeftInViewSpace)
{
    const ParticleRenderData data = Unlimited(kParticleRenderBillboard);
    const OneParticle one(Vector3f(3.0f, 4.0f, 0.0f));
    const std::vector<ParticleVertex> quad = one.Generate(data);
    ExpectCorners(quad, {{2, 5, -10}, {4, 5, -10}, {4, 3, -10}, {2, 3, -10}});
    for (const ParticleVertex& v : quad)
    {
        EXPECT_EQ(one.color, v.color);
        EXPECT_EQ(Vector3f::zAxis, v.normal);
    }
}

TEST(ParticleQuads, HorizontalBillboardIsADiamondInTheGroundPlane)
{
    const OneParticle one(Vector3f(1.0f, 2.0f, 3.0f));
    ExpectCorners(one.Generate(Unlimited(kParticleRenderHorizontalBillboard)), {{0, 2, -7}, {1, 2, -6}, {2, 2, -7}, {1, 2, -8}});
}

TEST(ParticleQuads, VerticalBillboardStandsUpright)
{
    const OneParticle one(Vector3f(0.0f, 0.0f, 0.0f));
    const std::vector<ParticleVertex> quad = one.Generate(Unlimited(kParticleRenderVerticalBillboard));
    // Seen along z, the side axis is x and the corners are right, up, left, down.
    ExpectCorners(quad, {{1, 0, -10}, {0, 1, -10}, {-1, 0, -10}, {0, -1, -10}});
}

TEST(ParticleQuads, StretchedQuadsTrailBehindTheirVelocity)
{
    const ParticleRenderData data = Unlimited(kParticleRenderStretch);
    // Length scale 2 of a size-1 particle: the tail lies 2 behind, whatever the speed.
    OneParticle moving(Vector3f::zero, Vector3f(5.0f, 0.0f, 0.0f));
    moving.size = 1.0f;
    const std::vector<ParticleVertex> quad = moving.Generate(data);
    EXPECT_NEAR(-2.0f, quad[1].position.x, 1e-5f);
    EXPECT_NEAR(0.0f, quad[0].position.x, 1e-5f);
    EXPECT_NEAR(1.0f, std::fabs(quad[0].position.y - quad[3].position.y), 1e-5f);

    // At rest the quad collapses to its head.
    const OneParticle resting(Vector3f::zero);
    for (const ParticleVertex& v : resting.Generate(data))
        EXPECT_EQ(Vector3f(0.0f, 0.0f, -10.0f), v.position);
}

TEST(ParticleQuads, QuadsAreLimitedToTheMaximumScreenShare)
{
    ParticleRenderData data;
    data.viewMatrix.SetTranslate(Vector3f(0.0f, 0.0f, -4.0f));
    data.maxParticleSize = 0.5f;
    data.farPlaneWorldWidth = 10.0f;
    data.farClipPlane = 10.0f;
    // At depth 4 the limit is 0.5 x 10 / 10 x 4 = 2: a size-2 quad fits, a size-8 one is cut to 2.
    OneParticle big(Vector3f::zero);
    big.size = 8.0f;
    EXPECT_NEAR(2.0f, big.Generate(data)[1].position.x - big.Generate(data)[0].position.x, 1e-5f);
    data.orthographic = true;
    EXPECT_NEAR(5.0f, big.Generate(data)[1].position.x - big.Generate(data)[0].position.x, 1e-5f);
}

TEST(ParticleQuads, TextureSheetFramesAndTheirBlend)
{
    const OneParticle one(Vector3f::zero);
    ParticleRenderData data = Unlimited(kParticleRenderBillboard);
    // The whole texture, and the unwrapped next frame below it in the tangents.
    std::vector<ParticleVertex> quad = one.Generate(data);
    const Vector2f whole[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Vector4f next[4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, -1, 0, 0}, {0, -1, 0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(whole[k], quad[k].uv) << k;
        EXPECT_EQ(next[k], quad[k].tangent) << k;
    }
    // A 4 x 2 sheet at 0.5: frame 4, row 1 column 0.
    data.tilesX = 4;
    data.tilesY = 2;
    const float half = 0.5f;
    quad = one.Generate(data, &half);
    EXPECT_EQ(Vector2f(0.0f, 0.5f), quad[0].uv);
    EXPECT_EQ(Vector2f(0.25f, 0.0f), quad[2].uv);
    const float between = 0.5625f;
    quad = one.Generate(data, &between);
    EXPECT_FLOAT_EQ(0.5f, quad[0].tangent.z);
}

TEST(ParticleQuads, BadSheetFramesShowTheFirstOrLastTile)
{
    const OneParticle one(Vector3f::zero);
    ParticleRenderData data = Unlimited(kParticleRenderBillboard);
    data.tilesX = 4;
    data.tilesY = 2;
    // NaN and negative frames show the first tile with no blend.
    for (float bad : {std::nanf(""), -3.0f, -INFINITY})
    {
        const std::vector<ParticleVertex> quad = one.Generate(data, &bad);
        EXPECT_EQ(Vector2f(0.0f, 1.0f), quad[0].uv) << bad;
        EXPECT_EQ(Vector2f(0.25f, 0.5f), quad[2].uv) << bad;
        EXPECT_EQ(0.0f, quad[0].tangent.z) << bad;
    }
    // Frames far past the sheet stop one past its last tile, as a frame of exactly 1 does.
    const float one_ = 1.0f;
    const std::vector<ParticleVertex> last = one.Generate(data, &one_);
    for (float huge : {1.0e30f, INFINITY})
    {
        const std::vector<ParticleVertex> quad = one.Generate(data, &huge);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(last[k].uv, quad[k].uv) << huge << " corner " << k;
            EXPECT_EQ(last[k].tangent, quad[k].tangent) << huge << " corner " << k;
        }
    }
}

TEST(ParticleQuads, OtherRenderModesWriteNothing)
{
    const OneParticle one(Vector3f::zero);
    std::vector<ParticleVertex> out(4);
    out[0].position = Vector3f(7.0f, 7.0f, 7.0f);
    for (int mode : {static_cast<int>(kParticleRenderMesh), 9, -1})
    {
        GenerateParticleQuads(Unlimited(mode), one.particles, {&one.color, &one.size, nullptr}, 0, 1, out.data());
        EXPECT_EQ(Vector3f(7.0f, 7.0f, 7.0f), out[0].position) << mode;
    }
}

TEST(ParticleSort, OrdersByDepthOrByRemainingLifetime)
{
    ParticleChannels particles;
    const float depths[] = {3.0f, -1.0f, 7.0f, 0.5f, 2.0f};
    const float lifetimes[] = {0.2f, 0.9f, 0.1f, 0.5f, 0.3f};
    particles.Resize(5);
    for (int i = 0; i < 5; ++i)
    {
        particles.position[i] = Vector3f(0.0f, 0.0f, depths[i]);
        particles.lifetime[i] = lifetimes[i];
        particles.size[i] = static_cast<float>(i);
    }
    SortParticles(particles, Matrix4x4f::identity, kParticleSortByDistance);
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(particles.position[i - 1].z, particles.position[i].z);
    // Every channel moved with its particle.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(depths[static_cast<int>(particles.size[i])], particles.position[i].z);

    SortParticles(particles, Matrix4x4f::identity, kParticleSortOldestInFront);
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(particles.lifetime[i - 1], particles.lifetime[i]);
    SortParticles(particles, Matrix4x4f::identity, kParticleSortYoungestInFront);
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(particles.lifetime[i - 1], particles.lifetime[i]);
}
