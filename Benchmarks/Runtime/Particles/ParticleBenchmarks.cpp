// The particle update of whole frames: systems whose particles live long and
// change size, colour and velocity over their lifetime, stepped through the
// real update driver and then given their render-time size and colour.
//
//  - BM_ParticleFrame/N: one system of N particles on one thread. Its
//    "vs_reference" counter is its time over a plain structure-of-arrays
//    loop doing the same work (gravity, the three velocity curves, the
//    integration, the bounds, the size curve and the two-key colour blend)
//    on the same curves, measured in the same run.
//  - BM_ParticleFrameThreads/T/S: 100,000 particles in S systems with the
//    job scheduler on T threads (the calling thread and T - 1 workers); T = 1
//    runs every job inline. Its "vs_one_thread" counter is the one-thread
//    time over this one's, measured in the same run; "update_vs_one_thread"
//    is the same for the update alone (one job per system), without the
//    render-time size and colour (jobs of 1024 particles per system). With
//    one job per system, eight systems on four threads take two rounds of
//    jobs, and a third whenever a worker starts late; more, smaller systems
//    share out more evenly.
//  - BM_ParticleBillboards/N: camera-facing quads of N particles.
//  - BM_LegacyParticleFrame/R: an ellipsoid emitter of R particles a second
//    living two seconds, with its animator colouring, growing and pushing
//    them, stepped frame by frame.
// The frame benchmarks also count "allocations_per_frame" by the engine's
// allocators after a few frames of warm-up (the goal is 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Benchmarks/EngineAllocations.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleQuads.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Tests/Runtime/Graphics/ParticleSystem/ParticleClassSet.h"

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kComparisonRounds = 5;
constexpr int kWarmUpFrames = 10;

void StartObjectSystem()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    RegisterClass_ParticleEmitter();
    RegisterClass_EllipsoidParticleEmitter();
    RegisterClass_ParticleAnimator();
    StartParticleClassSet();
    auto* time = static_cast<TimeManager*>(CreateObjectFromClassID(TimeManager::kClassID, 0, kMemBaseObject, CreateLocked));
    SetManagerInContext(ManagerContext::kTimeManager, time);
}

void SetLine(MinMaxCurve& curve, float from, float to)
{
    curve.maxCurve = AnimationCurve<float>();
    curve.maxCurve.AddKey(0.0f, from);
    curve.maxCurve.AddKey(1.0f, to);
    curve.minMaxState = kMinMaxCurve;
    curve.scalar = 1.0f;
    curve.BuildPolynomials();
}

