#include "Runtime/Camera/MemoryBlock.h"

#include "Runtime/Allocator/MemoryMacros.h"

namespace
{
const size_t kMemoryBlockAlignment = 16;
}

MemoryBlock::MemoryBlock(size_t initialCapacity)
    : m_Data(static_cast<char*>(
          MallocInternal(initialCapacity, kMemoryBlockAlignment, kMemRenderer, kAllocateOptionNone, __FILE__, __LINE__))),
      m_Capacity(initialCapacity)
{
}

MemoryBlock::~MemoryBlock()
{
    FreeWithLabel(m_Data, kMemRenderer);
}

void* MemoryBlock::Reserve(size_t n)
{
    if (m_Used + n > m_Capacity)
    {
        size_t capacity = m_Capacity * 2;
        if (capacity < m_Used + n)
            capacity = (m_Used + n) * 2;
        m_Data = static_cast<char*>(
            ReallocInternal(m_Data, capacity, kMemoryBlockAlignment, kMemRenderer, kAllocateOptionNone, __FILE__, __LINE__));
        m_Capacity = capacity;
    }
    char* result = m_Data + m_Used;
    m_Used += n;
    return result;
}
