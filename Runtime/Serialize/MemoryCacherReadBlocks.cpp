#include "Runtime/Serialize/MemoryCacherReadBlocks.h"

#include <algorithm>

void MemoryCacherReadBlocks::ReadRaw(void* destination, size_t position, size_t size)
{
    CopyFromBlocks(*this, destination, position, size);
}

void MemoryCacherReadBlocks::AcquireBlock(size_t blockIndex, const uint8_t*& begin, const uint8_t*& end)
{
    const size_t blockCount = (m_Length + m_BlockSize - 1) / m_BlockSize;
    if (blockIndex >= blockCount)
    {
        // Past the last block: an empty block rather than a read outside the array.
        begin = end = nullptr;
        return;
    }
    begin = m_Blocks[blockIndex];
    end = begin + std::min(m_BlockSize, m_Length - blockIndex * m_BlockSize);
}
