#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "Runtime/Allocator/BaseAllocator.h"

// Forwards to the calling thread's own allocator, kept in a thread-specific
// slot. Allocate, Reallocate, Deallocate and GetBlockSize expect the calling
// thread to have one; the memory manager routes here only when it does.
template<class ThreadAllocator>
class TLSAllocator : public BaseAllocator
{
public:
    TLSAllocator(ThreadAllocator* initial, const char* name);
    // Clears the calling thread's slot (without deleting its allocator).
    ~TLSAllocator() override;

    // Inline, for the memory manager's direct calls on temporary labels.
    void* Allocate(size_t size, size_t alignment) override { return GetThreadAllocator()->Allocate(size, alignment); }
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool TryDeallocate(void* pointer) override
    {
        ThreadAllocator* allocator = GetThreadAllocator();
        return allocator != nullptr && allocator->TryDeallocate(pointer);
    }
    bool Contains(const void* pointer) override;
    size_t GetUsedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetReservedBytes() const override;
    size_t GetBlockSize(const void* pointer) const override;
    bool IsDirect() const override { return false; }

    ThreadAllocator* GetThreadAllocator() const
    {
        if (t_SlotCache.serial != m_Serial) [[unlikely]]
            t_SlotCache = ThreadSlotCache{m_Serial, pthread_getspecific(m_Key)};
        return static_cast<ThreadAllocator*>(t_SlotCache.value);
    }
    // The same while the calling thread's copy of its slot is current, else
    // null: no call, for paths that leave all else to GetThreadAllocator.
    ThreadAllocator* PeekThreadAllocator() const
    {
        return t_SlotCache.serial == m_Serial ? static_cast<ThreadAllocator*>(t_SlotCache.value) : nullptr;
    }
    void SetThreadAllocator(ThreadAllocator* allocator);
    // Returns the calling thread's allocator and empties its slot.
    ThreadAllocator* TakeThreadAllocator();

private:
    // Every temporary allocation reads the slot several times; a copy of the
    // last slot read spares the platform lookups. Only the owning thread
    // writes its own slot, so the copy cannot go stale; an instance's serial
    // is never reused, so a destroyed instance's copy never matches.
    struct ThreadSlotCache
    {
        uint64_t serial;
        void* value;
    };
    static constinit thread_local ThreadSlotCache t_SlotCache __attribute__((tls_model("initial-exec")));

    pthread_key_t m_Key;
    // Never reused; tags the calling thread's one-entry cache of its slot.
    uint64_t m_Serial;
};

class StackAllocator;
extern template class TLSAllocator<StackAllocator>;
