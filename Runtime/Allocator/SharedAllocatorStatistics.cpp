#include "Runtime/Allocator/SharedAllocatorStatistics.h"

#include <pthread.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

#include "Runtime/Allocator/PointerRegistry.h"

using ThreadRecord = SharedAllocatorStatistics::ThreadRecord;
using SlotCounters = SharedAllocatorStatistics::SlotCounters;

constinit SharedAllocatorStatistics::ThreadRecord SharedAllocatorStatistics::s_SharedRecord;

// The library is linked into executables only, never into a shared object:
// the record's offset from the thread pointer is fixed when linking, so the
// fast paths read it with one instruction.
constinit thread_local ThreadRecord* SharedAllocatorStatistics::t_Record __attribute__((tls_model("local-exec"))) =
    &SharedAllocatorStatistics::s_SharedRecord;

namespace
{
constexpr int kSlotCount = SharedAllocatorStatistics::kSlotCount;

// Set once the thread's own record went back at its exit, or could not be
// had: its counts stay in the shared record from then on.
constinit thread_local bool t_OwnRecordGone __attribute__((tls_model("initial-exec"))) = false;

// Records are pushed at the head and never removed, so readers walk the
// list without a lock.
std::atomic<ThreadRecord*> g_Records{nullptr};
// Bit n set: slot n is taken. Slot 0 is never handed out.
constexpr int kSlotWords = kSlotCount / 64;
std::atomic<uint64_t> g_SlotsInUse[kSlotWords] = {1};


ThreadRecord* NewRecord()
{
    // The platform heap, not ours: this runs inside our own allocations.
    void* memory = std::aligned_alloc(alignof(ThreadRecord), sizeof(ThreadRecord));
    if (memory == nullptr)
        return nullptr;
    ThreadRecord* record = new (memory) ThreadRecord();
    record->inUse.store(true, std::memory_order_relaxed);
    record->next = g_Records.load(std::memory_order_relaxed);
    while (!g_Records.compare_exchange_weak(record->next, record, std::memory_order_release, std::memory_order_relaxed))
    {
    }
    return record;
}

int AcquireSlot()
{
    for (int word = 0; word < kSlotWords; ++word)
    {
        uint64_t taken = g_SlotsInUse[word].load(std::memory_order_relaxed);
        while (~taken != 0)
        {
            const int bit = std::countr_zero(~taken);
            if (g_SlotsInUse[word].compare_exchange_weak(taken, taken | (uint64_t(1) << bit),
                                                         std::memory_order_acquire, std::memory_order_relaxed))
                return word * 64 + bit;
        }
    }
    return 0;
}

}

template<class Visit>
void SharedAllocatorStatistics::ForEachRecord(Visit visit)
{
    visit(s_SharedRecord);
    for (ThreadRecord* record = g_Records.load(std::memory_order_acquire); record != nullptr; record = record->next)
        visit(*record);
}

template<class Read>
int64_t SharedAllocatorStatistics::SumOverRecords(Read read)
{
    int64_t sum = 0;
    ForEachRecord([&](ThreadRecord& record) { sum += read(record); });
    return sum;
}
SharedAllocatorStatistics::SharedAllocatorStatistics()
    : m_Slot(AcquireSlot())
{
    SetSharedRecordBounds(m_Slot);
}

// A ceiling below and a floor above any usage: every count there goes
// the slow way, which adds to the shared record with atomic steps.
void SharedAllocatorStatistics::SetSharedRecordBounds(int slot)
{
    SlotCounters& counters = s_SharedRecord.counters[slot];
    counters.ceiling.store(INT64_MIN, std::memory_order_relaxed);
    counters.floor.store(INT64_MAX, std::memory_order_relaxed);
}

SharedAllocatorStatistics::~SharedAllocatorStatistics()
{
    if (m_Slot == 0)
        return;
    // Nobody counts in this slot any more, so the next owner starts from zero.
    ForEachRecord([this](ThreadRecord& record) {
        SlotCounters& counters = record.counters[m_Slot];
        for (std::atomic<int64_t>* counter :
             {&counters.usedBytes, &counters.overheadBeyondUsual, &counters.allocations, &counters.deallocations,
              &counters.publishedUsedBytes, &counters.ceiling, &counters.floor})
            counter->store(0, std::memory_order_relaxed);
    });
    SetSharedRecordBounds(m_Slot);
    g_SlotsInUse[m_Slot / 64].fetch_and(~(uint64_t(1) << (m_Slot % 64)), std::memory_order_release);
}

