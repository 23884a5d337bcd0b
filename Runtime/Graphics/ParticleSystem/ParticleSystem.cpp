#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSort.h"
#include "Runtime/Graphics/ParticleSystem/ParticleValueChecks.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(ParticleSystem, "Runtime/Graphics/ParticleSystem/ParticleSystem")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ParticleSystem)

namespace
{
constexpr float kMinimumFrameTime = 0.0001f;
constexpr float kMinimumStepTime = 0.00001f;
constexpr float kMaximumStepTime = 0.03f;
constexpr float kMinimumCycleLength = 0.1f;
constexpr float kBoundsSizeFactor = 1.42f * 0.5f;
constexpr float kPrimedFractionBias = 0.0001f;
constexpr float kPrimingEndTolerance = 0.0001f;
// Over twenty minutes of fixed steps of 0.02 s.
constexpr double kMaxPrimingSteps = 65536.0;
constexpr int kMaxSubEmissionsPerSystem = 1024;
// Death and collision sub-emitters emit over this instant of their cycle.
constexpr float kSubEmissionInstant = 0.0001f;
constexpr float kLoopingBirthDuration = 3.4028235e38f;
// Sub-emitter references may form a cycle; walks through them stop this deep.
constexpr int kMaxSubEmitterDepth = 8;

List<ParticleSystem> s_UpdateList;
ParticleRendererLink s_RendererLink;

float FixedDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : TimeManager::kDefaultFixedTimestep;
}

// t in [0, length) for any finite t.
float WrapIntoCycle(float t, float length)
{
    const float wrapped = std::fmod(t, length);
    return wrapped < 0.0f ? wrapped + length : wrapped;
}
}

void SetParticleRendererLink(const ParticleRendererLink& link)
{
    s_RendererLink = link;
}

void ParticleSystem::InitializeClass()
{
    // The Shape module's mesh reports its changes to the system it is cached for.
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnDidModifyMesh,
        [](Zorvo::Component* receiver, int, MessageData&) { static_cast<ParticleSystem*>(receiver)->m_Shape.RebuildTriangles(); },
        kMessageParameterNone);
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnDidModifyMeshDelete,
        [](Zorvo::Component* receiver, int, MessageData&) { static_cast<ParticleSystem*>(receiver)->m_Shape.MeshDeleted(); },
        kMessageParameterNone);
}

void ParticleSystemSettings::Clamp()
{
    const ParticleSystemSettings defaults;
    lengthInSec = std::max(FiniteOr(lengthInSec, defaults.lengthInSec), kMinimumCycleLength);
    startDelay = std::max(FiniteOr(startDelay, defaults.startDelay), 0.0f);
    speed = std::max(FiniteOr(speed, defaults.speed), 0.0f);
}

ParticleSystem::ParticleSystem(MemoryLabel label)
    : Zorvo::Component(label)
    , m_Settings(std::make_unique<ParticleSystemSettings>())
    , m_Runtime(std::make_unique<ParticleSystemRuntime>())
    , m_Size(std::make_unique<SizeModule>())
    , m_Rotation(std::make_unique<RotationModule>())
    , m_Color(std::make_unique<ColorModule>())
    , m_UV(std::make_unique<UVModule>())
    , m_Velocity(std::make_unique<VelocityModule>())
    , m_Force(std::make_unique<ForceModule>())
    , m_ClampVelocity(std::make_unique<ClampVelocityModule>())
    , m_SizeBySpeed(std::make_unique<SizeBySpeedModule>())
    , m_RotationBySpeed(std::make_unique<RotationBySpeedModule>())
    , m_ColorBySpeed(std::make_unique<ColorBySpeedModule>())
    , m_Collision(std::make_unique<CollisionModule>())
    , m_Sub(std::make_unique<SubModule>())
    , m_UpdateNode(this)
{
}

ParticleSystem::~ParticleSystem()
{
    m_UpdateNode.Unlink();
}

List<ParticleSystem>& ParticleSystem::GetUpdateList()
{
    return s_UpdateList;
}

void ParticleSystem::LinkToUpdateList()
{
    s_UpdateList.push_back(m_UpdateNode);
}

Transform* ParticleSystem::GetOwnTransform() const
{
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindComponent(Transform::kClassID)) : nullptr;
}

Zorvo::Component* ParticleSystem::FindRenderer() const
{
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && s_RendererLink.find != nullptr ? s_RendererLink.find(*gameObject) : nullptr;
}

namespace
{
constexpr const char* kStoredOwner = "particle system";

template<class Module>
void ReplaceNonFiniteModuleFields(Module& module)
{
    Module defaults;
    ReplaceNonFiniteFields(module, defaults, kStoredOwner,
                           [](Module& record, StoredFloatCheck& check) { check.Transfer(record, Module::GetTypeString()); });
}

template<class... Modules>
void ReplaceNonFiniteModulesFields(Modules&... modules)
{
    (ReplaceNonFiniteModuleFields(modules), ...);
}
}

