#pragma once
// Small synchronisation helpers of the processing graph over the platform's
// mutexes and conditions: a scoped lock, a single-permit signal and a
// reusable barrier.

#include "ZEDI/Base/KitRefCounted.h"

#include <cstdint>

struct KitMutexHandle;
struct KitCondHandle;

namespace ZEDI::Kit {

class KitMutexGuard {
public:
    explicit KitMutexGuard(KitMutexHandle* mutex);
    ~KitMutexGuard();
    KitMutexGuard(const KitMutexGuard&) = delete;
    KitMutexGuard& operator=(const KitMutexGuard&) = delete;

private:
    KitMutexHandle* mutex_;
};

// Holds a reference on a counted object for a scope (none is accepted).
template <typename T>
class ScopedReference {
public:
    explicit ScopedReference(T* object) : object_(object)
    {
        if (object_ != nullptr) {
            object_->AddRef();
        }
    }
    ~ScopedReference() { KitReleaseSlot(object_); }
    ScopedReference(const ScopedReference&) = delete;
    ScopedReference& operator=(const ScopedReference&) = delete;

private:
    T* object_;
};

// Stores value in slot holding a reference on it and releases what slot
// held; storing the same object again changes nothing.
template <typename T>
void ReplaceReference(T*& slot, T* value)
{
    if (slot == value) {
        return;
    }
    KitReleaseSlot(slot);
    slot = value;
    if (slot != nullptr) {
        slot->AddRef();
    }
}

// A semaphore that holds at most one pending permit: giving it twice before
// it is taken leaves one permit.
class GraphSignal {
public:
    explicit GraphSignal(bool initiallyGiven);
    ~GraphSignal();
    GraphSignal(const GraphSignal&) = delete;
    GraphSignal& operator=(const GraphSignal&) = delete;

    void Give();
    // Waits until a permit is there and consumes it.
    void Take();
    // Drops a pending permit, if any.
    void Clear();

private:
    KitMutexHandle* mutex_;
    KitCondHandle* condition_;
    bool given_;
};

// Threads wait in Pass until the participant count has arrived. A generation
// counter tells a real release from a spurious wake-up, so a pass never ends
// early and the barrier can be reused at once.
class GraphBarrier {
public:
    explicit GraphBarrier(int32_t participants);
    ~GraphBarrier();
    GraphBarrier(const GraphBarrier&) = delete;
    GraphBarrier& operator=(const GraphBarrier&) = delete;

    // Only while no thread is inside Pass.
    void SetParticipants(int32_t participants);
    int32_t GetParticipants() const;
    void Pass();

private:
    KitMutexHandle* mutex_;
    KitCondHandle* condition_;
    int32_t participants_;
    int32_t arrivals_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace ZEDI::Kit
