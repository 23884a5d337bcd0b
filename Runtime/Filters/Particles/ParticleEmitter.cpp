#include "Runtime/Filters/Particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/RandomPoints.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(ParticleEmitter, "Runtime/Filters/Particles/ParticleEmitter")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ParticleEmitter)

namespace
{
constexpr float kMinimumFrameTime = 0.0001f;
constexpr float kMaxEnergy = 1e20f;
constexpr float kDegreesToRadians = 2.0f * 3.14159265f / 360.0f;
constexpr float kRadiansToDegrees = 0.5f / 3.14159265f * 360.0f;

List<ParticleEmitter> s_Emitters;
Rand s_EmissionRand(5);

// value limited to [0, limit]; NaN counts as 0, so counts drawn from it stay defined.
float LimitCount(float value, float limit)
{
    return value > 0.0f ? std::min(value, limit) : 0.0f;
}

float ClampEnergy(float energy)
{
    return energy > 0.0f ? std::min(energy, kMaxEnergy) : 0.0f;
}
}

ParticleEmitter::ParticleEmitter(MemoryLabel label) : Zorvo::Component(label), m_UpdateNode(this)
{
}

ParticleEmitter::~ParticleEmitter()
{
    m_UpdateNode.Unlink();
}

Transform& ParticleEmitter::GetEmitterTransform() const
{
    return *static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID));
}

void ParticleEmitter::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if (IsActive())
        ResetEmitterPosition();
    // A re-activated one-shot emitter starts a fresh burst.
    if (oneShot)
        ClearParticles();
    SetInUpdateList(IsActive());
}

void ParticleEmitter::Deactivate(int operation)
{
    Super::Deactivate(operation);
    m_Info.hadEverEmitted = false;
    SetInUpdateList(false);
}

Rand& ParticleEmitter::GetEmissionRandom()
{
    return s_EmissionRand;
}

void ParticleEmitter::UpdateAllParticleSystems()
{
    const TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr || time->GetDeltaTime() < kMinimumFrameTime)
        return;
    const float deltaTime = time->GetDeltaTime();
    // The successor is read first: an emitter may leave the list in its own update.
    ListNode<ParticleEmitter>* const end = &*s_Emitters.end();
    for (ListNode<ParticleEmitter>* node = &*s_Emitters.begin(); node != end;)
    {
        ListNode<ParticleEmitter>* next = node->GetNext();
        (*node)->UpdateParticleSystem(deltaTime);
        node = next;
    }
}

void ParticleEmitter::UpdateParticleSystem(float deltaTime)
{
    if (!IsActive() || !m_Enabled)
        return;
    m_Info.maxEmitterParticleSize = maxSize;
    m_Info.maxParticleSize = maxSize;
    m_Info.maxEnergy = ClampEnergy(maxEnergy);
    m_Info.useWorldSpace = useWorldSpace;
    m_Info.isEmitting = m_Emit;
    if (m_Emit)
        m_Info.hadEverEmitted = true;

    Zorvo::GameObject& gameObject = GetGameObject();
    auto* animator = static_cast<ParticleAnimator*>(gameObject.FindComponent(ParticleAnimator::kClassID));
    // A finished one-shot emitter about to be destroyed must not start a new burst.
    const bool finished = animator != nullptr && oneShot && m_Particles.empty() && animator->ShouldAutodestruct(m_Info);
    if (m_Emit && !finished)
        TimedEmit(deltaTime);
    if (animator != nullptr)
        animator->Update(m_Particles, m_Info, deltaTime);
    if (auto* collider = static_cast<WorldParticleCollider*>(gameObject.FindComponent(WorldParticleCollider::kClassID)))
        collider->Update(m_Particles, m_Info, deltaTime);
    if (auto* renderer = static_cast<ParticleRenderer*>(gameObject.FindComponent(ParticleRenderer::kClassID)))
        renderer->SetQueuedForUpdate(true);
}

void ParticleEmitter::TimedEmit(float deltaTime)
{
    const float limit = static_cast<float>(kMaxParticles);
    // In single precision the continuous bias rounds every product of at least 1 up to the next integer.
    const float target = oneShot ? LimitCount(maxEmission, limit) + 0.5f : LimitCount(maxEmission * maxEnergy, limit) + 0.99999994f;
    const auto capacity = static_cast<unsigned>(target);
    if (m_Particles.capacity() < capacity)
        m_Particles.reserve(capacity);

    const float rate = std::min(RangedRandom(s_EmissionRand, minEmission, maxEmission), target);
    unsigned count = 0;
    if (!oneShot)
    {
        const float t = rate * deltaTime + m_EmissionFraction;
        const float whole = LimitCount(std::floor(t), limit);
        count = static_cast<unsigned>(whole);
        m_EmissionFraction = std::isfinite(t) ? t - whole : 0.0f;
    }
    else if (m_Particles.empty())
        count = static_cast<unsigned>(LimitCount(rate + 0.5f, limit));
    count = std::min<unsigned>(count, static_cast<unsigned>(m_Particles.capacity() - m_Particles.size()));

    if (useWorldSpace)
    {
        m_PreviousEmitterPosition = m_EmitterPosition;
        m_EmitterPosition = GetEmitterTransform().GetPosition();
    }
    else
        m_PreviousEmitterPosition = m_EmitterPosition = Vector3f::zero;
    if (count > 0)
        Emit(count, deltaTime > 0.00001f ? 1.0f / deltaTime : 1.0f);
}

