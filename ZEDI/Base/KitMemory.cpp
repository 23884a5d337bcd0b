#include "ZEDI/Base/KitMemory.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <atomic>

namespace {

// Diagnostic counts, read by nobody in the library; relaxed atomics keep the
// concurrent updates defined without ordering cost.
std::atomic<int32_t> g_allocationCount{0};
std::atomic<int32_t> g_bufferCount{0};

}  // namespace

void* KitMalloc(size_t size)
{
    g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    return KitSystemMalloc(size);
}

void KitFree(void* block)
{
    g_allocationCount.fetch_sub(1, std::memory_order_relaxed);
    if (block != nullptr) {
        KitSystemFree(block);
    }
}

void* KitBufferAlloc(size_t size, size_t alignment)
{
    void* buffer = KitSystemAlignedAlloc(size, alignment);
    g_bufferCount.fetch_add(1, std::memory_order_relaxed);
    return buffer;
}

void KitBufferFree(void* buffer)
{
    g_bufferCount.fetch_sub(1, std::memory_order_relaxed);
    if (buffer != nullptr) {
        KitSystemAlignedFree(buffer);
    }
}

int32_t KitAllocationCount()
{
    return g_allocationCount.load(std::memory_order_relaxed);
}

int32_t KitBufferCount()
{
    return g_bufferCount.load(std::memory_order_relaxed);
}
