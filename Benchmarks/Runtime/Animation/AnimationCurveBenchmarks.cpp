// 10^6 evaluations of float, Vector3f and Quaternionf curves of 4, 64 and
// 1024 keys at sequential, jittered and random times: the cached clamped
// evaluation against a reference that finds the segment with
// std::upper_bound and evaluates the Hermite cubic afresh every time.

#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Animation/AnimationCurve.h"

namespace
{
constexpr int kEvaluations = 1000000;
constexpr float kLength = 10.0f;

enum TimePattern
{
    kSequential,
    kJittered,
    kRandom
};

template<class T>
T ValueOf(std::mt19937& random)
{
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    T result;
    for (int c = 0; c < kCurveValueComponents<T>; ++c)
        CurveValueComponent(result, c) = value(random);
    return result;
}

template<class T>
AnimationCurve<T> MakeCurve(int keyCount)
{
    std::mt19937 random(11);
    std::vector<Keyframe<T>> keys;
    for (int i = 0; i < keyCount; ++i)
        keys.emplace_back(kLength * i / (keyCount - 1), ValueOf<T>(random), ValueOf<T>(random), ValueOf<T>(random));
    AnimationCurve<T> curve;
    curve.AssignKeys(keys.data(), keys.data() + keys.size());
    return curve;
}

// Playback at 60 frames per second for sequential times, the same with a
// little noise (a blend of two speeds), or anywhere on the curve.
std::vector<float> MakeTimes(TimePattern pattern)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> jitter(-0.004f, 0.004f);
    std::uniform_real_distribution<float> anywhere(0.0f, kLength);
    std::vector<float> times(kEvaluations);
    for (int i = 0; i < kEvaluations; ++i)
    {
        const float playing = std::fmod(i / 60.0f, kLength);
        times[i] = pattern == kRandom ? anywhere(random)
                   : pattern == kJittered ? std::clamp(playing + jitter(random), 0.0f, kLength)
                                          : playing;
    }
    return times;
}

// The segment by binary search and the cubic in its Hermite basis, with no state kept.
template<class T>
T ReferenceEvaluate(const std::vector<Keyframe<T>>& keys, float time)
{
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    const auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe<T>& key) { return t < key.time; });
    const Keyframe<T>& b = *right;
    const Keyframe<T>& a = *(right - 1);
    const float dx = b.time - a.time;
    const float s = (time - a.time) / dx;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return a.value * (2 * s3 - 3 * s2 + 1) + a.outSlope * (dx * (s3 - 2 * s2 + s)) + b.inSlope * (dx * (s3 - s2)) +
           b.value * (3 * s2 - 2 * s3);
}

template<class T>
void CachedCurve(benchmark::State& state)
{
    AnimationCurve<T> curve = MakeCurve<T>(static_cast<int>(state.range(0)));
    const std::vector<float> times = MakeTimes(static_cast<TimePattern>(state.range(1)));
    for (auto _ : state)
        for (float t : times)
            benchmark::DoNotOptimize(curve.EvaluateClamped(t));
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

template<class T>
void ReferenceCurve(benchmark::State& state)
{
    const AnimationCurve<T> curve = MakeCurve<T>(static_cast<int>(state.range(0)));
    const std::vector<Keyframe<T>> keys(curve.GetKeys().begin(), curve.GetKeys().end());
    const std::vector<float> times = MakeTimes(static_cast<TimePattern>(state.range(1)));
    for (auto _ : state)
        for (float t : times)
            benchmark::DoNotOptimize(ReferenceEvaluate(keys, t));
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

// The float curve's own entry point, which also applies the wrap codes.
void CachedFloatWithWrapCodes(benchmark::State& state)
{
    AnimationCurve<float> curve = MakeCurve<float>(static_cast<int>(state.range(0)));
    const std::vector<float> times = MakeTimes(static_cast<TimePattern>(state.range(1)));
    for (auto _ : state)
        for (float t : times)
            benchmark::DoNotOptimize(curve.Evaluate(t));
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

void Cases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"keys", "times"})->Unit(benchmark::kMillisecond);
    for (int pattern : {kSequential, kJittered, kRandom})
        for (int keys : {4, 64, 1024})
            benchmark->Args({keys, pattern});
}
} // namespace

BENCHMARK(CachedCurve<float>)->Apply(Cases);
BENCHMARK(ReferenceCurve<float>)->Apply(Cases);
BENCHMARK(CachedFloatWithWrapCodes)->Apply(Cases);
BENCHMARK(CachedCurve<Vector3f>)->Apply(Cases);
BENCHMARK(ReferenceCurve<Vector3f>)->Apply(Cases);
BENCHMARK(CachedCurve<Quaternionf>)->Apply(Cases);
BENCHMARK(ReferenceCurve<Quaternionf>)->Apply(Cases);
