#include "Runtime/Serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

void MemoryCacheReader::ReadRaw(void* destination, size_t position, size_t size)
{
    const size_t length = m_Data.size();
    const size_t available = position < length ? std::min(size, length - position) : 0;
    if (available != 0)
        std::memcpy(destination, m_Data.data() + position, available);
    std::memset(static_cast<uint8_t*>(destination) + available, 0, size - available);
}

void MemoryCacheReader::AcquireBlock(size_t blockIndex, const uint8_t*& begin, const uint8_t*& end)
{
    const size_t length = m_Data.size();
    const size_t first = blockIndex <= length / kCacheSize ? blockIndex * kCacheSize : length;
    const size_t last = std::min(first + kCacheSize, length);
    begin = m_Data.data() + first;
    end = m_Data.data() + last;
    ++m_LockCount;
}

void MemoryCacheReader::ReleaseBlock(size_t)
{
    --m_LockCount;
}
