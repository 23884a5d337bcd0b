#include "Runtime/Allocator/SharedAllocatorStatistics.h"

#include <pthread.h>

#include <bit>
#include <cstdlib>
#include <new>

#include "Runtime/Allocator/PointerRegistry.h"

using ThreadRecord = SharedAllocatorStatistics::ThreadRecord;
using SlotCounters = SharedAllocatorStatistics::SlotCounters;

// The library is linked into executables, never loaded later: the direct
// thread-pointer access is valid and spares a lookup call under -fPIC.
constinit thread_local ThreadRecord* SharedAllocatorStatistics::t_Record __attribute__((tls_model("initial-exec"))) =
    nullptr;

constinit SharedAllocatorStatistics::ThreadRecord SharedAllocatorStatistics::s_SharedRecord;

namespace
{
constexpr int kSlotCount = SharedAllocatorStatistics::kSlotCount;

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
}

SharedAllocatorStatistics::~SharedAllocatorStatistics()
{
    if (m_Slot == 0)
        return;
    // Nobody counts in this slot any more, so the next owner starts from zero.
    ForEachRecord([this](ThreadRecord& record) {
        SlotCounters& counters = record.counters[m_Slot];
        for (std::atomic<int64_t>* counter : {&counters.usedBytes, &counters.publishedUsedBytes,
                                              &counters.overheadBytes, &counters.allocationCount,
                                              &counters.totalAllocationCount})
            counter->store(0, std::memory_order_relaxed);
    });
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
        return &SharedAllocatorStatistics::s_SharedRecord;
    pthread_setspecific(releaseKey, record);
    return record;
}

void SharedAllocatorStatistics::ReleaseThreadRecord(void* record)
{
    t_Record = &SharedAllocatorStatistics::s_SharedRecord;
    static_cast<ThreadRecord*>(record)->inUse.store(false, std::memory_order_release);
}

void SharedAllocatorStatistics::CountWithoutOwnRecord(int64_t size, int64_t overhead, int64_t count, int64_t total)
{
    if (t_Record == nullptr)
        t_Record = AcquireThreadRecord();
    if (t_Record == &s_SharedRecord)
        CountIn<true>(*t_Record, size, overhead, count, total);
    else
        CountIn<false>(*t_Record, size, overhead, count, total);
}

template<bool kShared>
void SharedAllocatorStatistics::Publish(SlotCounters& counters, int64_t unpublished)
{
    const int64_t usage = m_PublishedUsedBytes.load(std::memory_order_relaxed) + unpublished;
    int64_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
    while (usage > peak && !m_PeakUsedBytes.compare_exchange_weak(peak, usage, std::memory_order_relaxed))
    {
    }
    if (unpublished < kPublishThreshold && unpublished > -kPublishThreshold)
        return;
    m_PublishedUsedBytes.fetch_add(unpublished, std::memory_order_relaxed);
    Add<kShared>(counters.publishedUsedBytes, unpublished);
}

template void SharedAllocatorStatistics::Publish<false>(SlotCounters& counters, int64_t unpublished);
template void SharedAllocatorStatistics::Publish<true>(SlotCounters& counters, int64_t unpublished);

size_t SharedAllocatorStatistics::GetUsedBytes() const
{
    return size_t(SumOverRecords(
        [this](ThreadRecord& record) { return record.counters[m_Slot].usedBytes.load(std::memory_order_relaxed); }));
}

size_t SharedAllocatorStatistics::GetOverheadBytes() const
{
    return size_t(SumOverRecords([this](ThreadRecord& record) {
        return record.counters[m_Slot].overheadBytes.load(std::memory_order_relaxed);
    }));
}

int32_t SharedAllocatorStatistics::GetAllocationCount() const
{
    return int32_t(SumOverRecords([this](ThreadRecord& record) {
        return record.counters[m_Slot].allocationCount.load(std::memory_order_relaxed);
    }));
}

uint64_t SharedAllocatorStatistics::GetTotalAllocationCount() const
{
    return uint64_t(SumOverRecords([this](ThreadRecord& record) {
        return record.counters[m_Slot].totalAllocationCount.load(std::memory_order_relaxed);
    }));
}
