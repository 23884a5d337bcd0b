#include "Runtime/Allocator/TLSAllocator.h"

#include "Runtime/Allocator/StackAllocator.h"

// The library is linked into executables, never loaded later: the direct
// thread-pointer access is valid and spares a lookup call under -fPIC.
template<class ThreadAllocator>
constinit thread_local typename TLSAllocator<ThreadAllocator>::ThreadSlotCache TLSAllocator<ThreadAllocator>::t_SlotCache
    __attribute__((tls_model("initial-exec"))) = {};

namespace
{
std::atomic<uint64_t> g_NextSerial{1};
}

template<class ThreadAllocator>
TLSAllocator<ThreadAllocator>::TLSAllocator(ThreadAllocator* initial, const char* name)
    : BaseAllocator(name)
    , m_Serial(g_NextSerial.fetch_add(1, std::memory_order_relaxed))
{
    pthread_key_create(&m_Key, nullptr);
    SetThreadAllocator(initial);
}

template<class ThreadAllocator>
TLSAllocator<ThreadAllocator>::~TLSAllocator()
{
    SetThreadAllocator(nullptr);
    pthread_key_delete(m_Key);
}

template<class ThreadAllocator>
void TLSAllocator<ThreadAllocator>::SetThreadAllocator(ThreadAllocator* allocator)
{
    pthread_setspecific(m_Key, allocator);
    t_SlotCache = ThreadSlotCache{m_Serial, allocator};
}

template<class ThreadAllocator>
ThreadAllocator* TLSAllocator<ThreadAllocator>::TakeThreadAllocator()
{
    ThreadAllocator* allocator = GetThreadAllocator();
    SetThreadAllocator(nullptr);
    return allocator;
}

template<class ThreadAllocator>
void* TLSAllocator<ThreadAllocator>::Reallocate(void* pointer, size_t size, size_t alignment)
{
    return GetThreadAllocator()->Reallocate(pointer, size, alignment);
}

template<class ThreadAllocator>
void TLSAllocator<ThreadAllocator>::Deallocate(void* pointer)
{
    GetThreadAllocator()->Deallocate(pointer);
}

template<class ThreadAllocator>
bool TLSAllocator<ThreadAllocator>::Contains(const void* pointer)
{
    ThreadAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr && allocator->Contains(pointer);
}

template<class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetUsedBytes() const
{
    const ThreadAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr ? allocator->GetUsedBytes() : 0;
}

template<class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetUsedBytesWithOverhead() const
{
    const ThreadAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr ? allocator->GetUsedBytesWithOverhead() : 0;
}

template<class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetReservedBytes() const
{
    const ThreadAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr ? allocator->GetReservedBytes() : 0;
}

template<class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetBlockSize(const void* pointer) const
{
    return GetThreadAllocator()->GetBlockSize(pointer);
}

template class TLSAllocator<StackAllocator>;
