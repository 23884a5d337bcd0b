#include "Runtime/Allocator/MemoryPool.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
size_t StrideFor(size_t blockSize)
{
    const size_t link = sizeof(void*);
    return blockSize < link ? link : (blockSize + link - 1) & ~(link - 1);
}

void*& NextOf(void* block)
{
    return *static_cast<void**>(block);
}
}

MemoryPool::MemoryPool(bool, const char*, size_t blockSize, size_t bubbleSize, MemoryLabel label)
    : m_BlockSize(blockSize)
    , m_BlockStride(StrideFor(blockSize))
    , m_BubbleSize(bubbleSize)
    , m_BlocksPerBubble(bubbleSize / m_BlockStride)
    , m_Bubbles(label)
    , m_Label(label)
{
}

MemoryPool::~MemoryPool()
{
    for (void* bubble : m_Bubbles)
        FreeWithLabel(bubble, m_Label);
    m_Bubbles.clear();
    m_FreeList = nullptr;
}

void MemoryPool::AddBubble()
{
    char* bubble = static_cast<char*>(MallocInternal(m_BubbleSize, 16, m_Label, 0, "Runtime/Allocator/MemoryPool", __LINE__));
    if (bubble != nullptr && m_BlocksPerBubble != 0)
    {
        m_Bubbles.push_back(bubble);
        for (size_t i = 0; i + 1 < m_BlocksPerBubble; ++i)
            NextOf(bubble + i * m_BlockStride) = bubble + (i + 1) * m_BlockStride;
        NextOf(bubble + (m_BlocksPerBubble - 1) * m_BlockStride) = m_FreeList;
        m_FreeList = bubble;
    }
    else
    {
        FreeWithLabel(bubble, m_Label);
    }
    if (m_FreeList == nullptr)
        ErrorString("out of memory!");
}

void* MemoryPool::Allocate(size_t requestedSize)
{
    if (requestedSize > m_BlockSize)
    {
        ErrorStringMsg("requested larger amount than block size! requested: %d, blocksize: %d", int(requestedSize),
                       int(m_BlockSize));
        return nullptr;
    }
    if (m_FreeList == nullptr)
        AddBubble();
    if (m_FreeList == nullptr)
        return nullptr;
    void* block = m_FreeList;
    m_FreeList = NextOf(block);
    return block;
}

void MemoryPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    NextOf(block) = m_FreeList;
    m_FreeList = block;
}
