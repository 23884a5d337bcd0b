#pragma once

// ParticleAnimator: ages, moves, colours, grows and kills the particles of
// the legacy emitter on its game object, and can destroy the game object
// once the effect is over. The emitter's frame calls it after emission.

#include "Runtime/Filters/Particles/ParticleEmitter.h"

class ParticleAnimator : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(ParticleAnimator, Zorvo::Component, 12, false)
    ZORVO_DECLARE_SERIALIZE(ParticleAnimator)
public:
    static constexpr int kColorKeys = 5;

    explicit ParticleAnimator(MemoryLabel label);
    ~ParticleAnimator() override;

    void Update(ParticleArray& particles, ParticleEmitterInfo& info, float deltaTime);
    void UpdateParticles(ParticleArray& particles, ParticleEmitterInfo& info, float deltaTime);
    bool ShouldAutodestruct(const ParticleEmitterInfo& info) const;
    // The generator every animator draws its random force from.
    static Rand& GetForceRandom();

    void GetColorAnimation(ColorRGBAf* colors) const;
    void SetColorAnimation(const ColorRGBAf* colors);
    bool GetAutodestruct() const { return m_AutodestructState != kAutodestructOff; }
    void SetAutodestruct(bool on) { m_AutodestructState = on ? kAutodestructWaiting : kAutodestructOff; }

    Vector3f worldRotationAxis = Vector3f::zero;
    Vector3f localRotationAxis = Vector3f::zero;
    Vector3f rndForce = Vector3f::zero;
    Vector3f force = Vector3f::zero;
    float damping = 1.0f;
    float sizeGrow = 0.0f;
    // Index 0 at birth, 4 at death.
    ColorRGBA32 colorAnimation[kColorKeys];
    bool doesAnimateColor = true;
    bool stopSimulation = false;

private:
    enum AutodestructState
    {
        kAutodestructOff = 0,
        kAutodestructWaiting = 1,
        kAutodestructSeenParticles = 2
    };
    int m_AutodestructState = kAutodestructOff;

    // The animator's own stored fields, without the component's or the autodestruct state.
    template<class TransferFunction>
    void TransferSettings(TransferFunction& transfer);
};

template<class TransferFunction>
void ParticleAnimator::TransferSettings(TransferFunction& transfer)
{
    static const char* const kColorNames[kColorKeys] = {"colorAnimation[0]", "colorAnimation[1]", "colorAnimation[2]",
                                                        "colorAnimation[3]", "colorAnimation[4]"};
    transfer.Transfer(doesAnimateColor, "Does Animate Color?");
    transfer.Align();
    for (int i = 0; i < kColorKeys; ++i)
        transfer.Transfer(colorAnimation[i], kColorNames[i], 2048);
    transfer.Transfer(worldRotationAxis, "worldRotationAxis");
    transfer.Transfer(localRotationAxis, "localRotationAxis");
    transfer.Transfer(sizeGrow, "sizeGrow", 2048);
    transfer.Transfer(rndForce, "rndForce", 2048);
    transfer.Transfer(force, "force", 2048);
    transfer.Transfer(damping, "damping", 2048);
    transfer.Transfer(stopSimulation, "stopSimulation", 1);
}

template<class TransferFunction>
void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferSettings(transfer);
    // Stored numbers that are not finite take a new animator's, said by name.
    if constexpr (TransferFunction::IsReading())
    {
        ParticleAnimator defaults(GetMemoryLabel());
        ReplaceNonFiniteFields(*this, defaults, "particle animator",
                               [](ParticleAnimator& animator, StoredFloatCheck& check) { animator.TransferSettings(check); });
    }
    bool autodestruct = m_AutodestructState != kAutodestructOff;
    transfer.Transfer(autodestruct, "autodestruct");
    if (transfer.IsReading())
        m_AutodestructState = !autodestruct ? kAutodestructOff : std::max<int>(m_AutodestructState, kAutodestructWaiting);
}

ZORVO_DECLARE_CLASS_REGISTRATION(ParticleAnimator);