// A playing system of count particles at rest around the origin, spread over
// the first nine tenths of a 1000 s life, with nothing emitted, shaped or
// sorted: every frame updates the same particles.
struct Systems
{
    Systems(int systems, int count)
    {
        StartObjectSystem();
        for (int s = 0; s < systems; ++s)
        {
            auto* gameObject = static_cast<Zorvo::GameObject*>(
                CreateObjectFromClassID(Zorvo::GameObject::kClassID, 0, kMemBaseObject, CreateLocked));
            gameObject->Reset();
            gameObject->Activate();
            auto* transform = static_cast<Transform*>(CreateObjectFromClassID(Transform::kClassID, 0, kMemBaseObject, CreateLocked));
            transform->Reset();
            gameObject->AddComponentInternal(transform);
            auto* system = static_cast<ParticleSystem*>(CreateObjectFromClassID(ParticleSystem::kClassID, 0, kMemBaseObject, CreateLocked));
            system->GetSettings().playOnAwake = false;
            system->GetShapeModule().enabled = false;
            system->GetEmissionModule().rate.SetScalar(0.0f);
            system->GetEmissionModule().burstCount = 0;
            system->GetInitialModule().maxNumParticles = count;
            system->GetInitialModule().gravityModifier = 0.5f;
            system->GetVelocityModule().enabled = true;
            SetLine(system->GetVelocityModule().axes.x, 1.0f, -1.0f);
            SetLine(system->GetVelocityModule().axes.y, 0.0f, 2.0f);
            SetLine(system->GetVelocityModule().axes.z, 0.5f, 0.25f);
            system->GetSizeModule().enabled = true;
            SetLine(system->GetSizeModule().curve, 1.0f, 0.2f);
            ColorModule& colour = system->GetColorModule();
            colour.enabled = true;
            colour.gradient.minMaxState = kMinMaxGradientGradient;
            GradientNEW& gradient = colour.gradient.maxGradient;
            gradient.SetNumColorKeys(2);
            gradient.SetNumAlphaKeys(2);
            gradient.GetKey(0) = ColorRGBA32(255, 200, 40, 255);
            gradient.GetKey(1) = ColorRGBA32(60, 0, 0, 0);
            gradient.GetColorTime(0) = gradient.GetAlphaTime(0) = 0;
            gradient.GetColorTime(1) = gradient.GetAlphaTime(1) = 65535;
            gameObject->AddComponentInternal(system);
            system->AfterLoad(0);
            std::vector<ParticleRecord> records(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
            {
                ParticleRecord& record = records[static_cast<size_t>(i)];
                const float f = static_cast<float>(i) / static_cast<float>(count);
                record = ParticleRecord{};
                record.position = Vector3f(f, 1.0f - f, 0.5f * f);
                record.size = 1.0f;
                record.color = ColorRGBA32(255, 255, 255, 255);
                record.randomValue = f;
                record.startLifetime = 1000.0f;
                record.lifetime = 1000.0f * (1.0f - 0.9f * f);
            }
            system->Play(false);
            system->SetParticles(records.data(), count);
            m_Objects.push_back(gameObject);
            m_Transforms.push_back(transform);
            m_Systems.push_back(system);
        }
        m_Colors.resize(static_cast<size_t>(count));
        m_Sizes.resize(static_cast<size_t>(count));
    }
    ~Systems()
    {
        for (ParticleSystem* system : m_Systems)
            Object::Delete(system);
        for (Transform* transform : m_Transforms)
            Object::Delete(transform);
        for (Zorvo::GameObject* gameObject : m_Objects)
            Object::Delete(gameObject);
    }
    void Frame()
    {
        ParticleSystem::UpdateAllSystems(ParticleSystem::GetUpdateList(), kFrameTime, false);
        if (!m_RenderValues)
            return;
        for (ParticleSystem* system : m_Systems)
        {
            system->ApplyRenderModules(m_Colors.data(), m_Sizes.data(), nullptr);
            benchmark::DoNotOptimize(m_Colors.data());
            benchmark::DoNotOptimize(m_Sizes.data());
        }
        benchmark::ClobberMemory();
    }

    std::vector<Zorvo::GameObject*> m_Objects;
    std::vector<Transform*> m_Transforms;
    std::vector<ParticleSystem*> m_Systems;
    std::vector<ColorRGBA32> m_Colors;
    std::vector<float> m_Sizes;
    // Off, a frame is the update alone, without the size and colour made at render time.
    bool m_RenderValues = true;
};

// The same particles and curves in plain arrays, updated by one loop and
// given their render values by another.
struct Reference
{
    explicit Reference(ParticleSystem& system)
    {
        const ParticleChannels& p = system.GetParticleStorage();
        const int count = p.GetCount();
        position.assign(p.position.begin(), p.position.begin() + count);
        velocity.assign(p.velocity.begin(), p.velocity.begin() + count);
        lifetime.assign(p.lifetime.begin(), p.lifetime.begin() + count);
        startLifetime.assign(p.startLifetime.begin(), p.startLifetime.begin() + count);
        size.assign(p.size.begin(), p.size.begin() + count);
        color.assign(p.color.begin(), p.color.begin() + count);
        colors.resize(static_cast<size_t>(count));
        sizes.resize(static_cast<size_t>(count));
        const AxisCurves& axes = system.GetVelocityModule().axes;
        vx = axes.x.maxPolynomial;
        vy = axes.y.maxPolynomial;
        vz = axes.z.maxPolynomial;
        sizeCurve = system.GetSizeModule().curve.maxPolynomial;
        const GradientNEW& gradient = system.GetColorModule().gradient.maxGradient;
        from = ColorRGBAf(gradient.GetKey(0));
        to = ColorRGBAf(gradient.GetKey(1));
        // No physics manager here: the systems' gravity is zero too, but it is still added.
        gravity = Vector3f::zero;
    }
    void Frame()
    {
        const float dt = kFrameTime;
        const Vector3f dv = gravity * dt;
        const size_t count = position.size();
        Vector3f lo = position[0], hi = position[0];
        for (size_t i = 0; i < count; ++i)
        {
            velocity[i] += dv;
            const float age = (startLifetime[i] - lifetime[i]) / startLifetime[i];
            const Vector3f animated(vx.Evaluate(age), vy.Evaluate(age), vz.Evaluate(age));
            lifetime[i] -= dt;
            position[i] += dt * (velocity[i] + animated);
            lo = Min(lo, position[i]);
            hi = Max(hi, position[i]);
        }
        bounds[0] = lo;
        bounds[1] = hi;
        for (size_t i = 0; i < count; ++i)
        {
            const float age = (startLifetime[i] - lifetime[i]) / startLifetime[i];
            sizes[i] = size[i] * std::max(sizeCurve.Evaluate(age), 0.0f);
            colors[i] = color[i] * ColorRGBA32(from * (1.0f - age) + to * age);
        }
        benchmark::DoNotOptimize(colors.data());
        benchmark::DoNotOptimize(sizes.data());
        benchmark::DoNotOptimize(bounds);
        benchmark::ClobberMemory();
    }

