#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/SharedAllocatorStatistics.h"
#include "Runtime/Allocator/ThreadBlockCache.h"

// General heap allocator: every block carries an 8-byte header in front of
// the user pointer, and every user pointer is registered so that Contains is
// exact. Header half-words, from user pointer - 8: size bits 0-14 shifted
// left by one with bit 0 = padding present; size bits 15-30; allocator ID;
// 0x0df0 | log2(alignment). A non-zero padding length sits in the two bytes
// before the header. Payloads are limited to 31 bits.
//
// Requests of up to 1024 bytes with alignments up to 16 are laid out as
// 16-aligned blocks of their size class (unless the cache is off, under
// the address sanitizer), and a freed one goes to the freeing thread's
// block cache: it stays registered, with the size and alignment tag of its
// header cleared to tell it from a live block, and the next request of its
// class on that thread takes it back. The statistics count the requests alone,
// cached or not.
//
// Any thread may allocate and free at once: blocks are registered in the
// process-wide pointer registry under this allocator's slot, and the
// statistics are counted per thread, so no lock is taken.
template<class LLAlloc>
class ZorvoDefaultAllocator final : public BaseAllocator
{
public:
    static constexpr size_t kHeaderSize = 8;
    static constexpr size_t kMaxPayloadSize = 0x7FFFFFFF;

    explicit ZorvoDefaultAllocator(const char* name);
    // Gives back the calling thread's cached blocks; other threads give
    // theirs back when they exit or the slot's next allocator claims them.
    ~ZorvoDefaultAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    // A block from the calling thread's cache, or null: for 1 to
    // ThreadBlockCache::kMaxBlockSize bytes at alignments up to 16.
    void* AllocateCached(size_t size, size_t alignment)
    {
        return AllocateCached(size, alignment, m_Statistics.GetSlot());
    }
    // The same where the caller knows this allocator's slot: it then needs
    // no load from the allocator. Whose the thread's lists of the slot are
    // needs no asking: a quick count there passes only once a slow path of
    // the slot's present allocator has claimed them on this thread.
    static void* AllocateCached(size_t size, size_t alignment, int slot);
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    // A pointer this allocator does not own is left alone.
    void Deallocate(void* pointer) override { TryDeallocate(pointer); }
    bool TryDeallocate(void* pointer) override;
    // TryDeallocate for a pointer the registry holds under this allocator's
    // tag, as the memory manager has already asked.
    bool DeallocateRegistered(void* pointer);
    // Its common case with no call: a live block of a cached class to the
    // thread's list. False, and nothing done, when it takes more.
    bool DeallocateToThreadCache(void* pointer) { return DeallocateToThreadCache(pointer, m_Statistics.GetSlot()); }
    // The same where the registry has named this allocator's slot: the
    // lists and counters are found without reading it from here first. The
    // slot is unsigned: taken from a registry key, it indexes as it is.
    static bool DeallocateToThreadCache(void* pointer, size_t slot);
    bool Contains(const void* pointer) override;
    int GetOwnerTag() const override { return m_Statistics.GetSlot(); }
    size_t GetBlockSize(const void* pointer) const override;
    void* GetBlockAddress(void* pointer) const override { return pointer; }

    size_t GetUsedBytes() const override { return m_Statistics.GetUsedBytes(); }
    size_t GetUsedBytesWithOverhead() const override
    {
        return m_Statistics.GetUsedBytes() + m_Statistics.GetOverheadBytes();
    }
    size_t GetPeakUsedBytes() const override { return m_Statistics.GetPeakUsedBytes(); }
    int32_t GetAllocationCount() const override { return m_Statistics.GetAllocationCount(); }
    uint64_t GetTotalAllocationCount() const override { return m_Statistics.GetTotalAllocationCount(); }

private:
    static constexpr size_t kCachedAlignment = 16;

    static bool IsCacheable(size_t size, size_t alignment)
    {
        return ThreadBlockCache::kEnabled && size <= ThreadBlockCache::kMaxBlockSize && alignment <= kCachedAlignment;
    }
    // A new low-level block with room for capacity bytes at layoutAlignment,
    // its header written for size and alignment, and registered.
    void* AllocateBlock(size_t capacity, size_t layoutAlignment, size_t size, size_t alignment);
    // Places the header in the low-level block and returns the user pointer.
    char* WriteHeader(char* block, size_t size, size_t layoutAlignment, size_t alignment) const;
    bool RegisterBlock(void* pointer, size_t size, size_t alignment);
    // Unregisters a block and gives it back to the low-level allocator.
    static void ReleaseBlock(void* pointer, int slot);
    // Every slow path that counts takes the thread's lists of the slot over
    // from an earlier allocator of the slot first, since the quick paths
    // its counts then open never ask.
    void ClaimThreadLists() const;

    SharedAllocatorStatistics m_Statistics;
};