void ParticleSystem::ReplaceNonFiniteStoredValues()
{
    ParticleSystemSettings defaults;
    ReplaceNonFiniteFields(*m_Settings, defaults, kStoredOwner,
                           [](ParticleSystemSettings& record, StoredFloatCheck& check) { record.Transfer(check); });
    ReplaceNonFiniteModulesFields(m_Initial, m_Shape, m_Emission, *m_Size, *m_Rotation, *m_Color, *m_UV, *m_Velocity,
                                  *m_Force, *m_ClampVelocity, *m_SizeBySpeed, *m_RotationBySpeed, *m_ColorBySpeed,
                                  *m_Collision, *m_Sub);
}

void ParticleSystem::ValidateModules()
{
    bool procedural = true;
    ParticleSystemModule* modules[] = {&m_Initial,      &m_Shape,         &m_Emission,      m_Size.get(),
                                       m_Rotation.get(), m_Color.get(),    m_UV.get(),       m_Velocity.get(),
                                       m_Force.get(),    m_ClampVelocity.get(), m_SizeBySpeed.get(),
                                       m_RotationBySpeed.get(), m_ColorBySpeed.get(), m_Collision.get(), m_Sub.get()};
    for (ParticleSystemModule* module : modules)
    {
        module->Validate();
        if (module->enabled && procedural)
            procedural = module->SupportsProcedural();
    }
    m_Runtime->proceduralOk = procedural;
}

void ParticleSystem::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    m_Initial.SeedRandom(*m_Settings);
    m_Shape.SeedRandom(*m_Settings);
    m_Shape.SetMesh(*this);
    if (!IsActive())
        return;
    if (Transform* transform = GetOwnTransform())
        m_Runtime->previousPosition = transform->GetPosition();
    if (IsWorldPlaying() && m_Settings->playOnAwake)
        Play(true);
    LinkToUpdateList();
}

void ParticleSystem::PostReset()
{
    Super::PostReset();
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || s_RendererLink.add == nullptr || FindRenderer() != nullptr)
        return;
    std::string error;
    if (s_RendererLink.add(*gameObject, error) == nullptr)
        LogStringMsg("%s", error.c_str());
}

void ParticleSystem::Deactivate(int operation)
{
    Super::Deactivate(operation);
    m_UpdateNode.Unlink();
}

// ---------------------------------------------------------------------------
// Playback

void ParticleSystem::Play(bool allowPrewarm)
{
    ParticleSystemRuntime& runtime = *m_Runtime;
    if (runtime.isSubEmitter)
        return;
    runtime.emissionStopped = false;
    runtime.playing = true;
    if (!runtime.stopped)
        return;
    if (!m_Settings->prewarm)
        runtime.delayRemaining = m_Settings->startDelay;
    else if (allowPrewarm)
        Prewarm();
    runtime.playing = true;
    runtime.time = 0.0f;
    runtime.accumulatedTime = 0.0f;
    runtime.emissionAccumulator = EmissionAccumulator();
    LinkToUpdateList();
}

void ParticleSystem::Stop()
{
    m_Runtime->stopped = true;
    m_Runtime->emissionStopped = true;
}

void ParticleSystem::Pause()
{
    m_Runtime->playing = false;
    m_Runtime->stopped = false;
}

void ParticleSystem::Clear()
{
    m_Particles.Resize(0);
    if (m_Runtime->emissionStopped)
        m_Runtime->playing = false;
    // A system still playing keeps being updated.
    if (!m_Runtime->playing)
        m_UpdateNode.Unlink();
    ComputeBounds();
    UpdateBounds();
}

void ParticleSystem::Emit(int count)
{
    // A negative count would cancel particles that were asked for earlier.
    if (count < 0)
    {
        ErrorStringMsg("A particle system holds from 0 to %d particles; Emit(%d) is taken as 0.", kMaxParticlesPerSystem,
                       count);
        count = 0;
    }
    if (IsStopped())
    {
        m_Runtime->playing = true;
        m_Runtime->emissionStopped = true;
        LinkToUpdateList();
    }
    if (count > kMaxParticlesPerSystem)
        ErrorStringMsg("A particle system holds from 0 to %d particles; Emit(%d) is taken as %d.", kMaxParticlesPerSystem, count,
                       kMaxParticlesPerSystem);
    m_Runtime->pendingEmitCount = static_cast<int>(std::min<long long>(
        static_cast<long long>(m_Runtime->pendingEmitCount) + count, kMaxParticlesPerSystem));
}

void ParticleSystem::Simulate(float t)
{
    if (!IsFiniteScriptValue(t, "particle system", "Simulate"))
        return;
    if (!m_Runtime->playing)
        Play(false);
    ConsumeStartDelay(m_Runtime->delayRemaining, t);
    float duration = 0.0f;
    if (!ComputeSimulationStart(t, duration))
        return;
    const bool wasListed = m_UpdateNode.IsInList();
    List<ParticleSystem> single;
    single.push_back(m_UpdateNode);
    UpdateAllSystems(single, duration, true);
    if (wasListed && m_UpdateNode.IsInList())
        LinkToUpdateList();
    m_Runtime->playing = false;
    m_Runtime->stopped = false;
}

