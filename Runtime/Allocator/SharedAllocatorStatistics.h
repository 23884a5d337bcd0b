#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Allocator/PointerRegistry.h"
#include "Runtime/Utilities/SanitizerBuild.h"

// Usage statistics of an allocator that every thread uses at once, kept
// without a lock or a shared counter on the fast path: each thread counts in
// its own record and a reading sums the records. The sums are exact once the
// threads that used the allocator have finished or paused (a thread always
// reads its own work exactly). The peak is exact on one thread; with several
// it may be off by up to kPublishThreshold bytes per thread, because a thread
// only publishes its usage in steps of that size.
//
// The overhead is kept as what it exceeds kUsualOverhead per counted block
// by, so that a block of the usual alignment changes one counter fewer.
//
// Each instance holds a slot, 1 to 127, that indexes the thread records; the
// allocator registers its blocks under the same number as its owner tag.
class SharedAllocatorStatistics
{
public:
    static constexpr int64_t kPublishThreshold = 256 * 1024;
    static constexpr int kSlotCount = PointerRegistry::kMaxOwnerTag + 1;
    // The overhead of a heap block at the usual alignment of 16.
    static constexpr int64_t kUsualOverhead = 16 + 7;

    SharedAllocatorStatistics();
    // Every thread that used the allocator must be done with it.
    ~SharedAllocatorStatistics();

    SharedAllocatorStatistics(const SharedAllocatorStatistics&) = delete;
    SharedAllocatorStatistics& operator=(const SharedAllocatorStatistics&) = delete;

    // 0 when all slots are taken: nothing can be registered then.
    int GetSlot() const { return m_Slot; }

    void RegisterAllocation(size_t size, size_t overhead);
    void RegisterDeallocation(size_t size, size_t overhead);
    // Counts an allocation in the running total only.
    void CountAllocation();

    // One thread's counts for one slot; a line of its own.
    struct SlotCounters;
    // The calling thread's own counters, null before its first count and
    // after its exit.
    SlotCounters* OwnCounters() const { return OwnCounters(m_Slot); }
    // The same for the statistics in slot, for a caller that knows the slot
    // without reading it from the instance.
    static SlotCounters* OwnCounters(int slot);
    // Whether counting an allocation of size bytes takes adds alone (no new
    // peak, nothing to publish); if so, the thread's counters and its used
    // bytes once it is counted: AddAllocation then counts it.
    bool CountersForQuickAllocation(size_t size, SlotCounters*& counters, int64_t& usedAfter) const
    {
        return CountersForQuickAllocation(m_Slot, size, counters, usedAfter);
    }
    static bool CountersForQuickAllocation(int slot, size_t size, SlotCounters*& counters, int64_t& usedAfter);
    static void AddAllocation(SlotCounters& counters, int64_t usedAfter, size_t overhead);
    // AddAllocation of size bytes that adds them in place: the check's sum
    // need not be kept in a register until the count.
    static void AddAllocationInPlace(SlotCounters& counters, size_t size, size_t overhead);
    // CountAllocation on the thread's own counters.
    static void AddAllocationCount(SlotCounters& counters);
    // As for allocations: false when RegisterDeallocation would publish.
    bool CountersForQuickDeallocation(size_t size, SlotCounters*& counters, int64_t& usedAfter) const
    {
        return CountersForQuickDeallocation(m_Slot, size, counters, usedAfter);
    }
    static bool CountersForQuickDeallocation(size_t slot, size_t size, SlotCounters*& counters, int64_t& usedAfter);
    static void AddDeallocation(SlotCounters& counters, int64_t usedAfter, size_t overhead);

    size_t GetUsedBytes() const;
    size_t GetOverheadBytes() const;
    size_t GetPeakUsedBytes() const { return size_t(m_PeakUsedBytes.load(std::memory_order_relaxed)); }
    int32_t GetAllocationCount() const;
    uint64_t GetTotalAllocationCount() const;

    struct alignas(64) SlotCounters
    {
        std::atomic<int64_t> usedBytes;
        // The overhead less kUsualOverhead for each allocation counted, plus
        // kUsualOverhead for each deallocation.
        std::atomic<int64_t> overheadBeyondUsual;
        std::atomic<int64_t> allocations;
        std::atomic<int64_t> deallocations;
        // The part of usedBytes already added to the allocator's published usage.
        std::atomic<int64_t> publishedUsedBytes;
        // While usedBytes stays within these bounds the thread need not look
        // at the allocator's shared usage: above the ceiling an allocation may
        // make a new peak or must publish, below the floor a free must publish.
        // Both start at 0, so a thread's first counts take the slow path.
        std::atomic<int64_t> ceiling;
        std::atomic<int64_t> floor;
    };

