#include "PlatformDependent/CommonWebPlugin/FileStreamBlockArray.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Utilities/LogAssert.h"

FileStreamBlockArray::~FileStreamBlockArray()
{
    Free();
}

void FileStreamBlockArray::Free()
{
    for (int64_t i = 0; i < m_BlockCount; ++i)
        FreeWithLabel(m_Blocks[i], kMemFile);
    FreeWithLabel(m_Blocks, kMemFile);
    m_Blocks = nullptr;
    m_BlockCount = 0;
}

bool FileStreamBlockArray::Allocate(int32_t totalSize)
{
    Free();
    const int64_t blockCount = std::max<int64_t>(totalSize, 0) / kBlockSize + 1;
    const size_t arrayBytes = static_cast<size_t>(blockCount) * sizeof(uint8_t*);
    m_Blocks = static_cast<uint8_t**>(
        MallocInternal(arrayBytes, 16, kMemFile, kAllowAllocationFailure, __FILE__, __LINE__));
    if (m_Blocks == nullptr)
    {
        PrintConsole("Could not allocate decompress buffer blocks array (size %d)\n", totalSize);
        return false;
    }
    std::memset(m_Blocks, 0, arrayBytes);
    m_BlockCount = blockCount;
    return true;
}

bool FileStreamBlockArray::Write(int64_t position, const uint8_t* bytes, int64_t length)
{
    if (position < 0 || length < 0 || position + length > m_BlockCount * kBlockSize)
        return false;
    while (length > 0)
    {
        const int64_t blockIndex = position / kBlockSize;
        const int64_t offsetInBlock = position % kBlockSize;
        uint8_t*& block = m_Blocks[blockIndex];
        if (block == nullptr)
        {
            block = static_cast<uint8_t*>(
                MallocInternal(kBlockSize, 16, kMemFile, kAllowAllocationFailure, __FILE__, __LINE__));
            if (block == nullptr)
            {
                PrintConsole("Could not allocate small decompress buffer block (size %d)\n", kBlockSize);
                return false;
            }
        }
        const int64_t count = std::min<int64_t>(length, kBlockSize - offsetInBlock);
        std::memcpy(block + offsetInBlock, bytes, static_cast<size_t>(count));
        bytes += count;
        position += count;
        length -= count;
    }
    return true;
}
