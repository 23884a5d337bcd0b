// The main thread's audio work per frame with 10 and 100 3D sources that move
// every frame, each looping a clip and measured to a moving listener: the
// audio manager's Update (scheduled starts, listener and source updates, the
// kit's update) on a real-time output, whose mixing runs on its own thread.
// Counters: "us_per_frame"; "late_over_early", the cost of the last thousand
// frames over that of the first thousand after warm-up (flat is 1); and
// "allocations_per_frame" after warm-up, by the engine's allocators on any
// thread (the goal is 0).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Benchmarks/EngineAllocations.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
constexpr int kRate = 48000;
constexpr int kWarmUpFrames = 200;
constexpr int kMeasuredFrames = 1000;

template<class T>
T* Make()
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    object->Reset();
    return object;
}

Transform& MakeObject(const Vector3f& position, int classID)
{
    auto* gameObject = Make<Zorvo::GameObject>();
    gameObject->Activate();
    auto* transform = Make<Transform>();
    gameObject->AddComponentInternal(transform);
    transform->SetPosition(position);
    auto* component = static_cast<Zorvo::Component*>(CreateObjectFromClassID(classID, 0, kMemBaseObject, CreateLocked));
    component->Reset();
    gameObject->AddComponentInternal(component);
    component->AfterLoad(Zorvo::kActivateAfterLoad);
    return *transform;
}

struct World
{
    AudioManager* manager = nullptr;
    Transform* listener = nullptr;
    std::vector<Transform*> sources;
};

World& StartWorld()
{
    static World world;
    if (world.manager != nullptr)
        return world;
    Zorvo::RegisterClass_GameObject();
    Zorvo::RegisterClass_Component();
    RegisterClass_Transform();
    RegisterClass_Behaviour();
    RegisterClass_TimeManager();
    RegisterClass_AudioManager();
    RegisterClass_AudioClip();
    RegisterClass_AudioBehaviour();
    RegisterClass_AudioListener();
    RegisterClass_AudioSource();
    StartRegisteredClasses();
    InitializeManagerContext();
    SetAudioOutputOptions(AudioOutputOptions{true, "", ""});
    SetManagerInContext(ManagerContext::kTimeManager, Make<TimeManager>());
    world.manager = Make<AudioManager>();
    SetManagerInContext(ManagerContext::kAudioManager, world.manager);
    world.manager->AfterLoad(0);
    world.listener = &MakeObject(Vector3f::zero, AudioListener::kClassID);
    return world;
}

AudioClip& LoopClip()
{
    static AudioClip* clip = nullptr;
    if (clip != nullptr)
        return *clip;
    clip = Make<AudioClip>();
    clip->InitUserClip("loop", kRate, 1, kRate, true, false);
    std::vector<float> samples(kRate);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.2f * std::sin(float(i) * 0.05f);
    clip->SetData(samples.data(), kRate, 0);
    return *clip;
}

void AddSources(World& world, size_t count)
{
    while (world.sources.size() < count)
    {
        const float index = float(world.sources.size());
        Transform& object = MakeObject(Vector3f(index, 0.0f, 5.0f), AudioSource::kClassID);
        AudioSource& source = *static_cast<AudioSource*>(object.GetGameObject().FindComponent(AudioSource::kClassID));
        source.SetAudioClip(&LoopClip());
        source.SetLoop(true);
        source.SetRolloffMode(kRolloffCustomCurve);
        source.Play();
        world.sources.push_back(&object);
    }
}

// One frame: the listener and every source move a little, then the audio step.
void Frame(World& world, int frame)
{
    const float phase = float(frame) * 0.01f;
    world.listener->SetPosition(Vector3f(std::sin(phase), 0.0f, 0.0f));
    for (size_t i = 0; i < world.sources.size(); ++i)
        world.sources[i]->SetPosition(Vector3f(float(i), std::cos(phase + float(i)), 5.0f));
    world.manager->Update();
}

double SecondsFor(World& world, int& frame, int frames)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        Frame(world, frame++);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AudioFrame(benchmark::State& state)
{
    World& world = StartWorld();
    AddSources(world, size_t(state.range(0)));
    int frame = 0;
    SecondsFor(world, frame, kWarmUpFrames);
    double early = 0.0;
    double late = 0.0;
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        const uint64_t before = AllocationsSoFar();
        early = SecondsFor(world, frame, kMeasuredFrames);
        // A long stretch in between, so that any growth would show in the late frames.
        SecondsFor(world, frame, 5 * kMeasuredFrames);
        late = SecondsFor(world, frame, kMeasuredFrames);
        allocations = AllocationsSoFar() - before;
    }
    state.counters["us_per_frame"] = 1e6 * late / kMeasuredFrames;
    state.counters["late_over_early"] = late / early;
    state.counters["allocations_per_frame"] = double(allocations) / (7.0 * kMeasuredFrames);
}
} // namespace

BENCHMARK(BM_AudioFrame)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
