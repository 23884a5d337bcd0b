#pragma once

#include <cstddef>
#include <cstdint>

// Interface of every allocator the memory manager routes to, with the usage
// statistics they share. Sizes are native byte counts on this 64-bit host.
class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator() = default;

    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void* Reallocate(void* pointer, size_t size, size_t alignment);
    virtual void Deallocate(void* pointer) = 0;
    // Frees the pointer when this allocator owns it; false, and nothing
    // done, otherwise. One ownership test instead of Contains and Deallocate.
    virtual bool TryDeallocate(void* pointer);
    // Whether this allocator owns the pointer; exact, never a guess.
    virtual bool Contains(const void* pointer) = 0;
    // The tag its blocks are registered under in the process pointer
    // registry; 0 for an allocator that registers none.
    virtual int GetOwnerTag() const { return 0; }
    virtual bool Validate() { return true; }

    virtual size_t GetUsedBytes() const { return m_UsedBytes; }
    virtual size_t GetUsedBytesWithOverhead() const { return m_UsedBytes + m_OverheadBytes; }
    virtual size_t GetReservedBytes() const { return m_ReservedBytes; }
    virtual size_t GetPeakUsedBytes() const { return m_PeakUsedBytes; }

    // Power-of-two size buckets; no allocator of this system keeps them.
    virtual void FillFreeBlockHistogram(int* counts, int bucketCount);
    virtual void FillUsedBlockHistogram(int* counts, int bucketCount);

    virtual size_t GetBlockSize(const void* pointer) const;
    virtual void* GetBlockAddress(void* pointer) const;
    virtual bool IsDirect() const { return true; }

    const char* GetName() const { return m_Name; }
    int32_t GetAllocatorID() const { return m_AllocatorID; }
    virtual int32_t GetAllocationCount() const { return m_AllocationCount; }
    // Every allocation since the allocator was made, freed or not.
    virtual uint64_t GetTotalAllocationCount() const { return m_TotalAllocationCount; }

protected:
    void RegisterAllocationData(size_t size, size_t overhead)
    {
        m_UsedBytes += size;
        m_OverheadBytes += overhead;
        if (m_UsedBytes > m_PeakUsedBytes)
            m_PeakUsedBytes = m_UsedBytes;
        ++m_AllocationCount;
        ++m_TotalAllocationCount;
    }
    void RegisterDeallocationData(size_t size, size_t overhead)
    {
        m_UsedBytes -= size;
        m_OverheadBytes -= overhead;
        --m_AllocationCount;
    }

    const char* m_Name;
    int32_t m_AllocatorID;
    size_t m_UsedBytes = 0;
    size_t m_ReservedBytes = 0;
    size_t m_OverheadBytes = 0;
    size_t m_PeakUsedBytes = 0;
    int32_t m_AllocationCount = 0;
    uint64_t m_TotalAllocationCount = 0;
};
