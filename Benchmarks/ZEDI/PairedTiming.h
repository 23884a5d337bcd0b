#pragma once
// Times our routine and its OpenCV counterpart in the same iterations, so
// both see the same caches; OpenCV runs on one thread as ours do. Times are
// the thread's processor time, so that other work on a shared machine does
// not count against either side. Each side is called repeats times between
// two clock readings, so that work of a microsecond is not lost in the
// clock's own cost. Counters: "ratio" our time over OpenCV's, and each
// side's time per call.

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cstdint>
#include <ctime>

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

template <typename Ours, typename Theirs>
void TimePair(benchmark::State& state, Ours ours, Theirs theirs, int32_t repeats = 1)
{
    cv::setNumThreads(1);
    double oursSeconds = 0.0;
    double theirsSeconds = 0.0;
    for (auto _ : state)
    {
        const double t0 = ThreadSeconds();
        for (int32_t i = 0; i < repeats; ++i)
            ours();
        const double t1 = ThreadSeconds();
        for (int32_t i = 0; i < repeats; ++i)
            theirs();
        const double t2 = ThreadSeconds();
        oursSeconds += t1 - t0;
        theirsSeconds += t2 - t1;
    }
    state.counters["ratio"] = theirsSeconds > 0.0 ? oursSeconds / theirsSeconds : 0.0;
    state.counters["ours_us"] = benchmark::Counter(oursSeconds * 1e6 / repeats, benchmark::Counter::kAvgIterations);
    state.counters["opencv_us"] = benchmark::Counter(theirsSeconds * 1e6 / repeats, benchmark::Counter::kAvgIterations);
}
