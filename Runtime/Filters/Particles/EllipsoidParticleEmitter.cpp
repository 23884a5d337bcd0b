#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"

#include <cmath>

#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/RandomPoints.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(EllipsoidParticleEmitter, "Runtime/Filters/Particles/EllipsoidParticleEmitter")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(EllipsoidParticleEmitter)

namespace
{
Rand s_EllipsoidRand(3);
}

Rand& EllipsoidParticleEmitter::GetEllipsoidRandom()
{
    return s_EllipsoidRand;
}

EllipsoidParticleEmitter::EllipsoidParticleEmitter(MemoryLabel label) : ParticleEmitter(label)
{
}

EllipsoidParticleEmitter::~EllipsoidParticleEmitter() = default;

void EllipsoidParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                                              int first)
{
    const TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (size_t i = first; i < particles.size(); ++i)
    {
        SetupParticle(particles[i], velocity, rotation, deltaTime);
        GetInfo().aabb.Encapsulate(particles[i].position);
    }
}

void EllipsoidParticleEmitter::SetupParticle(Particle& p, const Vector3f& velocity, const Matrix3x3f& rotation, float deltaTime)
{
    InitParticleEnergy(s_EllipsoidRand, p, deltaTime);
    p.position = DrawPathPosition(s_EllipsoidRand, velocity, deltaTime);
    const Vector3f direction = RandomUnitVector(s_EllipsoidRand);
    const Vector3f offset = Scale(ellipsoid, direction) * std::cbrt(RangedRandom(s_EllipsoidRand, minEmitterRange, 1.0f));
    p.position += rotation.MultiplyVector3(offset);
    p.velocity = velocity + rotation.MultiplyVector3(Scale(rndVelocity, RandomPointInsideUnitSphere(s_EllipsoidRand)));
    // The second direction is not in general perpendicular to the offset.
    const Vector3f around = NormalizeWithFallback(Vector3f(offset.z, 0.0f, -offset.x));
    const Vector3f across = NormalizeWithFallback(Vector3f(offset.x, 0.0f, -offset.y));
    const Vector3f outward = NormalizeWithFallback(offset);
    p.velocity += rotation.MultiplyVector3(around * tangentVelocity.x);
    p.velocity += rotation.MultiplyVector3(across * tangentVelocity.y);
    p.velocity += rotation.MultiplyVector3(outward * tangentVelocity.z);
    // The tangential terms draw nothing, so the spin, colour and size follow them.
    DrawSpinAndSize(s_EllipsoidRand, p);
}
