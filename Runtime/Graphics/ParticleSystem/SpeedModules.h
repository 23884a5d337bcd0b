#pragma once

// The modules driven by a particle's speed within a range: size and colour
// at render time, rotation in every simulation step.

#include "Runtime/Graphics/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Graphics/ParticleSystem/MinMaxGradient.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Math/Vector2.h"

class ParticleChannels;
struct ParticleSystemRuntime;

class SizeBySpeedModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(SizeBySpeedModule)
public:
    SizeBySpeedModule() : ParticleSystemModule(false) {}
    void Validate() override;
    void Apply(const ParticleChannels& particles, int from, int to, float* sizes) const;
    void ScaleMaxSize(ParticleSystemRuntime& runtime) const;

    MinMaxCurve curve;
    Vector2f range = Vector2f(0.0f, 1.0f);
};

class RotationBySpeedModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(RotationBySpeedModule)
public:
    RotationBySpeedModule() : ParticleSystemModule(false) {}
    void Validate() override;
    bool SupportsProcedural() const override { return false; }
    void Update(ParticleChannels& particles, int from, int to) const;

    MinMaxCurve curve;
    Vector2f range = Vector2f(0.0f, 1.0f);
};

class ColorBySpeedModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(ColorBySpeedModule)
public:
    ColorBySpeedModule() : ParticleSystemModule(false) {}
    void Validate() override;
    void Apply(const ParticleChannels& particles, int from, int to, ColorRGBA32* colors) const;

    MinMaxGradient gradient;
    Vector2f range = Vector2f(0.0f, 1.0f);
};

template<class TransferFunction>
void SizeBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferEnabledAnd(transfer, curve, "curve");
    transfer.Transfer(range, "range");
}

template<class TransferFunction>
void RotationBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferEnabledAnd(transfer, curve, "curve");
    transfer.Transfer(range, "range");
}

template<class TransferFunction>
void ColorBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferEnabledAnd(transfer, gradient, "gradient");
    transfer.Transfer(range, "range");
}
