#pragma once

// The modules that change particles over their lifetime. Rotation,
// Velocity, Force and ClampVelocity run in every simulation step on the
// stored channels; Size, Color and UV run at render time on per-draw copies.

#include "Runtime/Graphics/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Graphics/ParticleSystem/MinMaxGradient.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Math/Random.h"

class ParticleChannels;
struct ParticleSystemRuntime;
struct ParticleSystemSettings;

class SizeModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(SizeModule)
public:
    SizeModule() : ParticleSystemModule(false) {}
    // Particles [from, to) into sizes at the same indices, as every render-time Apply.
    void Apply(const ParticleChannels& particles, int from, int to, float* sizes) const;
    void ScaleMaxSize(ParticleSystemRuntime& runtime) const;

    MinMaxCurve curve;
};

class RotationModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(RotationModule)
public:
    RotationModule() : ParticleSystemModule(false) {}
    bool SupportsProcedural() const override { return curve.polynomialOk; }
    void Update(ParticleChannels& particles, int from, int to) const;

    MinMaxCurve curve;
};

class ColorModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(ColorModule)
public:
    ColorModule() : ParticleSystemModule(false) {}
    void Apply(const ParticleChannels& particles, int from, int to, ColorRGBA32* colors) const;

    MinMaxGradient gradient;
};

enum UVAnimationType
{
    kUVAnimationWholeSheet = 0,
    kUVAnimationSingleRow = 1
};

class UVModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(UVModule)
public:
    UVModule() : ParticleSystemModule(false) {}
    void Validate() override;
    // uvFrames[i] in [0, 1); times tilesX x tilesY it is the frame.
    void Apply(const ParticleChannels& particles, int from, int to, float* uvFrames) const;
    void CopyTiles(ParticleSystemRuntime& runtime) const;

    MinMaxCurve frameOverTime;
    int tilesX = 1;
    int tilesY = 1;
    int animationType = kUVAnimationWholeSheet;
    int rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;
};

// The three axis curves of Velocity, Force and ClampVelocity.
struct AxisCurves
{
    MinMaxCurve x, y, z;
    bool AllPolynomial() const { return x.polynomialOk && y.polynomialOk && z.polynomialOk; }
    Vector3f Evaluate(float t, const Vector3f& random) const
    {
        return Vector3f(x.Evaluate(t, random.x), y.Evaluate(t, random.y), z.Evaluate(t, random.z));
    }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

class VelocityModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(VelocityModule)
public:
    VelocityModule() : ParticleSystemModule(false) {}
    bool SupportsProcedural() const override { return axes.AllPolynomial(); }
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime, ParticleChannels& particles,
                int from, int to) const;

    AxisCurves axes;
    bool inWorldSpace = false;
};

class ForceModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(ForceModule)
public:
    ForceModule() : ParticleSystemModule(false) {}
    bool SupportsProcedural() const override { return !randomizePerFrame && axes.AllPolynomial(); }
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime, ParticleChannels& particles,
                int from, int to, float dt);

    AxisCurves axes;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    Rand random;
};

class ClampVelocityModule : public ParticleSystemModule
{
    ZORVO_PARTICLE_MODULE(ClampVelocityModule)
public:
    ClampVelocityModule() : ParticleSystemModule(false) {}
    void Validate() override;
    bool SupportsProcedural() const override { return false; }
    void Update(ParticleChannels& particles, int from, int to) const;

    AxisCurves axes;
    MinMaxCurve magnitude;
    bool separateAxis = false;
    float dampen = 1.0f;
};

// The simulation-space vector of a module's space when they differ.
Vector3f ModuleVectorToSimulation(const ParticleSystemSettings& settings, const ParticleSystemRuntime& runtime,
                                  bool moduleInWorld, const Vector3f& value);

template<class TransferFunction>
void SizeModule::Transfer(TransferFunction& transfer)
{
    TransferEnabledAnd(transfer, curve, "curve");
}

template<class TransferFunction>
void RotationModule::Transfer(TransferFunction& transfer)
{
    TransferEnabledAnd(transfer, curve, "curve");
}

template<class TransferFunction>
void ColorModule::Transfer(TransferFunction& transfer)
{
    TransferEnabledAnd(transfer, gradient, "gradient");
}

template<class TransferFunction>
void UVModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(frameOverTime, "frameOverTime");
    transfer.Transfer(tilesX, "tilesX");
    transfer.Transfer(tilesY, "tilesY");
    transfer.Transfer(animationType, "animationType");
    transfer.Transfer(rowIndex, "rowIndex");
    transfer.Transfer(cycles, "cycles");
    transfer.Transfer(randomRow, "randomRow");
    transfer.Align();
}

template<class TransferFunction>
void VelocityModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    axes.Transfer(transfer);
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Align();
}

template<class TransferFunction>
void ForceModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    axes.Transfer(transfer);
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Transfer(randomizePerFrame, "randomizePerFrame");
    transfer.Align();
}

template<class TransferFunction>
void ClampVelocityModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    axes.Transfer(transfer);
    transfer.Transfer(magnitude, "magnitude");
    transfer.Transfer(separateAxis, "separateAxis");
    transfer.Align();
    transfer.Transfer(dampen, "dampen");
}
