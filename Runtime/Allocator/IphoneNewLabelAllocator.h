#pragma once

#include <malloc.h>

#include <cstdlib>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/PointerRegistry.h"
#include "Runtime/Allocator/SharedAllocatorStatistics.h"
#include "Runtime/Allocator/ThreadBlockCache.h"

// Thin platform-malloc allocator behind the global new and delete. Its
// blocks are registered in the process-wide pointer registry so that
// Contains is exact: asking the platform for the size of a foreign pointer
// is undefined. Its statistics stay 0 but for the running total of
// allocations. No lock: the platform heap is thread-safe and the registry
// and the counters need none.
//
// A freed block of up to 1024 usable bytes goes to the freeing thread's
// block cache, unregistered, under the class its usable size fills; a
// request of up to 1024 bytes and alignment 16 takes one of its class back.
class IphoneNewLabelAllocator final : public BaseAllocator
{
public:
    IphoneNewLabelAllocator();
    // Gives back the calling thread's cached blocks.
    ~IphoneNewLabelAllocator() override;

    // Alignments up to the platform's own (16) take plain malloc; larger
    // ones an aligned platform block.
    void* Allocate(size_t size, size_t alignment) override;
    // A block from the calling thread's cache, or null: for 1 to
    // ThreadBlockCache::kMaxBlockSize bytes at alignments up to 16.
    void* AllocateCached(size_t size) { return AllocateCached(size, m_Statistics.GetSlot(), m_AllocatorID); }
    // The same where the caller knows the allocator's slot and ID, and so
    // needs no load from it; slot 0 finds nothing.
    static void* AllocateCached(size_t size, int slot, int32_t allocatorID);
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    // A pointer this allocator does not own is left alone.
    void Deallocate(void* pointer) override { TryDeallocate(pointer); }
    bool TryDeallocate(void* pointer) override { return TryDeallocate(pointer, m_Statistics.GetSlot(), m_AllocatorID); }
    // The same with the slot and ID known; slot 0 owns nothing.
    static bool TryDeallocate(void* pointer, int slot, int32_t allocatorID);
    bool Contains(const void* pointer) override;
    int GetOwnerTag() const override { return m_Statistics.GetSlot(); }
    size_t GetBlockSize(const void* pointer) const override;
    uint64_t GetTotalAllocationCount() const override { return m_Statistics.GetTotalAllocationCount(); }

private:
    // glibc's malloc alignment on x86-64.
    static constexpr size_t kPlatformAlignment = 16;

    static void ReleaseCachedBlock(void* pointer, int) { std::free(pointer); }
    // Registers and counts a platform block; null, and the block freed, when
    // the registry cannot take it.
    void* Register(void* pointer);

    static void* PlatformAllocate(size_t size, size_t alignment)
    {
        if (alignment <= kPlatformAlignment)
            return std::malloc(size);
        void* pointer = nullptr;
        return posix_memalign(&pointer, alignment, size) == 0 ? pointer : nullptr;
    }

    SharedAllocatorStatistics m_Statistics;
};

// Inline: the global operator new and delete come here.
[[gnu::always_inline]] inline void* IphoneNewLabelAllocator::Allocate(size_t size, size_t alignment)
{
    if (ThreadBlockCache::kEnabled && size != 0 && size <= ThreadBlockCache::kMaxBlockSize &&
        alignment <= kPlatformAlignment)
    {
        if (void* pointer = AllocateCached(size))
            return pointer;
        // The class's full capacity, so that the block goes back to the
        // class it is asked for from.
        size = ThreadBlockCache::CapacityOf(ThreadBlockCache::ClassOf(size));
    }
    void* pointer = PlatformAllocate(size, alignment);
    if (pointer == nullptr)
        return nullptr;
    return Register(pointer);
}

// Nothing here calls out. A cached block was registered before under this
// slot, so registering it again cannot fail.
[[gnu::always_inline]] inline void* IphoneNewLabelAllocator::AllocateCached(size_t size, int slot,
                                                                          int32_t allocatorID)
{
    SharedAllocatorStatistics::SlotCounters* counters = SharedAllocatorStatistics::OwnCounters(slot);
    if (counters == nullptr)
        return nullptr;
    const size_t sizeClass = ThreadBlockCache::ClassOf(size);
    void* pointer = ThreadBlockCache::Pop(slot, allocatorID, sizeClass);
    if (pointer == nullptr)
        return nullptr;
    GetPointerRegistry().Reinsert(pointer, slot);
    SharedAllocatorStatistics::AddAllocationCount(*counters);
    return pointer;
}

[[gnu::always_inline]] inline void* IphoneNewLabelAllocator::Register(void* pointer)
{
    if (!GetPointerRegistry().Insert(pointer, m_Statistics.GetSlot())) [[unlikely]]
    {
        std::free(pointer);
        return nullptr;
    }
    // The only statistic this allocator keeps: the frame-allocation checks read it.
    m_Statistics.CountAllocation();
    return pointer;
}

[[gnu::always_inline]] inline bool IphoneNewLabelAllocator::TryDeallocate(void* pointer, int slot,
                                                                         int32_t allocatorID)
{
    if (pointer == nullptr || !GetPointerRegistry().Erase(pointer, slot))
        return false;
    if constexpr (ThreadBlockCache::kEnabled)
    {
        // Rounded down: every block of a class holds at least its capacity.
        const size_t sizeClass = malloc_usable_size(pointer) / ThreadBlockCache::kGranule;
        if (sizeClass - 1 < size_t(ThreadBlockCache::kClassCount) &&
            ThreadBlockCache::Push(slot, allocatorID, &ReleaseCachedBlock, sizeClass, pointer))
            return true;
    }
    std::free(pointer);
    return true;
}