    std::vector<Vector3f> position, velocity;
    std::vector<float> lifetime, startLifetime, size, sizes;
    std::vector<ColorRGBA32> color, colors;
    PolynomialCurve vx, vy, vz, sizeCurve;
    ColorRGBAf from, to;
    Vector3f gravity;
    Vector3f bounds[2];
};

// The benchmark's frames after warm-up, with the allocations they made per frame.
void MeasuredFrames(benchmark::State& state, Systems& systems)
{
    for (int i = 0; i < kWarmUpFrames; ++i)
        systems.Frame();
    const uint64_t before = AllocationsSoFar();
    for (auto _ : state)
        systems.Frame();
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationsSoFar() - before) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

template<class Work>
double SecondsPerFrame(Work& work, int frames)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        work.Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_ParticleFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Systems systems(1, count);
    MeasuredFrames(state, systems);
    state.SetItemsProcessed(state.iterations() * count);

    Reference reference(*systems.m_Systems[0]);
    const int frames = std::max(1, 2000000 / count);
    double ours = SecondsPerFrame(systems, frames);
    double plain = SecondsPerFrame(reference, frames);
    for (int round = 1; round < kComparisonRounds; ++round)
    {
        ours = std::min(ours, SecondsPerFrame(systems, frames));
        plain = std::min(plain, SecondsPerFrame(reference, frames));
    }
    state.counters["vs_reference"] = ours / plain;
}

void BM_ParticleFrameThreads(benchmark::State& state)
{
    constexpr int kParticles = 100000;
    const int threads = static_cast<int>(state.range(0));
    const int systemCount = static_cast<int>(state.range(1)), perSystem = kParticles / systemCount;
    Systems systems(systemCount, perSystem);
    auto withThreads = [&systems](int n, int frames) {
        if (n > 1)
        {
            SetProcessorCountOverride(n);
            CreateJobScheduler();
        }
        const double seconds = SecondsPerFrame(systems, frames);
        if (n > 1)
        {
            DestroyJobScheduler();
            SetProcessorCountOverride(0);
        }
        return seconds;
    };
    if (threads > 1)
    {
        SetProcessorCountOverride(threads);
        CreateJobScheduler();
    }
    MeasuredFrames(state, systems);
    if (threads > 1)
    {
        DestroyJobScheduler();
        SetProcessorCountOverride(0);
    }
    state.SetItemsProcessed(state.iterations() * systemCount * perSystem);

    constexpr int kFrames = 40;
    double one = withThreads(1, kFrames), these = withThreads(threads, kFrames);
    for (int round = 1; round < kComparisonRounds; ++round)
    {
        one = std::min(one, withThreads(1, kFrames));
        these = std::min(these, withThreads(threads, kFrames));
    }
    state.counters["vs_one_thread"] = one / these;
    // The update jobs alone.
    systems.m_RenderValues = false;
    one = withThreads(1, kFrames);
    these = withThreads(threads, kFrames);
    for (int round = 1; round < kComparisonRounds; ++round)
    {
        one = std::min(one, withThreads(1, kFrames));
        these = std::min(these, withThreads(threads, kFrames));
    }
    state.counters["update_vs_one_thread"] = one / these;
}

