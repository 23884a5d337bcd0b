#include "Runtime/Allocator/BaseAllocator.h"

#include <atomic>

namespace
{
// Engine threads build their stack allocators at the same moment.
std::atomic<int32_t> g_NextAllocatorID{16};
}

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name)
    , m_AllocatorID(g_NextAllocatorID.fetch_add(1, std::memory_order_relaxed))
{
}

void* BaseAllocator::Reallocate(void*, size_t, size_t)
{
    return nullptr;
}

bool BaseAllocator::TryDeallocate(void* pointer)
{
    if (!Contains(pointer))
        return false;
    Deallocate(pointer);
    return true;
}

void BaseAllocator::FillFreeBlockHistogram(int*, int)
{
}

void BaseAllocator::FillUsedBlockHistogram(int*, int)
{
}

size_t BaseAllocator::GetBlockSize(const void*) const
{
    return 0;
}

void* BaseAllocator::GetBlockAddress(void*) const
{
    return nullptr;
}