void ParticleSystem::Prewarm()
{
    if (m_Settings->prewarm && m_Settings->looping)
        Simulate(0.0f);
}

bool ParticleSystem::ComputeSimulationStart(float t, float& duration)
{
    const ParticleSystemSettings& settings = *m_Settings;
    const float length = settings.lengthInSec;
    const float fixedStep = FixedDeltaTime();
    const float life = m_Initial.startLifetime.scalar;
    if (!settings.looping && length + life < t)
        return false;
    const float maxLife = std::max(life, m_Sub->enabled ? GetMaxSubEmitterLifetime(life) : 0.0f);
    const float remainder = std::fmod(t, fixedStep);
    float start = t - maxLife - remainder;
    duration = maxLife + remainder;
    if (!settings.prewarm)
    {
        start = std::max(start, 0.0f);
        duration = std::min(duration, t);
    }
    const bool forward = start >= 0.0f;
    const float cycleStart = WrapIntoCycle(start, length);
    m_Runtime->time = cycleStart;

    // Every fixed step of the span before the start is primed. Past a bound the
    // earliest steps count as their share of whole cycles instead: only the
    // fraction they leave matters, and it is exact for a constant rate.
    const double totalSteps = std::max(0.0, std::ceil((std::fabs(static_cast<double>(start)) - kPrimingEndTolerance) / fixedStep));
    const double skippedSteps = std::max(0.0, totalSteps - kMaxPrimingSteps);
    EmissionAccumulator primed;
    double s = cycleStart;
    if (skippedSteps > 0.0)
    {
        const double skippedCount = skippedSteps * fixedStep / length * m_Emission.RateCountOverCycle(length);
        primed.fraction = static_cast<float>(skippedCount - std::floor(skippedCount));
        s = std::fmod(s + skippedSteps * fixedStep, static_cast<double>(length));
    }
    int rateCount = 0;
    const int steps = static_cast<int>(totalSteps - skippedSteps);
    for (int i = 0; i < steps; ++i, s += fixedStep)
    {
        const float from = WrapIntoCycle(static_cast<float>(s), length);
        const float to = WrapIntoCycle(static_cast<float>(s + fixedStep), length);
        EmissionCount(primed, rateCount, Vector3f::zero, from, to, fixedStep);
    }
    m_Runtime->emissionAccumulator.fraction = (forward ? primed.fraction : 1.0f - primed.fraction) + kPrimedFractionBias;
    return true;
}

int ParticleSystem::GetParticles(ParticleRecord* records, int count)
{
    m_Particles.AddAxisOfRotation();
    m_Particles.AddEmitAccumulator();
    const int copied = std::min(count, m_Particles.GetCount());
    m_Particles.CopyToRecords(records, copied);
    return copied;
}

void ParticleSystem::SetParticles(const ParticleRecord* records, int count)
{
    m_Runtime->proceduralOk = false;
    m_Particles.AddAxisOfRotation();
    m_Particles.AddEmitAccumulator();
    m_Particles.Resize(count);
    m_Particles.CopyFromRecords(records, count);
    int remaining = count;
    for (int i = 0; i < remaining;)
    {
        if (m_Particles.lifetime[i] < 0.0f)
            KillParticle(i, remaining);
        else
            ++i;
    }
    m_Particles.Resize(remaining);
}

// ---------------------------------------------------------------------------
// Frame update

void ParticleSystem::UpdateAll()
{
    const TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr || time->GetDeltaTime() < kMinimumFrameTime)
        return;
    UpdateAllSystems(s_UpdateList, time->GetDeltaTime(), false);
}

void ParticleSystem::UpdateAllSystems(List<ParticleSystem>& systems, float dt, bool fixedStep)
{
    if (dt < kMinimumFrameTime)
    {
        SafeListIteration<ParticleSystem> walk(systems);
        for (walk.Begin(); walk.Next();)
            if (walk.GetCurrent()->PrepareFrame(dt))
                walk.GetCurrent()->UpdateBounds();
        return;
    }

    int totalSubEmissions = 0;
    for (ListNode<ParticleSystem>& node : systems)
    {
        SubEmitterFrame& frame = node->m_Runtime->subEmitterFrame;
        frame.capacity = std::min(node->EstimateSubEmissions(dt, fixedStep), kMaxSubEmissionsPerSystem);
        totalSubEmissions += frame.capacity;
    }
    // Only frames with sub-emitters allocate the queues.
    dynamic_array<SubEmission> subEmissions(kMemGeometryTemp);
    subEmissions.resize_initialized(totalSubEmissions, SubEmission());
    SubEmission* nextQueue = subEmissions.data();

    JobScheduler* scheduler = GetJobScheduler();
    const int group = scheduler != nullptr ? scheduler->CreateJobGroup(1) : -1;
    for (ListNode<ParticleSystem>& node : systems)
    {
        ParticleSystem& system = *node;
        SubEmitterFrame& frame = system.m_Runtime->subEmitterFrame;
        frame.queue = nextQueue;
        frame.queued = 0;
        nextQueue += frame.capacity;
        if (!system.PrepareFrame(dt))
            continue;
        system.m_JobDeltaTime = dt;
        system.m_JobFixedStep = fixedStep;
        if (group < 0 || !scheduler->SubmitJob(group, &UpdateSystemJob, &system, nullptr, 0))
            UpdateSystemJob(&system);
    }
    if (group >= 0)
        scheduler->WaitForJobGroup(group);

    for (ListNode<ParticleSystem>& node : systems)
    {
        ParticleSystem& system = *node;
        if (system.m_Runtime->subEmitterFrame.queued > 0)
            system.ProcessSubEmissions(fixedStep);
        system.m_Runtime->subEmitterFrame.Clear();
    }

    SafeListIteration<ParticleSystem> walk(systems);
    for (walk.Begin(); walk.Next();)
        walk.GetCurrent()->UpdateBounds();
}

