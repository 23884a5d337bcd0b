#pragma once

// ParticleSystem: the modular particle system. One component holds the
// playback settings, the runtime state, the particles and fifteen modules.
// Every system in the update list is simulated once per frame by UpdateAll,
// one job per system on the job scheduler; the main thread prepares each
// system before the jobs and reads the results after waiting for all.

#include <memory>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/ParticleSystem/CollisionModule.h"
#include "Runtime/Graphics/ParticleSystem/EmissionModule.h"
#include "Runtime/Graphics/ParticleSystem/InitialModule.h"
#include "Runtime/Graphics/ParticleSystem/LifetimeModules.h"
#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Graphics/ParticleSystem/ShapeModule.h"
#include "Runtime/Graphics/ParticleSystem/SpeedModules.h"
#include "Runtime/Graphics/ParticleSystem/SubModule.h"
#include "Runtime/Utilities/LinkedList.h"

class Transform;
struct AABB;

// What a system needs of the particle renderer on its game object. The
// renderer's class installs it; without it systems simulate undrawn.
struct ParticleRendererLink
{
    // Null when the game object has no particle renderer.
    Zorvo::Component* (*find)(Zorvo::GameObject& gameObject) = nullptr;
    int (*getSortMode)(const Zorvo::Component& renderer) = nullptr;
    // The particles' bounds in world space, after every update.
    void (*setWorldAABB)(Zorvo::Component& renderer, const AABB& bounds) = nullptr;
    // Mesh particles turn about their own axes, which the storage then keeps.
    bool (*drawsMeshes)(const Zorvo::Component& renderer) = nullptr;
    // Adds a renderer with the default particle material; null with the
    // reason in error when the game object refuses it.
    Zorvo::Component* (*add)(Zorvo::GameObject& gameObject, std::string& error) = nullptr;
};
void SetParticleRendererLink(const ParticleRendererLink& link);

class ParticleSystem : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(ParticleSystem, Zorvo::Component, 198, false)
    ZORVO_DECLARE_SERIALIZE(ParticleSystem)
public:
    explicit ParticleSystem(MemoryLabel label);
    ~ParticleSystem() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    // A system added from code brings the renderer that draws it.
    void PostReset() override;
    void Deactivate(int operation) override;

    // Player-loop entry: every system of the update list for the frame's delta time.
    static void UpdateAll();
    static void UpdateAllSystems(List<ParticleSystem>& systems, float dt, bool fixedStep);
    static List<ParticleSystem>& GetUpdateList();

    void Play(bool allowPrewarm);
    void Stop();
    void Pause();
    void Clear();
    // Fast-forwards by t seconds in fixed steps and leaves the system paused.
    void Simulate(float t);
    // count particles at the next step.
    void Emit(int count);

    bool IsAlive() const { return !IsStopped() || m_Particles.GetCount() > 0; }
    bool IsPlaying() const { return m_Runtime->playing; }
    bool IsStopped() const { return !m_Runtime->playing && m_Runtime->stopped; }
    int GetParticleCount() const { return m_Particles.GetCount(); }
    // Creates the optional channels; returns the number copied (at most count).
    int GetParticles(ParticleRecord* records, int count);
    void SetParticles(const ParticleRecord* records, int count);

    // Per-draw copies of colours and sizes through the render-time modules;
    // large systems are done in jobs on the job scheduler. Main thread.
    void ApplyRenderModules(ColorRGBA32* colors, float* sizes, float* uvFrames) const;
    // The same modules over other particles: those a renderer sorts together with its sub-emitters'.
    void ApplyRenderModules(const ParticleChannels& particles, ColorRGBA32* colors, float* sizes, float* uvFrames) const;
    // Particles [from, to) only, at the same indices of the arrays.
    void ApplyRenderModules(const ParticleChannels& particles, ColorRGBA32* colors, float* sizes, float* uvFrames, int from,
                            int to) const;

    ParticleChannels& GetParticleStorage() { return m_Particles; }
    const Matrix4x4f& GetLocalToWorldMatrix() const { return m_Runtime->localToWorld; }
    bool SimulatesInWorldSpace() const { return !m_Settings->moveWithTransform; }

    ParticleSystemSettings& GetSettings() { return *m_Settings; }
    ParticleSystemRuntime& GetRuntime() { return *m_Runtime; }
    const ParticleSystemRuntime& GetRuntime() const { return *m_Runtime; }
    InitialModule& GetInitialModule() { return m_Initial; }
    ShapeModule& GetShapeModule() { return m_Shape; }
    EmissionModule& GetEmissionModule() { return m_Emission; }
    SizeModule& GetSizeModule() { return *m_Size; }
    RotationModule& GetRotationModule() { return *m_Rotation; }
    ColorModule& GetColorModule() { return *m_Color; }
    UVModule& GetUVModule() { return *m_UV; }
    VelocityModule& GetVelocityModule() { return *m_Velocity; }
    ForceModule& GetForceModule() { return *m_Force; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocity; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeed; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeed; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeed; }
    CollisionModule& GetCollisionModule() { return *m_Collision; }
    SubModule& GetSubModule() { return *m_Sub; }

    // The Sub module's systems, whether or not it is enabled.
    void GetSubEmitters(ParticleSystem* out[kSubEmitterCount]) const { m_Sub->GetSubEmitters(out); }
    // The longest chain of start lifetimes through the sub-emitters, each system counted once.
    float GetMaxSubEmitterLifetime(float base) const;

    // For the modules inside the job. Queueing returns false only when the frame's queue is full.
    bool QueueSubEmission(EmissionAccumulator& accumulator, int subEmitterIndex, int particle, float t, float dt, float length);
    void QueueCollisionSubEmission(int particle);
    // Moves the last particle into slot i, queueing a death sub-emission first.
    void KillParticle(int i, int& count);

    // The whole steps of at most 0.03 s a frame is cut into, or the fixed step.
    static float GetStepSize(float dt, bool fixedStep);
    // Time first pays off the remaining delay; only the rest is simulated.
    static void ConsumeStartDelay(float& delayRemaining, float& time);

