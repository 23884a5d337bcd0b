#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/SharedAllocatorStatistics.h"

// Thin platform-malloc allocator behind the global new and delete. Its
// blocks are registered in the process-wide pointer registry so that
// Contains is exact: asking the platform for the size of a foreign pointer
// is undefined. Its statistics stay 0 but for the running total of
// allocations. No lock: the platform heap is thread-safe and the registry
// and the counters need none.
class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    IphoneNewLabelAllocator();

    // Alignments up to the platform's own (16) take plain malloc; larger
    // ones an aligned platform block.
    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    // A pointer this allocator does not own is left alone.
    void Deallocate(void* pointer) override { TryDeallocate(pointer); }
    bool TryDeallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetBlockSize(const void* pointer) const override;
    uint64_t GetTotalAllocationCount() const override { return m_Statistics.GetTotalAllocationCount(); }

private:
    SharedAllocatorStatistics m_Statistics;
};
