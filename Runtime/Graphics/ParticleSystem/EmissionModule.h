#pragma once

// How many particles a system asks for: a rate per second or per unit of
// distance over the cycle, and up to four bursts at times of the cycle.

#include <cstdint>

#include "Runtime/Graphics/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Math/Vector3.h"

struct EmissionAccumulator;

enum ParticleEmissionType
{
    kEmissionByTime = 0,
    kEmissionByDistance = 1
};

inline constexpr int kMaxParticleBursts = 4;

class EmissionModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(EmissionModule)
public:
    EmissionModule();

    void Validate() override;
    bool SupportsProcedural() const override { return type != kEmissionByDistance; }

    // The count for the cycle interval [t0, t1); the rate part goes through
    // the accumulator and its whole particles are returned in rateCount too.
    int Emit(EmissionAccumulator& accumulator, int& rateCount, const Vector3f& emitterVelocity, float t0, float t1, float dt,
             float length) const;
    int CountBursts(float from, float to) const;
    // The rate-driven particles of one whole cycle of emission by time; none
    // when disabled or emitting by distance.
    double RateCountOverCycle(float length) const;

    int type = kEmissionByTime;
    MinMaxCurve rate;
    uint16_t burstCounts[kMaxParticleBursts] = {30, 30, 30, 30};
    float burstTimes[kMaxParticleBursts] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t burstCount = 0;

private:
    float RateOverSpan(float time, float duration, float length) const;
};

template<class TransferFunction>
void EmissionModule::Transfer(TransferFunction& transfer)
{
    static constexpr const char* kCountNames[kMaxParticleBursts] = {"cnt0", "cnt1", "cnt2", "cnt3"};
    static constexpr const char* kTimeNames[kMaxParticleBursts] = {"time0", "time1", "time2", "time3"};
    TransferEnabled(transfer);
    transfer.Transfer(type, "m_Type");
    transfer.Transfer(rate, "rate");
    for (int i = 0; i < kMaxParticleBursts; ++i)
        transfer.Transfer(burstCounts[i], kCountNames[i]);
    for (int i = 0; i < kMaxParticleBursts; ++i)
        transfer.Transfer(burstTimes[i], kTimeNames[i]);
    transfer.Transfer(burstCount, "m_BurstCount");
    transfer.Align();
}
