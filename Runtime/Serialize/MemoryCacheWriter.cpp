#include "Runtime/Serialize/MemoryCacheWriter.h"

bool MemoryCacheWriter::FinishWriting(size_t finalSize)
{
    m_Data.resize_uninitialized(finalSize);
    m_Data.reallocate(finalSize);
    return true;
}

void MemoryCacheWriter::AcquireBlock(size_t blockIndex, uint8_t*& begin, uint8_t*& end)
{
    const size_t needed = kCacheSize * (blockIndex + 1);
    if (m_Data.size() < needed)
        m_Data.resize_uninitialized(needed, true);
    begin = m_Data.data() + blockIndex * kCacheSize;
    end = begin + kCacheSize;
}

void MemoryCacheWriter::ReleaseBlock(size_t)
{
}
