#include "Runtime/Filters/Particles/WorldParticleCollider.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(WorldParticleCollider, "Runtime/Filters/Particles/WorldParticleCollider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(WorldParticleCollider)

namespace
{
constexpr float kMinimumStep = 1e-5f;
// A bounced particle rests a little more than half its size off the surface.
constexpr float kRestingOffset = 0.51f;
}

WorldParticleCollider::WorldParticleCollider(MemoryLabel label) : Zorvo::Component(label) {}

WorldParticleCollider::~WorldParticleCollider() = default;

void WorldParticleCollider::Reset()
{
    Super::Reset();
    minKillVelocity = 0.0f;
    bounceFactor = 0.5f;
    collisionEnergyLoss = 0.0f;
    collidesWith = BitField();
    sendCollisionMessage = false;
}

void WorldParticleCollider::Update(ParticleArray& particles, ParticleEmitterInfo& info, float deltaTime)
{
    const PhysicsManager* physics = GetPhysicsManagerPtr();
    if (physics == nullptr)
        return;
    Zorvo::GameObject& self = GetGameObject();
    const bool local = !info.useWorldSpace;
    Matrix4x4f toWorld, toLocal;
    if (local)
    {
        const auto& transform = *static_cast<Transform*>(self.FindComponent(Transform::kClassID));
        transform.GetLocalToWorldMatrixNoScale(toWorld);
        transform.GetWorldToLocalMatrixNoScale(toLocal);
    }
    const int layerMask = static_cast<int>(collidesWith.m_Bits);
    const float minKillSpeedSquared = minKillVelocity * minKillVelocity;
    // Scripts told of a collision may change the particles, so the count and slots are read afresh.
    for (size_t i = 0; i < particles.size();)
    {
        Particle& particle = particles[i];
        Vector3f step = particle.velocity * deltaTime;
        Vector3f start = particle.position - step;
        if (local)
        {
            step = toWorld.MultiplyVector3(step);
            start = toWorld.MultiplyPoint3(start);
        }
        const float length = Magnitude(step);
        RaycastHit hit;
        if (!(length >= kMinimumStep) ||
            !physics->Raycast(Ray(start, step / length), length + particle.size * 0.5f, hit, layerMask))
        {
            ++i;
            continue;
        }
        const Vector3f velocity = local ? toWorld.MultiplyVector3(particle.velocity) : particle.velocity;
        Vector3f newVelocity = ReflectVector(velocity * bounceFactor, hit.normal);
        Vector3f newPosition = hit.point + hit.normal * (particle.size * kRestingOffset);
        if (local)
        {
            newVelocity = toLocal.MultiplyVector3(newVelocity);
            newPosition = toLocal.MultiplyPoint3(newPosition);
        }
        particle.velocity = newVelocity;
        particle.position = newPosition;
        if (sendCollisionMessage && hit.collider != nullptr)
        {
            Zorvo::GameObject& other = hit.collider->GetGameObject();
            self.SendMessageToComponents(kOnParticleCollision, MessageData::FromObject(Zorvo::GameObject::kClassID, &other));
            other.SendMessageToComponents(kOnParticleCollision, MessageData::FromObject(Zorvo::GameObject::kClassID, &self));
            if (i >= particles.size())
                break;
        }
        Particle& after = particles[i];
        after.energy -= collisionEnergyLoss;
        if (!(after.energy > 0.0f) || SqrMagnitude(after.velocity) < minKillSpeedSquared)
        {
            after = particles.back();
            particles.pop_back();
            continue;
        }
        info.aabb.Encapsulate(after.position);
        ++i;
    }
}
