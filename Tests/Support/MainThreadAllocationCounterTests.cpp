// The allocation counter, linked in here as it is preloaded into a player,
// must see every allocation the engine makes on the main thread, also those
// of a size the engine's allocator keeps freed blocks of for the thread's
// next allocations: a steady frame that reuses such blocks still allocates.

#include "Runtime/Allocator/MemoryMacros.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

extern "C" void ZorvoMainThreadAllocations(uint64_t counts[4]);

namespace
{
struct Counts
{
    uint64_t all = 0;
    uint64_t own = 0;
};

Counts Now()
{
    uint64_t counts[4] = {};
    ZorvoMainThreadAllocations(counts);
    return {counts[0], counts[2]};
}

// Keeps the compiler from pairing an allocation with its free and dropping both.
void Escape(void* pointer)
{
    asm volatile("" : : "r"(pointer) : "memory");
}

struct AllocationCase
{
    const char* name;
    void* (*allocate)();
    void (*release)(void*);
};

const AllocationCase kCases[] = {
    {"operator new of 48 bytes", [] { return static_cast<void*>(new char[48]); },
     [](void* block) { delete[] static_cast<char*>(block); }},
    {"labelled default block of 200 bytes", [] { return MallocWithLabel(200, kMemDefault, "Tests/Support", __LINE__); },
     [](void* block) { FreeWithLabel(block, kMemDefault); }},
    // Beyond the sizes kept: the platform heap's every time.
    {"labelled particle block of 4096 bytes",
     [] { return MallocWithLabel(4096, kMemParticles, "Tests/Support", __LINE__); },
     [](void* block) { FreeWithLabel(block, kMemParticles); }},
};

TEST(MainThreadAllocationCounter, CountsEachSmallBlockTheEngineHandsOutAgain)
{
    constexpr uint64_t kRounds = 20;
    for (const AllocationCase& allocation : kCases)
    {
        // The first round leaves a freed block of the size behind.
        allocation.release(allocation.allocate());
        const Counts before = Now();
        for (uint64_t round = 0; round < kRounds; ++round)
        {
            void* block = allocation.allocate();
            Escape(block);
            allocation.release(block);
        }
        const Counts after = Now();
        EXPECT_EQ(after.all - before.all, kRounds) << allocation.name;
        EXPECT_EQ(after.own - before.own, kRounds) << allocation.name << ": made by the program's own code";
    }
}
} // namespace
