#pragma once

// The wall-clock seconds one piece of work takes, for benchmarks that time a
// piece of work and its reference in the same iteration.

#include <benchmark/benchmark.h>

#include <chrono>

template<class Work>
double SecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
