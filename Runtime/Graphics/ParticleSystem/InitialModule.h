#pragma once

// Start values of new particles, gravity in every step, and the start size's
// share of the bounds; owns the system's random generator.

#include "Runtime/Graphics/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Graphics/ParticleSystem/MinMaxGradient.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Math/Random.h"

class ParticleChannels;
struct ParticleSystemRuntime;
struct ParticleSystemSettings;

class InitialModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(InitialModule)
public:
    InitialModule();

    void Validate() override;
    bool SupportsProcedural() const override;

    // The settings' seed, or the next value of a process-wide counter.
    void SeedRandom(const ParticleSystemSettings& settings);
    // Start values of the particles from first to the end; t is the cycle time.
    void Start(const ParticleSystemSettings& settings, ParticleChannels& particles, const Matrix4x4f& emitMatrix, int first,
               float t);
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime, ParticleChannels& particles,
                int from, int to, float dt) const;
    void ScaleMaxSize(ParticleSystemRuntime& runtime) const;

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    int maxNumParticles = 1000;
    Rand random;
};

template<class TransferFunction>
void InitialModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(startLifetime, "startLifetime");
    transfer.Transfer(startSpeed, "startSpeed");
    transfer.Transfer(startColor, "startColor");
    transfer.Transfer(startSize, "startSize");
    transfer.Transfer(startRotation, "startRotation");
    transfer.Transfer(gravityModifier, "gravityModifier");
    transfer.Transfer(inheritVelocity, "inheritVelocity");
    transfer.Transfer(maxNumParticles, "maxNumParticles");
}