bool ParticleSystem::PrepareFrame(float dt)
{
    if (!IsActive())
        return false;
    ParticleSystemRuntime& runtime = *m_Runtime;
    runtime.emitByDistance = m_Emission.type == kEmissionByDistance;
    Transform* transform = GetOwnTransform();
    if (transform == nullptr)
        return false;
    transform->GetLocalToWorldMatrixNoScale(runtime.localToWorld);
    runtime.emitterScale = Vector3f::one;
    if (runtime.playing && dt > kMinimumFrameTime)
    {
        const Vector3f position = transform->GetPosition();
        runtime.emitterVelocity = m_Settings->moveWithTransform ? Vector3f::zero : (position - runtime.previousPosition) / dt;
        runtime.previousPosition = position;
    }
    if (m_Collision->enabled)
        m_Collision->PrepareFrame(*m_Settings, runtime);
    if (const Zorvo::Component* renderer = FindRenderer())
    {
        runtime.sortMode = s_RendererLink.getSortMode(*renderer);
        if (s_RendererLink.drawsMeshes(*renderer))
            EnsureAxisOfRotation(0);
    }
    if (m_Sub->enabled && m_Sub->HasSubEmitter(kSubEmitterBirth))
        m_Particles.AddEmitAccumulator();
    const PhysicsManager* physics = GetPhysicsManagerPtr();
    runtime.gravity = physics != nullptr ? physics->GetGravity() : Vector3f::zero;
    return true;
}

void ParticleSystem::EnsureAxisOfRotation(int depth)
{
    m_Particles.AddAxisOfRotation();
    if (depth >= kMaxSubEmitterDepth)
        return;
    ParticleSystem* subs[kSubEmitterCount];
    GetSubEmitters(subs);
    for (ParticleSystem* sub : subs)
        if (sub != nullptr && sub != this && sub->FindRenderer() == nullptr)
            sub->EnsureAxisOfRotation(depth + 1);
}

void* ParticleSystem::UpdateSystemJob(void* system)
{
    ParticleSystem& self = *static_cast<ParticleSystem*>(system);
    self.UpdateSystem(self.m_JobDeltaTime, self.m_JobFixedStep);
    return nullptr;
}

void ParticleSystem::UpdateSystem(float dt, bool fixedStep)
{
    ParticleSystemRuntime& runtime = *m_Runtime;
    const float scaledDt = dt * std::max(m_Settings->speed, 0.0f);
    const float step = GetStepSize(scaledDt, fixedStep);
    if (step < kMinimumStepTime)
        return;
    if (runtime.playing)
    {
        runtime.accumulatedTime += scaledDt;
        if (runtime.emitByDistance)
            EmitByDistance(scaledDt);
        Step(step);
        UpdateMaxSize();
    }
    ComputeBounds();
    // The lifetime orders are kept here; the depth order needs the camera and is made at render time.
    if (runtime.sortMode > kParticleSortByDistance)
        SortParticles(m_Particles, Matrix4x4f::identity, runtime.sortMode);
}

float ParticleSystem::GetStepSize(float dt, bool fixedStep)
{
    if (fixedStep)
        return FixedDeltaTime();
    if (dt <= kMaximumStepTime)
        return dt;
    return dt / std::ceil(dt / kMaximumStepTime);
}

void ParticleSystem::ConsumeStartDelay(float& delayRemaining, float& time)
{
    if (delayRemaining <= 0.0f)
        return;
    const float d = delayRemaining - time;
    time = std::max(0.0f, -d);
    delayRemaining = std::max(0.0f, d);
}

void ParticleSystem::EmitByDistance(float dt)
{
    ParticleSystemRuntime& runtime = *m_Runtime;
    const float length = m_Settings->lengthInSec;
    const float end = runtime.time + runtime.accumulatedTime;
    const float tNew = m_Settings->looping ? WrapIntoCycle(end, length) : std::min(end, length);
    EmitForStep(runtime.time, tNew, dt, true);
}