    // One thread's counters for every slot. A record outlives its thread:
    // the next thread to start takes it over with its sums, so no count is
    // lost and nothing is merged at thread exit.
    struct alignas(64) ThreadRecord
    {
        SlotCounters counters[kSlotCount] = {};
        std::atomic<bool> inUse{false};
        ThreadRecord* next = nullptr;
    };

private:
    // The shared record until a thread's first count and after its exit.
    // Its bounds for a slot in use make every quick count fail, so the
    // quick paths need not tell it from a thread's own.
    static bool IsOwnRecord(const ThreadRecord* record) { return record != &s_SharedRecord; }
    static void SetSharedRecordBounds(int slot);
    // The first count of a thread, or one made after its exit hook ran.
    void CountWithoutOwnRecord(int64_t size, int64_t overhead, int64_t allocations, int64_t deallocations);
    // Publishes the thread's usage when it has moved a threshold away from
    // what it last published, raises the peak to the thread's view of the
    // usage, and sets the bounds of the next slow path.
    template<bool kShared>
    void Rebalance(SlotCounters& counters);

    // The owning thread is the only writer of its record: a load and a store
    // do, without a locked instruction.
    template<bool kShared>
    static int64_t Add(std::atomic<int64_t>& counter, int64_t delta)
    {
        if constexpr (kShared)
            return counter.fetch_add(delta, std::memory_order_relaxed) + delta;
        const int64_t value = counter.load(std::memory_order_relaxed) + delta;
        counter.store(value, std::memory_order_relaxed);
        return value;
    }

    // Add<false> for a counter the fast paths change without reading: one
    // unlocked add in place, where a load and a store take three steps more
    // (the compiler never merges atomic accesses). A reader's load still
    // sees the whole value before or after it. The sanitizer builds keep the
    // load and store they can see.
    static void AddInPlace(std::atomic<int64_t>& counter, int64_t delta)
    {
#if defined(__x86_64__) && !defined(ZORVO_THREAD_SANITIZER) && !defined(ZORVO_ADDRESS_SANITIZER)
        static_assert(sizeof(counter) == sizeof(int64_t));
        asm volatile("addq %1, %0" : "+m"(*reinterpret_cast<int64_t*>(&counter)) : "er"(delta));
#else
        Add<false>(counter, delta);
#endif
    }

    // Whether value lies beyond a bound (above a ceiling, below a floor),
    // the bound read by the comparison itself: an atomic load is never
    // folded into one, and the register it takes on the allocation's way
    // is the one that would have to be saved. One aligned load either way;
    // the sanitizer builds keep the load they see.
    enum class Beyond
    {
        Ceiling,
        Floor
    };
    template<Beyond kBound>
    static bool IsBeyond(int64_t value, const std::atomic<int64_t>& bound)
    {
#if defined(__x86_64__) && !defined(ZORVO_THREAD_SANITIZER) && !defined(ZORVO_ADDRESS_SANITIZER)
        const int64_t& boundValue = *reinterpret_cast<const int64_t*>(&bound);
        bool beyond;
        if constexpr (kBound == Beyond::Ceiling)
            asm("cmpq %2, %1" : "=@ccg"(beyond) : "r"(value), "m"(boundValue));
        else
            asm("cmpq %2, %1" : "=@ccl"(beyond) : "r"(value), "m"(boundValue));
        return beyond;
#else
        const int64_t boundValue = bound.load(std::memory_order_relaxed);
        return kBound == Beyond::Ceiling ? value > boundValue : value < boundValue;
#endif
    }

    // The counters' address as one value the compiler cannot take apart:
    // it then keeps one register for it, where it would keep the record
    // and the slot's offset too to address each counter from both.
    static SlotCounters* KeptWhole(SlotCounters* counters)
    {
        asm("" : "+r"(counters));
        return counters;
    }

    static ThreadRecord* AcquireThreadRecord();
    // Every record, the shared one included.
    template<class Visit>
    static void ForEachRecord(Visit visit);
    template<class Read>
    static int64_t SumOverRecords(Read read);
    // The thread-exit hook: later counts of the thread go to the shared record.
    static void ReleaseThreadRecord(void* record);

    static constinit thread_local ThreadRecord* t_Record __attribute__((tls_model("local-exec")));
    // For threads whose own record was handed back at their exit; written
    // by several threads at once, so every change there is one atomic step.
    static constinit ThreadRecord s_SharedRecord;

