#include "Runtime/Graphics/ParticleSystem/LifetimeModules.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Graphics/ParticleSystem/ParticleModuleMath.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Math/RandomPoints.h"

namespace
{
constexpr int kMaxUVTiles = 4096;

bool UsesRandom(const MinMaxCurve& curve)
{
    return curve.minMaxState == kMinMaxRandomBetweenCurves || curve.minMaxState == kMinMaxRandomBetweenScalars;
}

float Age(const ParticleChannels& particles, int i)
{
    return NormalizedAge(particles.startLifetime[i], particles.lifetime[i]);
}

// The part of a speed above the limit kept after dampening, with the sign of a.
float Damp(float a, float limit, float dampen)
{
    const float magnitude = std::fabs(a);
    const float damped = limit < magnitude ? limit + (magnitude - limit) * (1.0f - dampen) : magnitude;
    return a < 0.0f ? -damped : damped;
}
}

Vector3f ModuleVectorToSimulation(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                                  bool moduleInWorld, const Vector3f& value)
{
    Matrix4x4f toSimulation;
    if (!GetModuleToSimulationMatrix(toSimulation, !settings.moveWithTransform, moduleInWorld, runtime.localToWorld))
        return value;
    return toSimulation.MultiplyVector3(value);
}

void SizeModule::Apply(const ParticleChannels& particles, int from, int to, float* sizes) const
{
    PolynomialCurve polynomial;
    if (curve.GetTimePolynomial(polynomial))
    {
        const float* __restrict start = particles.startLifetime.data();
        const float* __restrict life = particles.lifetime.data();
        float* __restrict out = sizes;
        for (int i = from; i < to; ++i)
            out[i] *= std::max(polynomial.Evaluate(NormalizedAge(start[i], life[i])), 0.0f);
        return;
    }
    for (int i = from; i < to; ++i)
        sizes[i] *= std::max(curve.EvaluateCurveFast(Age(particles, i), particles.randomValue[i]), 0.0f);
}

void SizeModule::ScaleMaxSize(ParticleSystemRuntime& runtime) const
{
    runtime.maxSize *= curve.scalar;
}

void RotationModule::Update(ParticleChannels& particles, int from, int to) const
{
    for (int i = from; i < to; ++i)
        particles.angularVelocity[i] += curve.EvaluateCurveFast(Age(particles, i), particles.randomValue[i]);
}

void ColorModule::Apply(const ParticleChannels& particles, int from, int to, ColorRGBA32* colors) const
{
    // The byte colours of one gradient or colour need no trip through floats (it would give them back unchanged).
    switch (gradient.minMaxState)
    {
    case kMinMaxGradientGradient:
    {
        const GradientSampler sampler(gradient.maxGradient);
        GradientSampler::TwoKeys keys;
        if (sampler.GetTwoKeys(keys))
        {
            const float* __restrict start = particles.startLifetime.data();
            const float* __restrict life = particles.lifetime.data();
            ColorRGBA32* __restrict out = colors;
            for (int i = from; i < to; ++i)
                out[i] = out[i] * GradientSampler::Evaluate(keys, NormalizedAge(start[i], life[i]));
            return;
        }
        for (int i = from; i < to; ++i)
            colors[i] = colors[i] * sampler.Evaluate(Age(particles, i));
        return;
    }
    case kMinMaxGradientColor:
        for (int i = from; i < to; ++i)
            colors[i] = colors[i] * gradient.maxColor;
        return;
    default:
    {
        const MinMaxGradientSampler sampler(gradient);
        for (int i = from; i < to; ++i)
            colors[i] = colors[i] * ColorRGBA32(sampler.Evaluate(Age(particles, i), particles.randomValue[i]));
    }
    }
}

void UVModule::Validate()
{
    animationType = std::clamp(animationType, static_cast<int>(kUVAnimationWholeSheet), static_cast<int>(kUVAnimationSingleRow));
    // The frame count tilesX x tilesY must stay an int.
    tilesX = std::clamp(tilesX, 1, kMaxUVTiles);
    tilesY = std::clamp(tilesY, 1, kMaxUVTiles);
    cycles = std::max(1.0f, std::trunc(cycles));
    rowIndex = std::clamp(rowIndex, 0, tilesY - 1);
    frameOverTime.SetScalar(std::clamp(frameOverTime.scalar, 0.0f, 1.0f));
}