void ParticleSystem::Step(float step)
{
    ParticleSystemRuntime& runtime = *m_Runtime;
    const ParticleSystemSettings& settings = *m_Settings;
    ConsumeStartDelay(runtime.delayRemaining, runtime.accumulatedTime);
    // Time beyond the step cap is dropped rather than simulated.
    if (runtime.accumulatedTime / step > kMaxStepsPerUpdate)
        runtime.accumulatedTime = step * kMaxStepsPerUpdate;
    int stepsLeft = static_cast<int>(runtime.accumulatedTime / step);
    while (runtime.accumulatedTime >= step)
    {
        const float tPrev = runtime.time;
        runtime.time += step;
        SubEmitterFrame& frame = runtime.subEmitterFrame;
        for (int i = 0; i < frame.queued; ++i)
            frame.queue[i].age += step;
        if (settings.looping && runtime.time > settings.lengthInSec)
            runtime.time -= settings.lengthInSec;
        if (!settings.looping)
            runtime.time = std::min(runtime.time, settings.lengthInSec);
        // New particles of earlier steps trail further behind the emitter.
        runtime.remainingSteps = std::max(--stepsLeft, 0);
        if (!settings.looping && runtime.time >= settings.lengthInSec)
        {
            runtime.stopped = true;
            runtime.emissionStopped = true;
        }
        UpdateParticles(0, step);
        EmitForStep(tPrev, runtime.time, step, !runtime.emitByDistance && !runtime.emissionStopped);
        runtime.accumulatedTime -= step;
    }
    runtime.remainingSteps = 0;
}

void ParticleSystem::UpdateParticles(int first, float dt)
{
    ModulesPreUpdate(first, m_Particles.GetCount(), dt);
    Integrate(first, dt);
    int count = m_Particles.GetCount();
    ModulesPostUpdate(first, count, count, dt);
}

void ParticleSystem::ModulesPostUpdate(int from, int to, int& count, float dt)
{
    if (m_Sub->enabled)
        m_Sub->Update(*this, m_Particles, from, to, dt);
    if (m_Collision->enabled)
        m_Collision->Update(*this, m_Particles, from, to, count, dt);
}

void ParticleSystem::ModulesPreUpdate(int from, int to, float dt)
{
    const ParticleSystemSettings& settings = *m_Settings;
    const ParticleSystemRuntime& runtime = *m_Runtime;
    m_Initial.Update(settings, runtime, m_Particles, from, to, dt);
    if (m_Rotation->enabled)
        m_Rotation->Update(m_Particles, from, to);
    if (m_Velocity->enabled)
        m_Velocity->Update(settings, runtime, m_Particles, from, to);
    if (m_Force->enabled)
        m_Force->Update(settings, runtime, m_Particles, from, to, dt);
    if (m_ClampVelocity->enabled)
        m_ClampVelocity->Update(m_Particles, from, to);
    if (m_RotationBySpeed->enabled)
        m_RotationBySpeed->Update(m_Particles, from, to);
}

// Ageing, killing and moving are three passes: the first and last have no
// branches and vectorise, and the dead leave before anyone moves, so a death
// sub-emission starts where the particle was.
void ParticleSystem::Integrate(int first, float dt)
{
    ParticleChannels& p = m_Particles;
    int count = p.GetCount();
    float* __restrict lifetime = p.lifetime.data();
    int dying = 0;
    for (int i = first; i < count; ++i)
    {
        lifetime[i] -= dt;
        dying += lifetime[i] < 0.0f;
    }
    for (int i = first; dying > 0;)
    {
        if (lifetime[i] < 0.0f)
        {
            KillParticle(i, count);
            --dying;
        }
        else
            ++i;
    }
    p.Resize(count);
    Vector3f* __restrict position = p.position.data();
    const Vector3f* __restrict velocity = p.velocity.data();
    const Vector3f* __restrict animated = p.animatedVelocity.data();
    float* __restrict rotation = p.rotation.data();
    const float* __restrict angularVelocity = p.angularVelocity.data();
    for (int i = first; i < count; ++i)
    {
        position[i] += dt * (velocity[i] + animated[i]);
        rotation[i] += dt * angularVelocity[i];
    }
}

void ParticleSystem::KillParticle(int i, int& count)
{
    EmissionAccumulator fresh;
    QueueSubEmission(fresh, kSubEmitterDeath, i, 0.0f, kSubEmissionInstant, 1.0f);
    m_Particles.MoveParticle(count - 1, i);
    --count;
}

void ParticleSystem::QueueCollisionSubEmission(int particle)
{
    EmissionAccumulator fresh;
    QueueSubEmission(fresh, kSubEmitterCollision, particle, 0.0f, kSubEmissionInstant, 1.0f);
}

