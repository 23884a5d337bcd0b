#include "Runtime/Graphics/ParticleSystem/EmissionModule.h"

#include <algorithm>

#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

namespace
{
constexpr float kMinimumEmission = 0.0001f;
constexpr float kCycleEndTolerance = 0.0001f;
}

EmissionModule::EmissionModule() : ParticleSystemModule(true) {}

void EmissionModule::Validate()
{
    rate.SetScalar(std::max(rate.scalar, 0.0f));
    // Only four burst slots exist, whatever the file says.
    burstCount = std::min<uint8_t>(burstCount, kMaxParticleBursts);
    for (int i = 0; i < burstCount; ++i)
        burstTimes[i] = std::max(burstTimes[i], 0.0f);
}

float EmissionModule::RateOverSpan(float time, float duration, float length) const
{
    // The random-between states use their upper curve or constant.
    return duration * std::max(0.0f, rate.Evaluate(time / length, 1.0f));
}

double EmissionModule::RateCountOverCycle(float length) const
{
    if (!enabled || type != kEmissionByTime)
        return 0.0;
    // Taken at the end of equal spans, as every step takes the rate.
    constexpr int kSpans = 256;
    const float span = length / static_cast<float>(kSpans);
    double total = 0.0;
    for (int i = 1; i <= kSpans; ++i)
        total += RateOverSpan(span * static_cast<float>(i), span, length);
    return total;
}

int EmissionModule::Emit(EmissionAccumulator& accumulator, int& rateCount, const Vector3f& emitterVelocity, float t0, float t1,
                         float dt, float length) const
{
    if (!enabled)
        return 0;
    const float a = std::max(t0, 0.0f);
    const float b = std::max(t1, 0.0f);
    float n;
    if (type == kEmissionByTime)
        n = a > b ? RateOverSpan(b, b, length) + RateOverSpan(length, length - a, length) : RateOverSpan(b, b - a, length);
    else
        n = RateOverSpan(t1, dt, length) * Magnitude(emitterVelocity);

    // A NaN rate from stored data emits nothing; huge rates count as the most a system can hold.
    constexpr float kMostPerStep = static_cast<float>(kMaxParticlesPerSystem);
    n = n == n ? std::clamp(n, -kMostPerStep, kMostPerStep) : 0.0f;
    accumulator.interval = n < kMinimumEmission ? 1.0f : 1.0f / n;
    accumulator.fraction += n;
    rateCount = static_cast<int>(accumulator.fraction);
    accumulator.fraction -= static_cast<float>(rateCount);

    int result = rateCount;
    if (type == kEmissionByTime)
        result += a > b ? CountBursts(0.0f, b) + CountBursts(a, length + kCycleEndTolerance) : CountBursts(a, b);
    return result;
}

int EmissionModule::CountBursts(float from, float to) const
{
    int count = 0;
    const int bursts = std::min<int>(burstCount, kMaxParticleBursts);
    for (int i = 0; i < bursts; ++i)
        if (from <= burstTimes[i] && burstTimes[i] < to)
            count += burstCounts[i];
    return count;
}
