#include "Runtime/Graphics/ParticleSystem/SubModule.h"

#include <algorithm>

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

void RemoveDuplicateSubEmitters(ParticleSystem* subEmitters[kSubEmitterCount])
{
    for (int i = 0; i < kSubEmitterCount - 1; ++i)
        for (int j = i + 1; j < kSubEmitterCount; ++j)
            if (subEmitters[i] != nullptr && subEmitters[i] == subEmitters[j])
                subEmitters[i] = nullptr;
}

ParticleSystem* SubModule::GetSubEmitter(int index) const
{
    return subEmitters[index];
}

void SubModule::GetSubEmitters(ParticleSystem* out[kSubEmitterCount]) const
{
    for (int k = 0; k < kSubEmitterCount; ++k)
        out[k] = GetSubEmitter(k);
}

void SubModule::Update(ParticleSystem& system, ParticleChannels& p, int from, int to, float dt) const
{
    const ParticleSystemRuntime& runtime = system.GetRuntime();
    const SubEmitterFrame& frame = runtime.subEmitterFrame;
    if (!frame.present[kSubEmitterBirth] || frame.birthStartLifetime < runtime.accumulatedTime)
        return;
    for (int i = from; i < to; ++i)
    {
        const float age = std::max(p.startLifetime[i] - p.lifetime[i] - dt, 0.0f) - frame.birthStartDelay;
        if (age < 0.0f || age >= frame.birthDuration)
            continue;
        EmissionAccumulator accumulator{0.0f, p.emitAccumulator[i]};
        if (!system.QueueSubEmission(accumulator, kSubEmitterBirth, i, age, dt, frame.birthDuration))
            return;
        p.emitAccumulator[i] = accumulator.fraction;
    }
}