bool ParticleSystem::QueueSubEmission(EmissionAccumulator& accumulator, int subEmitterIndex, int particle, float t, float dt,
                                      float length)
{
    SubEmitterFrame& frame = m_Runtime->subEmitterFrame;
    if (!frame.present[subEmitterIndex] || frame.queued >= frame.capacity)
        return false;
    Vector3f position = m_Particles.position[particle];
    Vector3f velocity = m_Particles.velocity[particle] + m_Particles.animatedVelocity[particle];
    if (m_Settings->moveWithTransform)
    {
        position = m_Runtime->localToWorld.MultiplyPoint3(position);
        velocity = m_Runtime->localToWorld.MultiplyVector3(velocity);
    }
    int rateCount = 0;
    const int count = frame.emission[subEmitterIndex].Emit(accumulator, rateCount, velocity, t, t + dt, dt, length);
    if (count != 0)
        frame.queue[frame.queued++] = {accumulator.interval, accumulator.fraction, position, velocity, subEmitterIndex,
                                       count, rateCount, dt, t, 0.0f};
    return true;
}

int ParticleSystem::EstimateSubEmissions(float dt, bool fixedStep)
{
    if (!m_Sub->enabled)
        return 0;
    ParticleSystem* subs[kSubEmitterCount];
    GetSubEmitters(subs);
    SubEmitterFrame& frame = m_Runtime->subEmitterFrame;
    int present = 0;
    for (int k = 0; k < kSubEmitterCount; ++k)
    {
        if (subs[k] == nullptr)
            continue;
        frame.present[k] = true;
        frame.emission[k] = subs[k]->m_Emission;
        // The emission module's own switch is not consulted for sub-emissions.
        frame.emission[k].enabled = true;
        subs[k]->m_Runtime->emissionStopped = true;
        subs[k]->m_Runtime->isSubEmitter = true;
        ++present;
    }
    if (ParticleSystem* birth = subs[kSubEmitterBirth])
    {
        frame.birthStartDelay = birth->m_Settings->startDelay;
        frame.birthDuration = birth->m_Settings->looping ? kLoopingBirthDuration : birth->m_Settings->lengthInSec;
        frame.birthStartLifetime = birth->m_Initial.startLifetime.scalar;
    }
    if (present == 0)
        return 0;
    // The frame replayed as the job will step it, counting particle steps.
    const float step = GetStepSize(dt, fixedStep);
    if (step < kMinimumStepTime)
        return present * (m_Particles.GetCount() + 5);
    const float length = m_Settings->lengthInSec;
    long long alive = m_Particles.GetCount(), steps = 0;
    float t = m_Runtime->time, rest = dt;
    EmissionAccumulator accumulator;
    int rateCount = 0;
    // Beyond the cap the estimate no longer matters.
    for (int replayed = 0; rest >= step && steps < kMaxSubEmissionsPerSystem && replayed < kMaxStepsPerUpdate; ++replayed)
    {
        rest -= step;
        float t1 = t + step, stepTime = step;
        if (m_Settings->looping)
            t1 = WrapIntoCycle(t1, length);
        else
        {
            t1 = std::min(t1, length);
            stepTime = t1 - t;
        }
        alive += EmissionCount(accumulator, rateCount, m_Runtime->emitterVelocity, t, t1, stepTime);
        steps += alive;
        t = t1;
    }
    return static_cast<int>(std::min<long long>(present * (steps + alive + 5), kMaxSubEmissionsPerSystem));
}

void ParticleSystem::ProcessSubEmissions(bool fixedStep)
{
    ParticleSystem* subs[kSubEmitterCount];
    GetSubEmitters(subs);
    SubEmitterFrame& frame = m_Runtime->subEmitterFrame;
    const int queued = frame.queued;
    for (int r = 0; r < queued; ++r)
    {
        const SubEmission& record = frame.queue[r];
        ParticleSystem* sub = subs[record.subEmitterIndex];
        if (sub == nullptr || record.count <= 0)
            continue;
        const Vector3f direction = NormalizeWithFallback(record.velocity, Vector3f::zero);
        const float c = std::fabs(direction.z);
        const Vector3f up = c * Vector3f::yAxis + (1.0f - c) * Vector3f::zAxis;
        Matrix3x3f rotation;
        if (!LookRotationToMatrix(direction, up, &rotation))
            rotation.SetIdentity();
        Matrix4x4f emitMatrix(rotation);
        emitMatrix.SetPosition(record.position);
        Vector3f velocity = record.velocity;
        if (sub->m_Settings->moveWithTransform)
        {
            Matrix4x4f inverse;
            Matrix4x4f::InvertAffine(sub->m_Runtime->localToWorld, inverse);
            emitMatrix = inverse * emitMatrix;
            velocity = inverse.MultiplyVector3(velocity);
        }
        const float step = GetStepSize(record.age, fixedStep);
        const float t = sub->m_Settings->looping ? WrapIntoCycle(record.time, sub->m_Settings->lengthInSec) : record.time;
        const int first = sub->ReserveParticles(record.count);
        EmissionAccumulator accumulator{record.interval, record.fraction};
        sub->EmitParticles(accumulator, velocity, emitMatrix, first, record.dt, t, record.rateCount);
        if (first == 0 && sub->IsStopped())
        {
            sub->m_Runtime->playing = true;
            sub->m_Runtime->emissionStopped = true;
            sub->LinkToUpdateList();
        }
        if (step > kMinimumFrameTime)
            for (float age = record.age; age >= step; age -= step)
                sub->UpdateParticles(first, step);
    }
    frame.queued = 0;
}

