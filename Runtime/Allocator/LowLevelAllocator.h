#pragma once

#include <cstddef>

// Raw platform blocks with a 16-byte prefix that records the requested size;
// the source of the default allocators' blocks and registry nodes and of the
// stack allocators' fixed blocks. Null on failure, never a report.
struct LowLevelAllocator
{
    static constexpr size_t kPrefixSize = 16;

    static void* Malloc(size_t size);
    static void* Realloc(void* pointer, size_t size);
    static void Free(void* pointer);
    // Malloc of count * size bytes with the whole block, prefix included, zeroed.
    static void* Calloc(size_t count, size_t size);
};
