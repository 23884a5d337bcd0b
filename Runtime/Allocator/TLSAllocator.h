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

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetUsedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetReservedBytes() const override;
    size_t GetBlockSize(const void* pointer) const override;
    bool IsDirect() const override { return false; }

    ThreadAllocator* GetThreadAllocator() const;
    void SetThreadAllocator(ThreadAllocator* allocator);
    // Returns the calling thread's allocator and empties its slot.
    ThreadAllocator* TakeThreadAllocator();

private:
    pthread_key_t m_Key;
    // Never reused; tags the calling thread's one-entry cache of its slot.
    uint64_t m_Serial;
};

class StackAllocator;
extern template class TLSAllocator<StackAllocator>;
