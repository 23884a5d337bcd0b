#pragma once

// Names up to three other systems as sub-emitters: one emitting from every
// living particle (birth), one where particles die, one where they collide.
// The step only queues sub-emissions; they are carried out on the main
// thread after the frame's jobs.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"

class ParticleChannels;
class ParticleSystem;

enum SubEmitterIndex
{
    kSubEmitterBirth = 0,
    kSubEmitterDeath = 1,
    kSubEmitterCollision = 2,
    kSubEmitterCount = 3
};

// Of equal entries only the last one stays.
void RemoveDuplicateSubEmitters(ParticleSystem* subEmitters[kSubEmitterCount]);

class SubModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(SubModule)
public:
    SubModule() : ParticleSystemModule(false) {}
    bool SupportsProcedural() const override { return false; }

    // Resolved anew at every call; null for empty or destroyed references.
    ParticleSystem* GetSubEmitter(int index) const;
    bool HasSubEmitter(int index) const { return GetSubEmitter(index) != nullptr; }
    void GetSubEmitters(ParticleSystem* out[kSubEmitterCount]) const;
    // Queues the birth sub-emissions of particles [from, to).
    void Update(ParticleSystem& system, ParticleChannels& particles, int from, int to, float dt) const;

    PPtr<ParticleSystem> subEmitters[kSubEmitterCount];
};

template<class TransferFunction>
void SubModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(subEmitters[kSubEmitterBirth], "subEmitterBirth");
    transfer.Transfer(subEmitters[kSubEmitterDeath], "subEmitterDeath");
    transfer.Transfer(subEmitters[kSubEmitterCollision], "subEmitterCollision");
}
