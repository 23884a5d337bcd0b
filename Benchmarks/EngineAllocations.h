#pragma once

// Counts what the engine's allocators hand out, for benchmarks whose goal is
// no allocation per frame after warm-up.

#include <cstdint>

#include "Runtime/Allocator/MemoryManager.h"

// Every allocation the engine's allocators made so far, on any thread.
inline uint64_t AllocationsSoFar()
{
    const MemoryManager& memory = GetMemoryManager();
    uint64_t total = 0;
    for (int i = 0; i < memory.GetAllocatorCount(); ++i)
        total += memory.GetAllocator(i)->GetTotalAllocationCount();
    return total;
}
