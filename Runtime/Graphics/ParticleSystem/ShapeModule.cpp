#include "Runtime/Graphics/ParticleSystem/ShapeModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Math/RandomPoints.h"

namespace
{
constexpr float kMinimumSphereRadius = 0.01f;
constexpr float kMaximumConeAngle = 90.0f;
constexpr float kPi = 3.1415927f;
constexpr float kDegenerateAxis = 0.01f;
uint32_t s_AutomaticSeed = 4919;

// cross(v, (0, 0, 1)).
Vector3f CrossWithZ(const Vector3f& v)
{
    return Vector3f(v.y, -v.x, 0.0f);
}
}

ShapeModule::ShapeModule() : ParticleSystemModule(true) {}

void ShapeModule::Validate()
{
    type = std::clamp(type, static_cast<int>(kParticleShapeSphere), static_cast<int>(kParticleShapeMesh));
    switch (type)
    {
    case kParticleShapeCone:
        angle = std::clamp(angle, 0.0f, kMaximumConeAngle);
        radius = std::max(radius, 0.0f);
        break;
    case kParticleShapeBox:
        boxX = std::max(boxX, 0.0f);
        boxY = std::max(boxY, 0.0f);
        boxZ = std::max(boxZ, 0.0f);
        break;
    case kParticleShapeMesh:
        placementMode = std::clamp(placementMode, 0, 2);
        break;
    default:
        radius = std::max(radius, kMinimumSphereRadius);
        break;
    }
}

void ShapeModule::SeedRandom(const ParticleSystemSettings& settings)
{
    random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : ++s_AutomaticSeed);
}

void ShapeModule::ShapePoint(Vector3f& position, Vector3f& direction)
{
    switch (type)
    {
    case kParticleShapeSphere:
    case kParticleShapeHemisphere:
        position = radius * RandomPointInsideUnitSphere(random);
        break;
    case kParticleShapeSphereShell:
    case kParticleShapeHemisphereShell:
        position = radius * RandomUnitVector(random);
        break;
    case kParticleShapeCone:
    {
        const Vector2f base = RandomInsideUnitCircle(random);
        const Vector2f spread = RandomInsideUnitCircle(random);
        const float alpha = angle / 360.0f * 2.0f * kPi;
        position = Vector3f(radius * base.x, radius * base.y, 0.0f);
        direction = Vector3f(std::sin(alpha) * spread.x, std::sin(alpha) * spread.y, std::cos(alpha));
        return;
    }
    default:
        position = RandomPointInsideCube(random, Vector3f(boxX * 0.5f, boxY * 0.5f, boxZ * 0.5f));
        direction = Vector3f::zAxis;
        return;
    }
    if (type == kParticleShapeHemisphere || type == kParticleShapeHemisphereShell)
        position.z = std::fabs(position.z);
    direction = position;
}

void ShapeModule::Start(const ParticleSystemRuntime& runtime, ParticleChannels& particles, const Matrix4x4f& emitMatrix, int first)
{
    // Mesh placement needs a mesh; without one particles keep the start values.
    if (type == kParticleShapeMesh)
        return;
    const int count = particles.GetCount();
    for (int i = first; i < count; ++i)
    {
        Vector3f position, direction;
        ShapePoint(position, direction);
        EmitFromShape(runtime, particles, emitMatrix, i, position, direction);
    }
}

void ShapeModule::EmitFromShape(const ParticleSystemRuntime& runtime, ParticleChannels& particles, const Matrix4x4f& emitMatrix,
                                int i, const Vector3f& position, Vector3f direction)
{
    if (randomDirection)
        direction = RandomUnitVector(random);
    direction = NormalizeWithFallback(direction, Vector3f::zero);
    const float speed = Magnitude(particles.velocity[i]);
    particles.velocity[i] = emitMatrix.MultiplyVector3(direction * speed);
    const Vector3f offset = emitMatrix.MultiplyVector3(position);
    particles.position[i] = Scale(particles.position[i] + offset, runtime.emitterScale);
    if (particles.HasAxisOfRotation())
    {
        Vector3f axis = CrossWithZ(-direction);
        if (SqrMagnitude(axis) <= kDegenerateAxis)
            axis = CrossWithZ(-offset);
        if (SqrMagnitude(axis) <= kDegenerateAxis)
            axis = Vector3f::yAxis;
        particles.axisOfRotation[i] = Normalize(axis);
    }
}
