#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Raw platform blocks with a 16-byte prefix that records the requested size;
// the source of the default allocators' blocks and of the stack allocators'
// fixed blocks. Null on failure, never a report. Inline: every heap block
// of the engine passes through here.
struct LowLevelAllocator
{
    static constexpr size_t kPrefixSize = 16;

    static void* Malloc(size_t size)
    {
        if (AddOverflows(size))
            return nullptr;
        return StoreSizeAndSkipPrefix(std::malloc(size + kPrefixSize), size);
    }
    static void Free(void* pointer)
    {
        if (pointer != nullptr)
            std::free(RealBlock(pointer));
    }

private:
    static void* StoreSizeAndSkipPrefix(void* block, size_t size)
    {
        if (block == nullptr)
            return nullptr;
        std::memcpy(block, &size, sizeof(size));
        return static_cast<char*>(block) + kPrefixSize;
    }
    static void* RealBlock(void* pointer) { return static_cast<char*>(pointer) - kPrefixSize; }
    static bool AddOverflows(size_t size) { return size > SIZE_MAX - kPrefixSize; }
};
