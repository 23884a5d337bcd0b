#pragma once

// WorldParticleCollider: bounces the legacy emitter's particles off the
// physics world. The emitter's frame calls it after the animator has moved
// them; it casts each particle's last step as a ray, puts a particle that hit
// back on the surface with its velocity reflected, and can tell both game
// objects through "OnParticleCollision".

#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Utilities/BitField.h"

class WorldParticleCollider : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(WorldParticleCollider, Zorvo::Component, 76, false)
    ZORVO_DECLARE_SERIALIZE(WorldParticleCollider)
public:
    explicit WorldParticleCollider(MemoryLabel label);
    ~WorldParticleCollider() override;

    void Reset() override;
    void Update(ParticleArray& particles, ParticleEmitterInfo& info, float deltaTime);

    float minKillVelocity = 0.0f;
    float bounceFactor = 0.5f;
    // Seconds of life a collision takes.
    float collisionEnergyLoss = 0.0f;
    BitField collidesWith;
    bool sendCollisionMessage = false;
};

template<class TransferFunction>
void WorldParticleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(bounceFactor, "m_BounceFactor");
    transfer.Transfer(collisionEnergyLoss, "m_CollisionEnergyLoss");
    transfer.Transfer(collidesWith, "m_CollidesWith");
    transfer.Transfer(sendCollisionMessage, "m_SendCollisionMessage");
    transfer.Align();
    transfer.Transfer(minKillVelocity, "m_MinKillVelocity");
}

ZORVO_DECLARE_CLASS_REGISTRATION(WorldParticleCollider);