void BM_ParticleBillboards(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ParticleChannels particles;
    particles.Resize(count);
    std::vector<ColorRGBA32> colors(static_cast<size_t>(count), ColorRGBA32(200, 100, 50, 255));
    std::vector<float> sizes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const float f = static_cast<float>(i) / static_cast<float>(count);
        particles.position[i] = Vector3f(f * 10.0f - 5.0f, f * 3.0f, f * 20.0f);
        particles.velocity[i] = Vector3f(0.0f, 1.0f, 0.0f);
        particles.animatedVelocity[i] = Vector3f::zero;
        particles.rotation[i] = f * 6.0f;
        sizes[static_cast<size_t>(i)] = 0.5f + f;
    }
    ParticleRenderData data;
    data.renderMode = kParticleRenderBillboard;
    data.viewMatrix.SetTranslate(Vector3f(0.0f, 0.0f, -10.0f));
    data.farPlaneWorldWidth = 100.0f;
    data.farClipPlane = 100.0f;
    data.maxParticleSize = 0.5f;
    std::vector<ParticleVertex> vertices(static_cast<size_t>(count) * 4);
    for (auto _ : state)
    {
        GenerateParticleQuads(data, particles, {colors.data(), sizes.data(), nullptr}, 0, count, vertices.data());
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
template<class T>
T& AddNew(Zorvo::GameObject& gameObject)
{
    auto* component = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    component->Reset();
    gameObject.AddComponentInternal(component);
    return *component;
}

void BM_LegacyParticleFrame(benchmark::State& state)
{
    StartObjectSystem();
    auto* gameObject =
        static_cast<Zorvo::GameObject*>(CreateObjectFromClassID(Zorvo::GameObject::kClassID, 0, kMemBaseObject, CreateLocked));
    gameObject->Reset();
    gameObject->Activate();
    auto& transform = AddNew<Transform>(*gameObject);
    auto& emitter = AddNew<EllipsoidParticleEmitter>(*gameObject);
    emitter.minEmission = emitter.maxEmission = static_cast<float>(state.range(0));
    emitter.minEnergy = emitter.maxEnergy = 2.0f;
    emitter.rndVelocity = Vector3f(1.0f, 1.0f, 1.0f);
    auto& animator = AddNew<ParticleAnimator>(*gameObject);
    animator.sizeGrow = 0.5f;
    animator.force = Vector3f(0.0f, -1.0f, 0.0f);
    animator.damping = 0.9f;
    emitter.AfterLoad(0);
    // Past one lifetime the count is steady and the particle array has grown.
    for (int i = 0; i < 3 * 60; ++i)
        emitter.UpdateParticleSystem(kFrameTime);
    const uint64_t before = AllocationsSoFar();
    for (auto _ : state)
    {
        emitter.UpdateParticleSystem(kFrameTime);
        benchmark::ClobberMemory();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationsSoFar() - before) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["particles"] = emitter.GetParticleCount();
    Object::Delete(&animator);
    Object::Delete(&emitter);
    Object::Delete(&transform);
    Object::Delete(gameObject);
}
} // namespace

BENCHMARK(BM_ParticleFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleFrameThreads)->Args({1, 8})->Args({4, 8})->Args({4, 32})->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ParticleBillboards)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LegacyParticleFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
