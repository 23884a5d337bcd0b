#include "Runtime/Graphics/ParticleSystem/InitialModule.h"

#include <algorithm>

#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Math/RandomPoints.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr float kMinimumStartLifetime = 0.05f;
uint32_t s_AutomaticSeed = 4919;
}

InitialModule::InitialModule() : ParticleSystemModule(true) {}

void InitialModule::Validate()
{
    startLifetime.SetScalar(std::max(startLifetime.scalar, kMinimumStartLifetime));
    startSize.SetScalar(std::max(startSize.scalar, 0.0f));
    // A negative stored count would size the storage negatively.
    const int stored = maxNumParticles;
    maxNumParticles = std::clamp(maxNumParticles, 0, kMaxParticlesPerSystem);
    if (maxNumParticles != stored)
        ErrorStringMsg("A particle system holds from 0 to %d particles; its stored maximum of %d is taken as %d.",
                       kMaxParticlesPerSystem, stored, maxNumParticles);
}

bool InitialModule::SupportsProcedural() const
{
    return startLifetime.minMaxState < kMinMaxRandomBetweenCurves;
}

void InitialModule::SeedRandom(const ParticleSystemSettings& settings)
{
    random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : ++s_AutomaticSeed);
}

void InitialModule::Start(const ParticleSystemSettings& settings, ParticleChannels& particles, const Matrix4x4f& emitMatrix,
                          int first, float t)
{
    const float u = t / settings.lengthInSec;
    const Vector3f origin = emitMatrix.GetPosition();
    const Vector3f direction = emitMatrix.GetAxisZ();
    const MinMaxGradientSampler colors(startColor);
    const int count = particles.GetCount();
    for (int i = first; i < count; ++i)
    {
        const float r = Random01(random);
        particles.color[i] = ColorRGBA32(colors.Evaluate(u, r));
        particles.size[i] = std::max(startSize.Evaluate(u, r), 0.0f);
        const float lifetime = std::max(startLifetime.Evaluate(u, r), 0.0f);
        particles.lifetime[i] = lifetime;
        particles.startLifetime[i] = lifetime;
        particles.rotation[i] = startRotation.Evaluate(u, r);
        particles.angularVelocity[i] = 0.0f;
        particles.position[i] = origin;
        particles.velocity[i] = direction;
        particles.animatedVelocity[i] = Vector3f::zero;
        particles.randomValue[i] = r;
        if (particles.HasAxisOfRotation())
            particles.axisOfRotation[i] = Vector3f::zAxis;
        if (particles.HasEmitAccumulator())
            particles.emitAccumulator[i] = 0.0f;
    }
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                           ParticleChannels& particles, int from, int to, float dt) const
{
    Vector3f gravity = runtime.gravity * gravityModifier;
    if (settings.moveWithTransform)
        gravity = runtime.localToWorld.InverseMultiplyVector3Affine(gravity);
    const Vector3f deltaVelocity = gravity * dt;
    for (int i = from; i < to; ++i)
    {
        particles.animatedVelocity[i] = Vector3f::zero;
        particles.velocity[i] += deltaVelocity;
        particles.angularVelocity[i] = 0.0f;
    }
}

void InitialModule::ScaleMaxSize(ParticleSystemRuntime& runtime) const
{
    runtime.maxSize *= startSize.scalar;
}