private:
    bool PrepareFrame(float dt);
    static void* UpdateSystemJob(void* system);
    static void* ApplyRenderModulesJob(void* job);
    void UpdateSystem(float dt, bool fixedStep);
    void Step(float step);
    void EmitByDistance(float dt);
    void UpdateParticles(int first, float dt);
    void ModulesPreUpdate(int from, int to, float dt);
    // Particles [from, to); kills shrink count.
    void ModulesPostUpdate(int from, int to, int& count, float dt);
    void Integrate(int first, float dt);
    int EstimateSubEmissions(float dt, bool fixedStep);
    void ProcessSubEmissions(bool fixedStep);
    float MaxSubEmitterLifetime(float base, int depth) const;
    int EmissionCount(EmissionAccumulator& accumulator, int& rateCount, const Vector3f& emitterVelocity, float t0, float t1,
                      float dt) const;
    void EmitForStep(float tPrev, float tNew, float dt, bool emitByTime);
    int ReserveParticles(int count);
    void EmitParticles(EmissionAccumulator& accumulator, const Vector3f& emitterVelocity, const Matrix4x4f& emitMatrix,
                       int first, float dt, float t, int rateCount);
    bool ComputeSimulationStart(float t, float& duration);
    void Prewarm();
    void UpdateMaxSize();
    void ComputeBounds();
    void UpdateBounds();
    void LinkToUpdateList();
    // Validates every module and combines their procedural answers.
    void ValidateModules();
    // Every stored float of the settings and modules that is not finite takes its default, said by name.
    void ReplaceNonFiniteStoredValues();
    Transform* GetOwnTransform() const;
    Zorvo::Component* FindRenderer() const;
    // For this system and the sub-emitters it draws (those without a renderer of their own).
    void EnsureAxisOfRotation(int depth);

    ParticleChannels m_Particles;
    std::unique_ptr<ParticleSystemSettings> m_Settings;
    std::unique_ptr<ParticleSystemRuntime> m_Runtime;
    InitialModule m_Initial;
    ShapeModule m_Shape;
    EmissionModule m_Emission;
    std::unique_ptr<SizeModule> m_Size;
    std::unique_ptr<RotationModule> m_Rotation;
    std::unique_ptr<ColorModule> m_Color;
    std::unique_ptr<UVModule> m_UV;
    std::unique_ptr<VelocityModule> m_Velocity;
    std::unique_ptr<ForceModule> m_Force;
    std::unique_ptr<ClampVelocityModule> m_ClampVelocity;
    std::unique_ptr<SizeBySpeedModule> m_SizeBySpeed;
    std::unique_ptr<RotationBySpeedModule> m_RotationBySpeed;
    std::unique_ptr<ColorBySpeedModule> m_ColorBySpeed;
    std::unique_ptr<CollisionModule> m_Collision;
    std::unique_ptr<SubModule> m_Sub;
    float m_JobDeltaTime = 1.0f;
    bool m_JobFixedStep = false;
    ListNode<ParticleSystem> m_UpdateNode;
};

template<class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    m_Settings->Transfer(transfer);
    // The Initial module cannot be switched off.
    m_Initial.enabled = true;
    transfer.Transfer(m_Initial, InitialModule::GetTypeString());
    transfer.Transfer(m_Shape, ShapeModule::GetTypeString());
    transfer.Transfer(m_Emission, EmissionModule::GetTypeString());
    transfer.Transfer(*m_Size, SizeModule::GetTypeString());
    transfer.Transfer(*m_Rotation, RotationModule::GetTypeString());
    transfer.Transfer(*m_Color, ColorModule::GetTypeString());
    transfer.Transfer(*m_UV, UVModule::GetTypeString());
    transfer.Transfer(*m_Velocity, VelocityModule::GetTypeString());
    transfer.Transfer(*m_Force, ForceModule::GetTypeString());
    transfer.Transfer(*m_ClampVelocity, ClampVelocityModule::GetTypeString());
    transfer.Transfer(*m_SizeBySpeed, SizeBySpeedModule::GetTypeString());
    transfer.Transfer(*m_RotationBySpeed, RotationBySpeedModule::GetTypeString());
    transfer.Transfer(*m_ColorBySpeed, ColorBySpeedModule::GetTypeString());
    transfer.Transfer(*m_Collision, CollisionModule::GetTypeString());
    transfer.Transfer(*m_Sub, SubModule::GetTypeString());
    if constexpr (TransferFunction::IsReading())
        ReplaceNonFiniteStoredValues();
    m_Settings->Clamp();
    ValidateModules();
}

ZORVO_DECLARE_CLASS_REGISTRATION(ParticleSystem);
