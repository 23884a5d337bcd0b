#pragma once
// Times our routine and its reference in the same iterations, so both see
// the same caches and clock. Counters: "ratio" our time over the
// reference's, and each side's time per iteration.

#include <benchmark/benchmark.h>

#include <chrono>

template <typename Ours, typename Reference>
void TimeAgainstReference(benchmark::State& state, Ours ours, Reference reference)
{
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0, referenceSeconds = 0.0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        reference();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        referenceSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = referenceSeconds > 0.0 ? oursSeconds / referenceSeconds : 0.0;
    state.counters["ours_us"] = benchmark::Counter(oursSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["reference_us"] = benchmark::Counter(referenceSeconds * 1e6, benchmark::Counter::kAvgIterations);
}
