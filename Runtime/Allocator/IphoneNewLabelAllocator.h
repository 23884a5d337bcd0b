#pragma once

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
// A block has no header, so the registry keeps its cache class beside its
// registration: the class of the request it was made for (its size is then
// rounded up to the class's capacity), or for a block realloc moved, the
// class its usable size fills; 0 for a block the cache does not take. A
// freed block of a class goes to the freeing thread's block cache,
// unregistered, with its registry entry as its note, and a request of up
// to 1024 bytes and alignment 16 takes one of its class back and
// registers it there again; the platform is asked for a block's size only
// where realloc made it.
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
    // A freed block of a class the thread's lists could not take at once:
    // kept if making them or taking them over makes room, else freed. Out
    // of line, so that the quick way keeps nothing across a call.
    [[gnu::noinline]] static void KeepOrRelease(void* pointer, int slot, int32_t allocatorID, size_t sizeClass,
                                                PointerRegistry::Entry entry);
    // The cache class of a block realloc made: the one its usable size
    // fills, 0 above the largest (or with the cache off).
    static size_t UsableSizeClass(void* pointer);
    // Registers and counts a platform block under its cache class; null,
    // and the block freed, when the registry cannot take it.
    void* Register(void* pointer, size_t sizeClass);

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
    size_t sizeClass = 0;
    if (ThreadBlockCache::kEnabled && size != 0 && size <= ThreadBlockCache::kMaxBlockSize &&
        alignment <= kPlatformAlignment)
    {
        if (void* pointer = AllocateCached(size))
            return pointer;
        // The class's full capacity, so that the block goes back to the
        // class it is asked for from.
        sizeClass = ThreadBlockCache::ClassOf(size);
        size = ThreadBlockCache::CapacityOf(sizeClass);
    }
    void* pointer = PlatformAllocate(size, alignment);
    if (pointer == nullptr)
        return nullptr;
    return Register(pointer, sizeClass);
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
    void* entry;
    void* pointer = ThreadBlockCache::PopNoted(slot, allocatorID, sizeClass, entry);
    if (pointer == nullptr)
        return nullptr;
    // Every platform block starts a granule: told so, the compiler writes
    // the registry byte without working out which half the address is.
    if ((reinterpret_cast<uintptr_t>(pointer) & (kPlatformAlignment - 1)) != 0)
        __builtin_unreachable();
    PointerRegistry::Reinsert(static_cast<PointerRegistry::Entry>(entry), pointer, slot);
    SharedAllocatorStatistics::AddAllocationCount(*counters);
    return pointer;
}

[[gnu::always_inline]] inline void* IphoneNewLabelAllocator::Register(void* pointer, size_t sizeClass)
{
    if (!GetPointerRegistry().InsertWithClass(pointer, m_Statistics.GetSlot(), uint8_t(sizeClass))) [[unlikely]]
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
    // Null needs no test of its own: no block lies at address 0.
    PointerRegistry::Entry entry;
    const int sizeClass = GetPointerRegistry().EraseTakingClass(pointer, slot, entry);
    if (sizeClass == PointerRegistry::kNotRegistered)
        return false;
    if (sizeClass == 0)
    {
        std::free(pointer);
        return true;
    }
    if (ThreadBlockCache::Lists* lists = ThreadBlockCache::OwnListsWithRoom(slot, allocatorID, size_t(sizeClass)))
    {
        ThreadBlockCache::PushNotedTo(*lists, size_t(sizeClass), pointer, entry);
        return true;
    }
    KeepOrRelease(pointer, slot, allocatorID, size_t(sizeClass), entry);
    return true;
}