float ParticleSystem::GetMaxSubEmitterLifetime(float base) const
{
    return MaxSubEmitterLifetime(base, 0);
}

float ParticleSystem::MaxSubEmitterLifetime(float base, int depth) const
{
    if (depth >= kMaxSubEmitterDepth)
        return 0.0f;
    ParticleSystem* subs[kSubEmitterCount];
    GetSubEmitters(subs);
    float best = 0.0f;
    for (ParticleSystem* sub : subs)
    {
        if (sub == nullptr)
            continue;
        const float chained = base + sub->m_Initial.startLifetime.scalar;
        best = std::max({best, chained, sub->MaxSubEmitterLifetime(chained, depth + 1)});
    }
    return best;
}

// ---------------------------------------------------------------------------
// Emission

int ParticleSystem::EmissionCount(EmissionAccumulator& accumulator, int& rateCount, const Vector3f& emitterVelocity, float t0,
                                  float t1, float dt) const
{
    return m_Emission.Emit(accumulator, rateCount, emitterVelocity, t0, t1, dt, m_Settings->lengthInSec);
}

void ParticleSystem::EmitForStep(float tPrev, float tNew, float dt, bool emitByTime)
{
    ParticleSystemRuntime& runtime = *m_Runtime;
    int rateCount = 0;
    if (emitByTime)
        runtime.pendingEmitCount = static_cast<int>(std::min<long long>(
            static_cast<long long>(runtime.pendingEmitCount) +
                EmissionCount(runtime.emissionAccumulator, rateCount, runtime.emitterVelocity, tPrev, tNew, dt),
            kMaxParticlesPerSystem));
    if (runtime.pendingEmitCount > 0)
    {
        const int first = ReserveParticles(runtime.pendingEmitCount);
        const Matrix4x4f& emitMatrix = m_Settings->moveWithTransform ? Matrix4x4f::identity : runtime.localToWorld;
        EmitParticles(runtime.emissionAccumulator, runtime.emitterVelocity, emitMatrix, first, dt, tNew, rateCount);
    }
    // Particles beyond the limit are dropped, not kept for later.
    runtime.pendingEmitCount = 0;
}

int ParticleSystem::ReserveParticles(int count)
{
    const int first = m_Particles.GetCount();
    const int total = static_cast<int>(std::min<long long>(static_cast<long long>(first) + count, m_Initial.maxNumParticles));
    // Room for twice the count, up to the limit: a system whose count
    // hovers around a level grows its channels at most once there, not at
    // each new highest count.
    if (total > m_Particles.GetCapacity())
        m_Particles.Reserve(static_cast<int>(std::min<long long>(2LL * total, m_Initial.maxNumParticles)));
    m_Particles.Resize(total);
    return first;
}

void ParticleSystem::EmitParticles(EmissionAccumulator& accumulator, const Vector3f& emitterVelocity,
                                   const Matrix4x4f& emitMatrix, int first, float dt, float t, int rateCount)
{
    m_Initial.Start(*m_Settings, m_Particles, emitMatrix, first, t);
    if (m_Shape.enabled)
        m_Shape.Start(*m_Runtime, m_Particles, emitMatrix, first);

    ParticleChannels& p = m_Particles;
    const float u = t / m_Settings->lengthInSec;
    const float remainingSteps = static_cast<float>(m_Runtime->remainingSteps);
    int count = p.GetCount();
    for (int i = first; i < count;)
    {
        const int k = i - first;
        // The age within the step: rate particles spread over it, the rest born at its end.
        const float m = k < rateCount ? (static_cast<float>(k) + accumulator.fraction) * accumulator.interval : 0.0f;
        const float age = m * dt;
        p.velocity[i] *= m_Initial.startSpeed.Evaluate(u, p.randomValue[i]);
        ModulesPreUpdate(i, i + 1, age);
        p.velocity[i] += m_Initial.inheritVelocity * emitterVelocity;
        p.position[i] -= dt * (remainingSteps + m) * emitterVelocity;
        p.lifetime[i] -= age;
        if (p.lifetime[i] < 0.0f)
        {
            KillParticle(i, count);
            continue;
        }
        p.position[i] += age * (p.velocity[i] + p.animatedVelocity[i]);
        p.rotation[i] += age * p.angularVelocity[i];
        const int before = count;
        ModulesPostUpdate(i, i + 1, count, age);
        // A collision may have killed it; the particle moved into its slot is new and still to start.
        if (count == before)
            ++i;
    }
    p.Resize(count);
}

// ---------------------------------------------------------------------------
// Bounds and render-time modules

void ParticleSystem::UpdateMaxSize()
{
    ParticleSystemRuntime& runtime = *m_Runtime;
    runtime.uvTilesX = runtime.uvTilesY = 1;
    runtime.maxSize = 1.0f;
    m_Initial.ScaleMaxSize(runtime);
    if (m_Size->enabled)
        m_Size->ScaleMaxSize(runtime);
    if (m_UV->enabled)
        m_UV->CopyTiles(runtime);
    if (m_SizeBySpeed->enabled)
        m_SizeBySpeed->ScaleMaxSize(runtime);
}

