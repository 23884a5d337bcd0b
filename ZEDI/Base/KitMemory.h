#pragma once
// Counted raw allocation of the AR library: plain blocks (KitMalloc/KitFree)
// for element storage and aligned buffers (KitBufferAlloc/KitBufferFree) for
// pixels and bulk data read with vector instructions. The two kinds never mix.
// Each pair keeps a diagnostic count of outstanding blocks; nothing limits
// allocation by it.

#include <cstddef>
#include <cstdint>

// Raises the count even when the allocation fails.
void* KitMalloc(size_t size);
// Lowers the count also for null.
void KitFree(void* block);
// Alignment is a power of two (callers pass 16). Raises the count even when
// the allocation fails (the platform error code is then 6).
void* KitBufferAlloc(size_t size, size_t alignment);
// Lowers the count also for null.
void KitBufferFree(void* buffer);

int32_t KitAllocationCount();
int32_t KitBufferCount();
