#pragma once

#include "ZEDI/Kernels/KernelIsa.h"

#include <cstdint>
#include <random>
#include <vector>

namespace ZEDI::Kit::Testing
{

inline std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> dist(0, 255);
    std::vector<uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<uint8_t>(dist(rng));
    return v;
}

// Runs `body` once per instruction-set level this machine has and restores the best level.
template <typename Body>
void ForEachKernelIsa(Body body)
{
    const KernelIsa best = BestSupportedKernelIsa();
    for (int level = 0; level <= static_cast<int>(best); ++level)
    {
        ForceKernelIsa(static_cast<KernelIsa>(level));
        body(static_cast<KernelIsa>(level));
    }
    ForceKernelIsa(best);
}

// Result of `run` under the scalar form and under every faster form; they must be equal.
template <typename Run>
auto ResultsPerIsa(Run run)
{
    std::vector<decltype(run())> results;
    ForEachKernelIsa([&](KernelIsa) { results.push_back(run()); });
    return results;
}

} // namespace ZEDI::Kit::Testing
