#pragma once

// EllipsoidParticleEmitter: places new particles in an ellipsoid volume or
// shell around the emitter and adds tangential velocity around it.

#include "Runtime/Filters/Particles/ParticleEmitter.h"

class EllipsoidParticleEmitter : public ParticleEmitter
{
    ZORVO_DECLARE_OBJECT_CLASS(EllipsoidParticleEmitter, ParticleEmitter, 15, false)
    ZORVO_DECLARE_SERIALIZE(EllipsoidParticleEmitter)
public:
    explicit EllipsoidParticleEmitter(MemoryLabel label);
    ~EllipsoidParticleEmitter() override;

    // The generator every ellipsoid emitter places its particles with.
    static Rand& GetEllipsoidRandom();

    // Half-axes in the emitter's frame.
    Vector3f ellipsoid = Vector3f::one;
    // The cube root of this is the inner radius of the shell: 0 fills the volume, 1 only the surface.
    float minEmitterRange = 0.0f;

protected:
    void SetupParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation, int first) override;

private:
    void SetupParticle(Particle& particle, const Vector3f& velocity, const Matrix3x3f& rotation, float deltaTime);
};

template<class TransferFunction>
void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(ellipsoid, "m_Ellipsoid", 2048);
    transfer.Transfer(minEmitterRange, "m_MinEmitterRange");
    if constexpr (TransferFunction::IsReading())
        ReplaceNonFiniteEmitterSettings(*this);
}

ZORVO_DECLARE_CLASS_REGISTRATION(EllipsoidParticleEmitter);
