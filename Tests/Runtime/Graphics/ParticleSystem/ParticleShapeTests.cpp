#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Graphics/ParticleSystem/ShapeModule.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/RandomPoints.h"

namespace
{
constexpr int kSamples = 2000;

// kSamples particles started at the origin with unit direction +z, placed by the shape.
ParticleChannels PlaceParticles(ShapeModule& shape, const Matrix4x4f& emitMatrix = Matrix4x4f::identity)
{
    ParticleChannels particles;
    particles.Resize(kSamples);
    for (int i = 0; i < kSamples; ++i)
    {
        particles.position[i] = emitMatrix.GetPosition();
        particles.velocity[i] = emitMatrix.GetAxisZ();
    }
    shape.random.SetSeed(11);
    shape.Start(ParticleSystemRuntime(), particles, emitMatrix, 0);
    return particles;
}

float DegreesFromZ(const Vector3f& direction)
{
    return std::acos(std::fmin(1.0f, direction.z / Magnitude(direction))) * 57.29578f;
}
}

TEST(ParticleShape, EveryShapeKeepsPositionsAndDirectionsWithinItsForm)
{
    struct Case
    {
        const char* name;
        int type;
        std::function<void(ShapeModule&)> configure;
        std::function<bool(const Vector3f& position, const Vector3f& direction)> holds;
    };
    const std::vector<Case> cases = {
        {"sphere", kParticleShapeSphere, [](ShapeModule& s) { s.radius = 2.0f; },
         [](const Vector3f& p, const Vector3f& d) { return Magnitude(p) <= 2.0001f && Magnitude(d) > 0.999f; }},
        {"sphere shell", kParticleShapeSphereShell, [](ShapeModule& s) { s.radius = 2.0f; },
         [](const Vector3f& p, const Vector3f&) { return std::fabs(Magnitude(p) - 2.0f) < 1e-4f; }},
        {"hemisphere", kParticleShapeHemisphere, [](ShapeModule& s) { s.radius = 1.0f; },
         [](const Vector3f& p, const Vector3f& d) { return p.z >= 0.0f && d.z >= 0.0f; }},
        {"hemisphere shell", kParticleShapeHemisphereShell, [](ShapeModule& s) { s.radius = 1.0f; },
         [](const Vector3f& p, const Vector3f&) { return p.z >= 0.0f && std::fabs(Magnitude(p) - 1.0f) < 1e-4f; }},
        {"default cone", kParticleShapeCone, [](ShapeModule&) {},
         [](const Vector3f& p, const Vector3f& d) {
             return p.z == 0.0f && Magnitude(p) <= 1.0001f && DegreesFromZ(d) <= 25.001f;
         }},
        {"narrow cone", kParticleShapeCone, [](ShapeModule& s) { s.angle = 0.0f; },
         [](const Vector3f&, const Vector3f& d) { return d == Vector3f::zAxis; }},
        {"box", kParticleShapeBox, [](ShapeModule& s) { s.boxX = 2.0f; s.boxY = 4.0f; s.boxZ = 6.0f; },
         [](const Vector3f& p, const Vector3f& d) {
             return std::fabs(p.x) <= 1.0f && std::fabs(p.y) <= 2.0f && std::fabs(p.z) <= 3.0f && d == Vector3f::zAxis;
         }},
    };
    for (const Case& c : cases)
    {
        ShapeModule shape;
        shape.type = c.type;
        c.configure(shape);
        const ParticleChannels particles = PlaceParticles(shape);
        int failures = 0;
        for (int i = 0; i < kSamples; ++i)
            failures += c.holds(particles.position[i], particles.velocity[i]) ? 0 : 1;
        EXPECT_EQ(0, failures) << c.name;
    }
}

TEST(ParticleShape, ConeDirectionsFillTheWholeOpening)
{
    ShapeModule shape;
    const ParticleChannels particles = PlaceParticles(shape);
    float widest = 0.0f;
    for (int i = 0; i < kSamples; ++i)
        widest = std::fmax(widest, DegreesFromZ(particles.velocity[i]));
    EXPECT_GT(widest, 23.0f);
}