ThreadRecord* SharedAllocatorStatistics::AcquireThreadRecord()
{
    static const pthread_key_t releaseKey = [] {
        pthread_key_t key;
        pthread_key_create(&key, ReleaseThreadRecord);
        return key;
    }();
    ThreadRecord* record = g_Records.load(std::memory_order_acquire);
    for (; record != nullptr; record = record->next)
    {
        bool free = false;
        if (!record->inUse.load(std::memory_order_relaxed) &&
            record->inUse.compare_exchange_strong(free, true, std::memory_order_acquire, std::memory_order_relaxed))
            break;
    }
    if (record == nullptr)
        record = NewRecord();
    if (record == nullptr)
    {
        t_OwnRecordGone = true;
        return &SharedAllocatorStatistics::s_SharedRecord;
    }
    pthread_setspecific(releaseKey, record);
    return record;
}

void SharedAllocatorStatistics::ReleaseThreadRecord(void* record)
{
    t_Record = &SharedAllocatorStatistics::s_SharedRecord;
    t_OwnRecordGone = true;
    static_cast<ThreadRecord*>(record)->inUse.store(false, std::memory_order_release);
}

void SharedAllocatorStatistics::CountWithoutOwnRecord(int64_t size, int64_t overhead, int64_t allocations,
                                                      int64_t deallocations)
{
    if (t_Record == &s_SharedRecord && !t_OwnRecordGone)
        t_Record = AcquireThreadRecord();
    const auto count = [&]<bool kShared>(ThreadRecord& record) {
        SlotCounters& counters = record.counters[m_Slot];
        Add<kShared>(counters.usedBytes, size);
        Add<kShared>(counters.overheadBeyondUsual, overhead - kUsualOverhead * (allocations - deallocations));
        Add<kShared>(counters.allocations, allocations);
        Add<kShared>(counters.deallocations, deallocations);
        Rebalance<kShared>(counters);
    };
    if (t_Record == &s_SharedRecord)
        count.template operator()<true>(*t_Record);
    else
        count.template operator()<false>(*t_Record);
}

template<bool kShared>
void SharedAllocatorStatistics::Rebalance(SlotCounters& counters)
{
    const int64_t used = counters.usedBytes.load(std::memory_order_relaxed);
    int64_t published = counters.publishedUsedBytes.load(std::memory_order_relaxed);
    if (used - published >= kPublishThreshold || used - published <= -kPublishThreshold)
    {
        m_PublishedUsedBytes.fetch_add(used - published, std::memory_order_relaxed);
        Add<kShared>(counters.publishedUsedBytes, used - published);
        published = used;
    }
    const int64_t view = m_PublishedUsedBytes.load(std::memory_order_relaxed) + (used - published);
    int64_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
    while (view > peak && !m_PeakUsedBytes.compare_exchange_weak(peak, view, std::memory_order_relaxed))
    {
    }
    // Past the ceiling the view passes the peak or the unpublished usage
    // reaches the threshold; below the floor it reaches the threshold
    // downwards. The shared record has no bounds: it always comes here.
    if constexpr (!kShared)
    {
        counters.ceiling.store(std::min(published + kPublishThreshold - 1, used + (std::max(peak, view) - view)),
                               std::memory_order_relaxed);
        counters.floor.store(published - kPublishThreshold + 1, std::memory_order_relaxed);
    }
}

template void SharedAllocatorStatistics::Rebalance<false>(SlotCounters& counters);

size_t SharedAllocatorStatistics::GetUsedBytes() const
{
    return size_t(SumOverRecords(
        [this](ThreadRecord& record) { return record.counters[m_Slot].usedBytes.load(std::memory_order_relaxed); }));
}

size_t SharedAllocatorStatistics::GetOverheadBytes() const
{
    return size_t(SumOverRecords([this](ThreadRecord& record) {
        const SlotCounters& counters = record.counters[m_Slot];
        return counters.overheadBeyondUsual.load(std::memory_order_relaxed) +
               kUsualOverhead * (counters.allocations.load(std::memory_order_relaxed) -
                                 counters.deallocations.load(std::memory_order_relaxed));
    }));
}

int32_t SharedAllocatorStatistics::GetAllocationCount() const
{
    return int32_t(SumOverRecords([this](ThreadRecord& record) {
        const SlotCounters& counters = record.counters[m_Slot];
        return counters.allocations.load(std::memory_order_relaxed) -
               counters.deallocations.load(std::memory_order_relaxed);
    }));
}

uint64_t SharedAllocatorStatistics::GetTotalAllocationCount() const
{
    return uint64_t(SumOverRecords([this](ThreadRecord& record) {
        return record.counters[m_Slot].allocations.load(std::memory_order_relaxed);
    }));
}