void ParticleEmitter::Emit(unsigned count, float inverseDeltaTime)
{
    if (count == 0)
        return;
    if (m_FirstEmission)
    {
        // The first particles are not spread along a path from the origin.
        ResetEmitterPosition();
        m_FirstEmission = false;
    }
    const int first = GetParticleCount();
    const int newCount = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(first) + count, kMaxParticles));
    if (newCount == first)
        return;
    m_Particles.resize(newCount);
    Vector3f velocity;
    Matrix3x3f rotation;
    ComputeEmitBase(velocity, rotation, inverseDeltaTime);
    SetupParticles(m_Particles, velocity, rotation, first);
    SetInUpdateList(IsActive());
}

void ParticleEmitter::ComputeEmitBase(Vector3f& velocity, Matrix3x3f& rotation, float inverseDeltaTime)
{
    const Transform& transform = GetEmitterTransform();
    if (useWorldSpace)
    {
        m_EmitterPosition = transform.GetPosition();
        QuaternionToMatrix(transform.GetRotation(), rotation);
        velocity = rotation.MultiplyVector3(localVelocity) + worldVelocity +
                   (m_EmitterPosition - m_PreviousEmitterPosition) * inverseDeltaTime * emitterVelocityScale;
    }
    else
    {
        rotation = Matrix3x3f::identity;
        velocity = localVelocity + transform.InverseTransformDirection(worldVelocity);
    }
}

void ParticleEmitter::InitParticleEnergy(Rand& generator, Particle& particle, float deltaTime) const
{
    particle.startEnergy = ClampEnergy(RangedRandom(generator, minEnergy, maxEnergy));
    particle.energy = particle.startEnergy + deltaTime + 0.001f;
}

Vector3f ParticleEmitter::DrawPathPosition(Rand& generator, const Vector3f& velocity, float deltaTime) const
{
    const Vector3f flown = m_PreviousEmitterPosition + velocity * RangedRandom(generator, 0.0f, deltaTime);
    return flown + (m_EmitterPosition - m_PreviousEmitterPosition) * Random01(generator);
}

void ParticleEmitter::DrawSpinAndSize(Rand& generator, Particle& particle) const
{
    particle.rotation = rndRotation ? RangedRandom(generator, 0.0f, 2.0f * 3.14159265f) : 0.0f;
    particle.angularVelocity = (angularVelocity + RangedRandom(generator, -rndAngularVelocity, rndAngularVelocity)) * kDegreesToRadians;
    particle.color = ColorRGBA32(255, 255, 255, 255);
    particle.size = RangedRandom(generator, minSize, maxSize);
}

void ParticleEmitter::EmitParticle(const Vector3f& position, const Vector3f& velocity, float size, float energy,
                                   ColorRGBA32 color, float rotationDegrees, float angularVelocityDegrees)
{
    if (m_Particles.size() > kMaxParticles - 1)
        return;
    m_Particles.push_back({position, velocity, size, rotationDegrees * kDegreesToRadians,
                           angularVelocityDegrees * kDegreesToRadians, energy, energy, color});
    m_Info.aabb.Encapsulate(position);
    SetInUpdateList(IsActive());
}

void ParticleEmitter::ResetEmitterPosition()
{
    m_EmitterPosition = useWorldSpace ? GetEmitterTransform().GetPosition() : Vector3f::zero;
    m_PreviousEmitterPosition = m_EmitterPosition;
}

void ParticleEmitter::SetInUpdateList(bool on)
{
    if (on == m_UpdateNode.IsInList())
        return;
    if (on)
        s_Emitters.push_back(m_UpdateNode);
    else
        m_UpdateNode.Unlink();
}

void ParticleEmitter::SetEmit(bool emit)
{
    if (emit == m_Emit)
        return;
    m_Emit = emit;
    SetInUpdateList(IsActive());
    // A re-enabled emitter does not spread particles along the path it travelled while off.
    if (emit)
        ResetEmitterPosition();
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.clear();
    SetInUpdateList(IsActive());
}

void ParticleEmitter::GetParticles(ScriptingParticle* out, int first, int count) const
{
    if (first < 0 || count < 0 || static_cast<size_t>(first) + static_cast<size_t>(count) > m_Particles.size())
    {
        ErrorString("Reading out of bounds particles");
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const Particle& p = m_Particles[first + i];
        out[i] = {p.position, p.velocity, p.size, p.rotation * kRadiansToDegrees, p.angularVelocity * kRadiansToDegrees,
                  p.energy, p.startEnergy, ColorRGBAf(p.color)};
    }
}

void ParticleEmitter::SetParticles(const ScriptingParticle* in, int count)
{
    if (count > kMaxParticles)
    {
        ErrorStringMsg("You are assigning more than %d particles", kMaxParticles);
        count = kMaxParticles;
    }
    count = std::max(count, 0);
    m_Info.aabb = MinMaxBox();
    m_Particles.resize(count);
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        const ScriptingParticle& record = in[i];
        m_Particles[kept] = {record.position, record.velocity, record.size, record.rotation * kDegreesToRadians,
                             record.angularVelocity * kDegreesToRadians, record.energy,
                             std::max(record.startEnergy, record.energy), ColorRGBA32(record.color)};
        m_Info.aabb.Encapsulate(record.position);
        if (record.energy > 0.0f)
            ++kept;
    }
    m_Particles.resize(kept);
}
