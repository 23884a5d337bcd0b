#include "Runtime/Filters/Particles/ParticleAnimator.h"

#include <cmath>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/GameObjectExport.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Math/RandomPoints.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(ParticleAnimator, "Runtime/Filters/Particles/ParticleAnimator")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ParticleAnimator)

namespace
{
Rand s_ForceRand(2);
// Due at the next run of the delayed calls, whichever mask it has.
constexpr float kDestroyAtOnce = -100.0f;
}

ParticleAnimator::ParticleAnimator(MemoryLabel label)
    : Zorvo::Component(label)
    , colorAnimation{ColorRGBA32(255, 255, 255, 10), ColorRGBA32(255, 255, 255, 180), ColorRGBA32(255, 255, 255, 255),
                     ColorRGBA32(255, 255, 255, 180), ColorRGBA32(255, 255, 255, 10)}
{
}

ParticleAnimator::~ParticleAnimator() = default;

Rand& ParticleAnimator::GetForceRandom()
{
    return s_ForceRand;
}

bool ParticleAnimator::ShouldAutodestruct(const ParticleEmitterInfo& info) const
{
    if (m_AutodestructState == kAutodestructOff || !IsWorldPlaying())
        return false;
    if (m_AutodestructState == kAutodestructSeenParticles)
        return true;
    // Emitted at some time, switched off since, and nothing left.
    return info.hadEverEmitted && !info.isEmitting;
}

void ParticleAnimator::Update(ParticleArray& particles, ParticleEmitterInfo& info, float deltaTime)
{
    if (particles.empty())
    {
        if (ShouldAutodestruct(info))
            DestroyObjectDelayed(&GetGameObject(), kDestroyAtOnce);
        return;
    }
    if (m_AutodestructState == kAutodestructWaiting)
        m_AutodestructState = kAutodestructSeenParticles;
    if (stopSimulation)
        return;
    info.aabb = MinMaxBox();
    UpdateParticles(particles, info, deltaTime);
    // The size a particle born at maxSize reaches at the end of the longest life.
    if (sizeGrow >= 0.0f)
        info.maxParticleSize = info.maxEmitterParticleSize * std::pow(sizeGrow + 1.0f, info.maxEnergy);
}

void ParticleAnimator::UpdateParticles(ParticleArray& particles, ParticleEmitterInfo& info, float deltaTime)
{
    const float dt = deltaTime;
    const Vector3f forceStep = force * dt;
    const Transform& transform = *static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID));
    const Vector3f axisStep = info.useWorldSpace ? (worldRotationAxis + transform.TransformDirection(localRotationAxis)) * dt
                                                 : (localRotationAxis + transform.InverseTransformDirection(worldRotationAxis)) * dt;
    const float dampFactor = std::pow(damping, dt);
    const Vector3f rndStep = rndForce * dt;
    const float growFactor = std::pow(sizeGrow + 1.0f, dt);
    // Indexed by the life left: K[0] at death, K[4] at birth.
    const ColorRGBA32 keys[kColorKeys] = {colorAnimation[4], colorAnimation[3], colorAnimation[2], colorAnimation[1],
                                          colorAnimation[0]};
    constexpr float kMaxKeyPosition = 4.0f - 1e-5f;

    size_t count = particles.size();
    for (size_t i = 0; i < count;)
    {
        Particle& p = particles[i];
        p.energy -= dt;
        if (!(p.energy > 0.0f))
        {
            p = particles[--count];
            continue;
        }
        if (doesAnimateColor)
        {
            // NaN or infinite positions fall back to the birth colour.
            float t = p.energy * 4.0f / p.startEnergy;
            t = t < kMaxKeyPosition ? t : kMaxKeyPosition;
            const int k = static_cast<int>(t);
            p.color = ColorRGBA32::Lerp(keys[k], keys[k + 1], static_cast<int>((t - static_cast<float>(k)) * 255.0f + 0.5f));
        }
        p.velocity = p.velocity * dampFactor + forceStep;
        p.velocity += RandomPointInsideCube(s_ForceRand, rndStep);
        p.velocity += Cross(axisStep, p.velocity);
        p.position += p.velocity * dt;
        p.size *= growFactor;
        info.aabb.Encapsulate(p.position);
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    particles.resize(count);
}

void ParticleAnimator::GetColorAnimation(ColorRGBAf* colors) const
{
    for (int i = 0; i < kColorKeys; ++i)
        colors[i] = ColorRGBAf(colorAnimation[i]);
}

void ParticleAnimator::SetColorAnimation(const ColorRGBAf* colors)
{
    for (int i = 0; i < kColorKeys; ++i)
        colorAnimation[i] = ColorRGBA32(colors[i]);
}