TEST(ParticleShape, PlacementFollowsTheEmitMatrix)
{
    ShapeModule shape;
    shape.type = kParticleShapeBox;
    shape.boxX = shape.boxY = shape.boxZ = 0.0f;
    Matrix4x4f emitMatrix;
    emitMatrix.SetTR(Vector3f(5.0f, 0.0f, 0.0f), AxisAngleToQuaternion(Vector3f::yAxis, 3.1415927f / 2.0f));
    const ParticleChannels particles = PlaceParticles(shape, emitMatrix);
    EXPECT_EQ(Vector3f(5.0f, 0.0f, 0.0f), particles.position[0]);
    // Local +z turned a quarter about y is world +x.
    EXPECT_NEAR(1.0f, particles.velocity[0].x, 1e-5f);
    EXPECT_NEAR(0.0f, particles.velocity[0].z, 1e-5f);
}

TEST(ParticleShape, RandomDirectionReplacesTheShapeDirection)
{
    ShapeModule shape;
    shape.type = kParticleShapeBox;
    shape.randomDirection = true;
    const ParticleChannels particles = PlaceParticles(shape);
    int backwards = 0;
    for (int i = 0; i < kSamples; ++i)
    {
        EXPECT_NEAR(1.0f, Magnitude(particles.velocity[i]), 1e-4f);
        backwards += particles.velocity[i].z < 0.0f ? 1 : 0;
    }
    EXPECT_GT(backwards, kSamples / 3);
}

TEST(ParticleShape, ValidationClampsByShape)
{
    struct Case
    {
        int type;
        float radius, angle;
        int placementMode;
        int expectedType;
        float expectedRadius, expectedAngle;
        int expectedPlacement;
    };
    const Case cases[] = {
        {kParticleShapeSphere, 0.0f, 25.0f, 0, kParticleShapeSphere, 0.01f, 25.0f, 0},
        {kParticleShapeCone, 0.0f, 120.0f, 0, kParticleShapeCone, 0.0f, 90.0f, 0},
        {kParticleShapeCone, -1.0f, -5.0f, 0, kParticleShapeCone, 0.0f, 0.0f, 0},
        {9, 1.0f, 25.0f, 5, kParticleShapeMesh, 1.0f, 25.0f, 2},
        {-3, 0.0f, 25.0f, 0, kParticleShapeSphere, 0.01f, 25.0f, 0},
    };
    for (const Case& c : cases)
    {
        ShapeModule shape;
        shape.type = c.type;
        shape.radius = c.radius;
        shape.angle = c.angle;
        shape.placementMode = c.placementMode;
        shape.Validate();
        EXPECT_EQ(c.expectedType, shape.type) << "type " << c.type;
        EXPECT_FLOAT_EQ(c.expectedRadius, shape.radius) << "type " << c.type;
        EXPECT_FLOAT_EQ(c.expectedAngle, shape.angle) << "type " << c.type;
        EXPECT_EQ(c.expectedPlacement, shape.placementMode) << "type " << c.type;
    }
}

TEST(RandomPoints, EdgePointsLieOnAnEdgeAndEveryEdgeIsChosen)
{
    Rand rand(5);
    int zeroAt[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i)
    {
        const Vector3f w = RandomBarycentricOnEdge(rand);
        EXPECT_NEAR(1.0f, w.x + w.y + w.z, 1e-5f);
        int zeros = 0;
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_GE(w[k], 0.0f);
            if (w[k] == 0.0f)
            {
                ++zeroAt[k];
                ++zeros;
            }
        }
        EXPECT_GE(zeros, 1);
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(zeroAt[k], 50) << "edge " << k;
}

TEST(RandomPoints, IntegerRangesInBothDirections)
{
    Rand rand(9);
    for (int i = 0; i < 200; ++i)
    {
        const int up = RandomIntRange(rand, 2, 5);
        EXPECT_TRUE(up >= 2 && up < 5) << up;
        const int down = RandomIntRange(rand, 5, 2);
        EXPECT_TRUE(down > 2 && down <= 5) << down;
    }
    EXPECT_EQ(7, RandomIntRange(rand, 7, 7));
}
