#include "Runtime/Graphics/ParticleSystem/SpeedModules.h"

#include <algorithm>

#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Graphics/ParticleSystem/ParticleModuleMath.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

namespace
{
// A range must keep some width, or the speed parameter divides by zero.
constexpr float kMinimumRangeWidth = 0.001f;
}

void SizeBySpeedModule::Validate()
{
    range.x = std::min(range.x, range.y - kMinimumRangeWidth);
}

void SizeBySpeedModule::Apply(const ParticleChannels& particles, int from, int to, float* sizes) const
{
    const SpeedParameter speed(range);
    for (int i = from; i < to; ++i)
        sizes[i] *= std::max(curve.EvaluateCurveFast(SpeedOf(particles, i, speed), particles.randomValue[i]), 0.0f);
}

void SizeBySpeedModule::ScaleMaxSize(ParticleSystemRuntime& runtime) const
{
    runtime.maxSize *= curve.scalar;
}

void RotationBySpeedModule::Validate()
{
    range.y = std::max(range.y, range.x + kMinimumRangeWidth);
}

void RotationBySpeedModule::Update(ParticleChannels& particles, int from, int to) const
{
    const SpeedParameter speed(range);
    for (int i = from; i < to; ++i)
        particles.angularVelocity[i] += curve.EvaluateCurveFast(SpeedOf(particles, i, speed), particles.randomValue[i]);
}

void ColorBySpeedModule::Validate()
{
    range.x = std::min(range.x, range.y - kMinimumRangeWidth);
}

void ColorBySpeedModule::Apply(const ParticleChannels& particles, int from, int to, ColorRGBA32* colors) const
{
    const SpeedParameter speed(range);
    const MinMaxGradientSampler sampler(gradient);
    for (int i = from; i < to; ++i)
        colors[i] = colors[i] * ColorRGBA32(sampler.Evaluate(SpeedOf(particles, i, speed), particles.randomValue[i]));
}
