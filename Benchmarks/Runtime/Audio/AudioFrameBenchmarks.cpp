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

#include "Benchmarks/EngineAllocations.h"
#include "Benchmarks/Runtime/Audio/AudioWorld.h"

namespace
{
constexpr int kWarmUpFrames = 200;
constexpr int kMeasuredFrames = 1000;

double SecondsFor(AudioWorld& world, int& frame, int frames)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        AudioWorldFrame(world, frame++);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AudioFrame(benchmark::State& state)
{
    AudioWorld& world = StartAudioWorld(AudioOutputOptions{true, "", "", false});
    AddAudioSources(world, size_t(state.range(0)), true);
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