void UVModule::Apply(const ParticleChannels& particles, int from, int to, float* uvFrames) const
{
    const float rowShare = static_cast<float>(tilesX) * (1.0f / static_cast<float>(tilesX * tilesY));
    for (int i = from; i < to; ++i)
    {
        const float r = particles.randomValue[i];
        const float d = Repeat(cycles * frameOverTime.Evaluate(Age(particles, i), r), 1.0f);
        if (animationType == kUVAnimationWholeSheet)
        {
            uvFrames[i] = d;
            continue;
        }
        const float row = randomRow ? std::floor(static_cast<float>(tilesY) * r)
                                    : std::floor((rowShare * static_cast<float>(rowIndex)) * static_cast<float>(tilesY));
        const float rowStart = rowShare * row;
        uvFrames[i] = d * (rowShare + rowStart) + rowStart * (1.0f - d);
    }
}

void UVModule::CopyTiles(ParticleSystemRuntime& runtime) const
{
    runtime.uvTilesX = tilesX;
    runtime.uvTilesY = tilesY;
}

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                            ParticleChannels& particles, int from, int to) const
{
    Matrix4x4f toSimulation;
    const bool transform = GetModuleToSimulationMatrix(toSimulation, !settings.moveWithTransform, inWorldSpace, runtime.localToWorld);
    PolynomialCurve px, py, pz;
    if (!transform && axes.x.GetTimePolynomial(px) && axes.y.GetTimePolynomial(py) && axes.z.GetTimePolynomial(pz))
    {
        const float* __restrict start = particles.startLifetime.data();
        const float* __restrict life = particles.lifetime.data();
        Vector3f* __restrict animated = particles.animatedVelocity.data();
        for (int i = from; i < to; ++i)
        {
            const float t = NormalizedAge(start[i], life[i]);
            animated[i].x += px.Evaluate(t);
            animated[i].y += py.Evaluate(t);
            animated[i].z += pz.Evaluate(t);
        }
        return;
    }
    // Only the random-between states read the per-particle randoms of y and z.
    const bool randomYZ = UsesRandom(axes.y) || UsesRandom(axes.z);
    for (int i = from; i < to; ++i)
    {
        const float r = particles.randomValue[i];
        const Vector3f random = randomYZ ? PerParticleRandom3(r) : Vector3f(r, 0.0f, 0.0f);
        const Vector3f velocity = axes.Evaluate(Age(particles, i), random);
        particles.animatedVelocity[i] += transform ? toSimulation.MultiplyVector3(velocity) : velocity;
    }
}

void ForceModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                         ParticleChannels& particles, int from, int to, float dt)
{
    for (int i = from; i < to; ++i)
    {
        Vector3f randoms;
        if (randomizePerFrame)
        {
            randoms.x = Random01(random);
            randoms.y = Random01(random);
            randoms.z = Random01(random);
        }
        else
            randoms = PerParticleRandom3(particles.randomValue[i]);
        const Vector3f force = axes.Evaluate(Age(particles, i), randoms);
        particles.velocity[i] += dt * ModuleVectorToSimulation(settings, runtime, inWorldSpace, force);
    }
}

void ClampVelocityModule::Validate()
{
    dampen = std::clamp(dampen, 0.0f, 1.0f);
    for (MinMaxCurve* curve : {&axes.x, &axes.y, &axes.z, &magnitude})
        curve->SetScalar(std::max(curve->scalar, 0.0f));
}

void ClampVelocityModule::Update(ParticleChannels& particles, int from, int to) const
{
    for (int i = from; i < to; ++i)
    {
        const float t = Age(particles, i);
        const Vector3f animated = particles.animatedVelocity[i];
        const Vector3f total = particles.velocity[i] + animated;
        if (separateAxis)
        {
            const Vector3f limits = axes.Evaluate(t, PerParticleRandom3(particles.randomValue[i]));
            for (int k = 0; k < 3; ++k)
                particles.velocity[i][k] = Damp(total[k], limits[k], dampen) - animated[k];
            continue;
        }
        const float limit = magnitude.EvaluateCurveFast(t, particles.randomValue[i]);
        particles.velocity[i] = NormalizeWithFallback(total, Vector3f::zero) * Damp(Magnitude(total), limit, dampen) - animated;
    }
}
