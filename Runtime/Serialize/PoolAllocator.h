#pragma once

// An STL allocator over a MemoryPool: containers that allocate one node at a
// time (maps, lists) take their nodes from the pool's blocks; anything larger
// than a block comes from the heap.

#include <cstddef>
#include <cstdlib>
#include <new>

#include "Runtime/Allocator/MemoryPool.h"

template<class T>
class PoolAllocator
{
public:
    using value_type = T;

    explicit PoolAllocator(MemoryPool& pool) : m_Pool(&pool) {}
    template<class U>
    PoolAllocator(const PoolAllocator<U>& other) : m_Pool(other.GetPool())
    {
    }

    T* allocate(size_t count)
    {
        const size_t bytes = count * sizeof(T);
        if (!FitsPool(bytes))
            return static_cast<T*>(::operator new(bytes));
        void* block = m_Pool->Allocate(bytes);
        // The pool has reported the exhausted heap; a container cannot go on without its node.
        if (block == nullptr)
            std::abort();
        return static_cast<T*>(block);
    }

    void deallocate(T* pointer, size_t count)
    {
        if (FitsPool(count * sizeof(T)))
            m_Pool->Deallocate(pointer);
        else
            ::operator delete(pointer);
    }

    MemoryPool* GetPool() const { return m_Pool; }

    template<class U>
    bool operator==(const PoolAllocator<U>& other) const
    {
        return m_Pool == other.GetPool();
    }

private:
    bool FitsPool(size_t bytes) const
    {
        return bytes <= m_Pool->GetBlockSize() && alignof(T) <= alignof(std::max_align_t);
    }

    MemoryPool* m_Pool;
};