void ParticleSystem::ComputeBounds()
{
    ParticleSystemRuntime& runtime = *m_Runtime;
    const int count = m_Particles.GetCount();
    if (count == 0)
    {
        runtime.boundsMin = runtime.boundsMax = Vector3f::zero;
        return;
    }
    Vector3f lo = m_Particles.position[0];
    Vector3f hi = lo;
    for (int i = 1; i < count; ++i)
    {
        lo = Min(lo, m_Particles.position[i]);
        hi = Max(hi, m_Particles.position[i]);
    }
    const float margin = runtime.maxSize * kBoundsSizeFactor;
    const Vector3f extent(margin, margin, margin);
    runtime.boundsMin = lo - extent;
    runtime.boundsMax = hi + extent;
}

void ParticleSystem::UpdateBounds()
{
    ParticleSystemRuntime& runtime = *m_Runtime;
    if (m_Particles.GetCount() == 0 && runtime.playing && runtime.emissionStopped)
    {
        runtime.playing = false;
        m_UpdateNode.Unlink();
    }
    Zorvo::Component* renderer = FindRenderer();
    if (renderer == nullptr)
        return;
    const Vector3f lo = runtime.boundsMin, hi = runtime.boundsMax;
    AABB bounds((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    if (m_Settings->moveWithTransform)
        if (Transform* transform = GetOwnTransform())
        {
            AABB local = bounds;
            TransformAABB(local, transform->GetPosition(), transform->GetRotation(), bounds);
        }
    s_RendererLink.setWorldAABB(*renderer, bounds);
}

namespace
{
// Render values are made in jobs of this many particles once a system has at least kMinParticlesForRenderJobs.
constexpr int kParticlesPerRenderJob = 1024;
constexpr int kMinParticlesForRenderJobs = 1536;
constexpr int kMaxRenderJobs = (kMaxParticlesPerSystem + kParticlesPerRenderJob - 1) / kParticlesPerRenderJob;

struct RenderModulesJob
{
    const ParticleSystem* system;
    const ParticleChannels* particles;
    ColorRGBA32* colors;
    float* sizes;
    float* uvFrames;
    int from, to;
};
}

void* ParticleSystem::ApplyRenderModulesJob(void* userData)
{
    const auto& job = *static_cast<const RenderModulesJob*>(userData);
    job.system->ApplyRenderModules(*job.particles, job.colors, job.sizes, job.uvFrames, job.from, job.to);
    return nullptr;
}

void ParticleSystem::ApplyRenderModules(ColorRGBA32* colors, float* sizes, float* uvFrames) const
{
    ApplyRenderModules(m_Particles, colors, sizes, uvFrames);
}

void ParticleSystem::ApplyRenderModules(const ParticleChannels& particles, ColorRGBA32* colors, float* sizes,
                                        float* uvFrames) const
{
    const int count = particles.GetCount();
    JobScheduler* scheduler = GetJobScheduler();
    const int group = scheduler != nullptr && count >= kMinParticlesForRenderJobs ? scheduler->CreateJobGroup(1) : -1;
    if (group < 0)
    {
        ApplyRenderModules(particles, colors, sizes, uvFrames, 0, count);
        return;
    }
    // The records live until the wait; kept static so that a frame allocates nothing. Main thread only.
    static RenderModulesJob jobs[kMaxRenderJobs];
    // A renderer's combined set can hold more than one system's particles: the jobs grow, not their number.
    const int perJob = std::max(kParticlesPerRenderJob, (count + kMaxRenderJobs - 1) / kMaxRenderJobs);
    int jobCount = 0;
    for (int from = 0; from < count; from += perJob, ++jobCount)
    {
        jobs[jobCount] = {this, &particles, colors, sizes, uvFrames, from, std::min(from + perJob, count)};
        if (!scheduler->SubmitJob(group, &ApplyRenderModulesJob, &jobs[jobCount], nullptr, 0))
            ApplyRenderModulesJob(&jobs[jobCount]);
    }
    scheduler->WaitForJobGroup(group);
}

void ParticleSystem::ApplyRenderModules(const ParticleChannels& particles, ColorRGBA32* colors, float* sizes,
                                        float* uvFrames, int from, int to) const
{
    std::copy(particles.color.begin() + from, particles.color.begin() + to, colors + from);
    std::copy(particles.size.begin() + from, particles.size.begin() + to, sizes + from);
    if (m_Color->enabled)
        m_Color->Apply(particles, from, to, colors);
    if (m_ColorBySpeed->enabled)
        m_ColorBySpeed->Apply(particles, from, to, colors);
    if (m_Size->enabled)
        m_Size->Apply(particles, from, to, sizes);
    if (m_SizeBySpeed->enabled)
        m_SizeBySpeed->Apply(particles, from, to, sizes);
    if (m_UV->enabled)
        m_UV->Apply(particles, from, to, uvFrames);
}