    const int m_Slot;
    // The threads' usage as far as they have published it.
    std::atomic<int64_t> m_PublishedUsedBytes{0};
    std::atomic<int64_t> m_PeakUsedBytes{0};
};

inline SharedAllocatorStatistics::SlotCounters* SharedAllocatorStatistics::OwnCounters(int slot)
{
    ThreadRecord* record = t_Record;
    if (!IsOwnRecord(record))
        return nullptr;
    // Whole: one register for the counters, not the record and the offset.
    SlotCounters* counters = KeptWhole(&record->counters[slot]);
    // Told so, the compiler tests the record alone, not the counters' address too.
    if (counters == nullptr)
        __builtin_unreachable();
    return counters;
}

inline bool SharedAllocatorStatistics::CountersForQuickAllocation(int slot, size_t size, SlotCounters*& counters,
                                                                 int64_t& usedAfter)
{
    counters = KeptWhole(&t_Record->counters[slot]);
    usedAfter = counters->usedBytes.load(std::memory_order_relaxed) + int64_t(size);
    return !IsBeyond<Beyond::Ceiling>(usedAfter, counters->ceiling);
}

// Each counter a thread changes is a load and a store that the next count
// waits for: the fewer, the faster a run of allocations.
inline void SharedAllocatorStatistics::AddAllocation(SlotCounters& counters, int64_t usedAfter, size_t overhead)
{
    counters.usedBytes.store(usedAfter, std::memory_order_relaxed);
    if (int64_t(overhead) != kUsualOverhead)
        AddInPlace(counters.overheadBeyondUsual, int64_t(overhead) - kUsualOverhead);
    AddAllocationCount(counters);
}

inline void SharedAllocatorStatistics::AddAllocationInPlace(SlotCounters& counters, size_t size, size_t overhead)
{
    AddInPlace(counters.usedBytes, int64_t(size));
    if (int64_t(overhead) != kUsualOverhead)
        AddInPlace(counters.overheadBeyondUsual, int64_t(overhead) - kUsualOverhead);
    AddAllocationCount(counters);
}

inline void SharedAllocatorStatistics::AddAllocationCount(SlotCounters& counters)
{
    AddInPlace(counters.allocations, 1);
}

// Inline: every heap block of the engine is counted here twice.
inline void SharedAllocatorStatistics::RegisterAllocation(size_t size, size_t overhead)
{
    SlotCounters* counters;
    int64_t usedAfter;
    if (CountersForQuickAllocation(size, counters, usedAfter)) [[likely]]
        return AddAllocation(*counters, usedAfter, overhead);
    counters = OwnCounters();
    if (counters == nullptr)
        return CountWithoutOwnRecord(int64_t(size), int64_t(overhead), 1, 0);
    AddAllocation(*counters, counters->usedBytes.load(std::memory_order_relaxed) + int64_t(size), overhead);
    Rebalance<false>(*counters);
}

inline bool SharedAllocatorStatistics::CountersForQuickDeallocation(size_t slot, size_t size, SlotCounters*& counters,
                                                                   int64_t& usedAfter)
{
    counters = KeptWhole(&t_Record->counters[slot]);
    usedAfter = counters->usedBytes.load(std::memory_order_relaxed) - int64_t(size);
    return !IsBeyond<Beyond::Floor>(usedAfter, counters->floor);
}

inline void SharedAllocatorStatistics::AddDeallocation(SlotCounters& counters, int64_t usedAfter, size_t overhead)
{
    counters.usedBytes.store(usedAfter, std::memory_order_relaxed);
    if (int64_t(overhead) != kUsualOverhead)
        AddInPlace(counters.overheadBeyondUsual, kUsualOverhead - int64_t(overhead));
    AddInPlace(counters.deallocations, 1);
}

inline void SharedAllocatorStatistics::RegisterDeallocation(size_t size, size_t overhead)
{
    SlotCounters* counters;
    int64_t usedAfter;
    if (CountersForQuickDeallocation(size, counters, usedAfter)) [[likely]]
        return AddDeallocation(*counters, usedAfter, overhead);
    counters = OwnCounters();
    if (counters == nullptr)
        return CountWithoutOwnRecord(-int64_t(size), -int64_t(overhead), 0, 1);
    AddDeallocation(*counters, counters->usedBytes.load(std::memory_order_relaxed) - int64_t(size), overhead);
    Rebalance<false>(*counters);
}

inline void SharedAllocatorStatistics::CountAllocation()
{
    SlotCounters* counters = OwnCounters();
    if (counters == nullptr) [[unlikely]]
        return CountWithoutOwnRecord(0, 0, 1, 0);
    AddAllocationCount(*counters);
}
