#pragma once

// ParticleEmitter: the abstract base of the legacy emitters. It owns the
// particles and the bookkeeping the animator, world collider and particle
// renderer of the same game object read, and drives them once per frame
// from one global list of emitters. Main thread only.

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/ParticleSystem/ParticleValueChecks.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

class Rand;
class Transform;

struct Particle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;
    float angularVelocity;
    // Seconds of life left; the particle dies once this is no longer above 0.
    float energy;
    float startEnergy;
    ColorRGBA32 color;
};
using ParticleArray = std::vector<Particle>;

struct ParticleEmitterInfo
{
    MinMaxBox aabb;
    float maxEmitterParticleSize = 0.0f;
    // Raised by the animator for growing particles; the renderer pads its bounds with it.
    float maxParticleSize = 0.0f;
    float maxEnergy = 0.0f;
    bool useWorldSpace = false;
    bool hadEverEmitted = false;
    bool isEmitting = false;
};

// The record scripts exchange: angles in degrees, the colour in floats.
struct ScriptingParticle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;
    float angularVelocity;
    float energy;
    float startEnergy;
    ColorRGBAf color;
};
static_assert(sizeof(ScriptingParticle) == 15 * sizeof(float));

class ParticleEmitter : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(ParticleEmitter, Zorvo::Component, 88, true)
    ZORVO_DECLARE_SERIALIZE(ParticleEmitter)
public:
    static constexpr int kMaxParticles = 16250;

    explicit ParticleEmitter(MemoryLabel label);
    ~ParticleEmitter() override;

    void AfterLoad(int mode) override;
    void Deactivate(int operation) override;

    // Player-loop entry: every listed emitter for the frame's delta time.
    static void UpdateAllParticleSystems();
    // The generator every emitter draws its emission rate from.
    static Rand& GetEmissionRandom();
    void UpdateParticleSystem(float deltaTime);
    void TimedEmit(float deltaTime);
    void Emit(unsigned count, float inverseDeltaTime);
    void EmitParticle(const Vector3f& position, const Vector3f& velocity, float size, float energy, ColorRGBA32 color,
                      float rotationDegrees, float angularVelocityDegrees);
    void ResetEmitterPosition();
    void SetInUpdateList(bool on);
    bool IsInUpdateList() const { return m_UpdateNode.IsInList(); }

    void SetEmit(bool emit);
    bool IsEmitting() const { return m_Emit; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool GetEnabled() const { return m_Enabled; }
    void ClearParticles();
    // Logs and writes nothing when [first, first + count) is not inside the particles.
    void GetParticles(ScriptingParticle* out, int first, int count) const;
    void SetParticles(const ScriptingParticle* in, int count);
    int GetParticleCount() const { return static_cast<int>(m_Particles.size()); }
    int GetParticleCapacity() const { return static_cast<int>(m_Particles.capacity()); }
    ParticleArray& GetParticleArray() { return m_Particles; }
    const ParticleEmitterInfo& GetInfo() const { return m_Info; }
    ParticleEmitterInfo& GetInfo() { return m_Info; }

    // Draws a new particle's life; the extra frame covers the animator's ageing step of the same frame.
    void InitParticleEnergy(Rand& generator, Particle& particle, float deltaTime) const;

    // The settings' defaults, which also replace stored values that are not finite.
    static constexpr float kDefaultSize = 0.1f;
    static constexpr float kDefaultEnergy = 3.0f;
    static constexpr float kDefaultEmission = 50.0f;
    static constexpr float kDefaultEmitterVelocityScale = 0.05f;

    float minSize = kDefaultSize;
    float maxSize = kDefaultSize;
    float minEnergy = kDefaultEnergy;
    float maxEnergy = kDefaultEnergy;
    float minEmission = kDefaultEmission;
    float maxEmission = kDefaultEmission;
    float emitterVelocityScale = kDefaultEmitterVelocityScale;
    Vector3f worldVelocity = Vector3f::zero;
    Vector3f localVelocity = Vector3f::zero;
    Vector3f tangentVelocity = Vector3f::zero;
    Vector3f rndVelocity = Vector3f::zero;
    bool useWorldSpace = true;
    bool rndRotation = false;
    float rndAngularVelocity = 0.0f;
    float angularVelocity = 0.0f;
    bool oneShot = false;

protected:
    // Fills every particle from first to the end of the array and grows the info's bounds.
    virtual void SetupParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation, int first) = 0;
    Transform& GetEmitterTransform() const;
    // Where a new particle starts: flown for part of the frame from somewhere along the emitter's path.
    Vector3f DrawPathPosition(Rand& generator, const Vector3f& velocity, float deltaTime) const;
    // The rotation, spin, colour and size of a new particle, drawn in that order.
    void DrawSpinAndSize(Rand& generator, Particle& particle) const;

    Vector3f m_EmitterPosition = Vector3f::zero;
    Vector3f m_PreviousEmitterPosition = Vector3f::zero;

private:
    void ComputeEmitBase(Vector3f& velocity, Matrix3x3f& rotation, float inverseDeltaTime);

    ParticleArray m_Particles;
    ParticleEmitterInfo m_Info;
    float m_EmissionFraction = 0.0f;
    bool m_Enabled = true;
    bool m_Emit = true;
    bool m_FirstEmission = true;
    ListNode<ParticleEmitter> m_UpdateNode;
};

template<class TransferFunction>
void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
    transfer.Transfer(m_Emit, "m_Emit", 2048);
    transfer.Align();
    transfer.Transfer(minSize, "minSize", 2048);
    transfer.Transfer(maxSize, "maxSize", 2048);
    transfer.Transfer(minEnergy, "minEnergy", 2048);
    transfer.Transfer(maxEnergy, "maxEnergy", 2048);
    transfer.Transfer(minEmission, "minEmission", 2048);
    transfer.Transfer(maxEmission, "maxEmission", 2048);
    transfer.Transfer(worldVelocity, "worldVelocity", 2048);
    transfer.Transfer(localVelocity, "localVelocity", 2048);
    transfer.Transfer(rndVelocity, "rndVelocity", 2048);
    transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(tangentVelocity, "tangentVelocity");
    transfer.Transfer(angularVelocity, "angularVelocity", 2048);
    transfer.Transfer(rndAngularVelocity, "rndAngularVelocity", 2048);
    transfer.Transfer(rndRotation, "rndRotation", 2048);
    transfer.Transfer(useWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(oneShot, "m_OneShot");
}

// Stored floats of the emitter class that are not finite numbers take those
// of a new emitter, said by name; its Transfer calls this once read.
template<class Emitter>
void ReplaceNonFiniteEmitterSettings(Emitter& loaded)
{
    Emitter defaults(loaded.GetMemoryLabel());
    ReplaceNonFiniteFields(loaded, defaults, "particle emitter",
                           [](Emitter& emitter, StoredFloatCheck& check) { emitter.Transfer(check); });
}

ZORVO_DECLARE_CLASS_REGISTRATION(ParticleEmitter);
