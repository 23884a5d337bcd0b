#pragma once
// Times our routine and its OpenCV counterpart in the same iterations, so
// both see the same caches and clock; OpenCV runs on one thread as ours do.
// Counters: "ratio" our time over OpenCV's, and each side's time per iteration.

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <chrono>

template <typename Ours, typename Theirs>
void TimePair(benchmark::State& state, Ours ours, Theirs theirs)
{
    using Clock = std::chrono::steady_clock;
    cv::setNumThreads(1);
    double oursSeconds = 0.0;
    double theirsSeconds = 0.0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        theirs();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        theirsSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = theirsSeconds > 0.0 ? oursSeconds / theirsSeconds : 0.0;
    state.counters["ours_us"] = benchmark::Counter(oursSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["opencv_us"] = benchmark::Counter(theirsSeconds * 1e6, benchmark::Counter::kAvgIterations);
}
