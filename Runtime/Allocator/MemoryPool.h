#pragma once

#include <cstddef>

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Utilities/dynamic_array.h"

// Fixed-size blocks for records made and destroyed in large numbers. Blocks
// come from bubbles taken under the pool's label and kept until the pool is
// destroyed; freed blocks go on a free list that is reused first (LIFO).
// No lock: the owner serialises access.
class MemoryPool
{
public:
    // The thread-check flag and the name are not kept.
    MemoryPool(bool threadCheck, const char* name, size_t blockSize, size_t bubbleSize,
               MemoryLabel label = kMemPoolAlloc);
    ~MemoryPool();

    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Null, with an error, when more than the block size is asked or the
    // heap is exhausted.
    void* Allocate(size_t requestedSize);
    void Deallocate(void* block);

    size_t GetBlockSize() const { return m_BlockSize; }
    size_t GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    size_t GetBubbleCount() const { return m_Bubbles.size(); }

private:
    void AddBubble();

    size_t m_BlockSize;
    // Distance between blocks: the block size rounded up so that every free
    // block can hold an aligned link.
    size_t m_BlockStride;
    size_t m_BubbleSize;
    size_t m_BlocksPerBubble;
    dynamic_array<void*> m_Bubbles;
    void* m_FreeList = nullptr;
    MemoryLabel m_Label;
};

// The process-wide pool of BlockSize-byte blocks, made on first use.
template<size_t BlockSize>
MemoryPool& GetMemoryPool()
{
    static MemoryPool pool(true, "mempoolalloc", BlockSize, 32 * 1024, kMemPoolAlloc);
    return pool;
}
