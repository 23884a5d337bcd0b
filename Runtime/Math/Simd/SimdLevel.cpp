#include "Runtime/Math/Simd/SimdLevel.h"

#include "Runtime/Math/Simd/KernelSet.h"

#include <atomic>

namespace
{
std::atomic<SimdLevel> s_Level{GetBestSimdLevel()};
}

// SSE2 is part of the x86-64 baseline.
SimdLevel GetBestSimdLevel()
{
    return SimdLevel::kSSE2;
}

SimdLevel GetSimdLevel()
{
    return s_Level.load(std::memory_order_relaxed);
}

void SetSimdLevel(SimdLevel level)
{
    s_Level.store(level, std::memory_order_relaxed);
}

const KernelSet& GetActiveKernels()
{
    return GetSimdLevel() == SimdLevel::kSSE2 ? kSSE2Kernels : kPlainKernels;
}
