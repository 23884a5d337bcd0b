#include "Runtime/GameCode/BlockMemoryCacheWriter.h"

#include <algorithm>

#include "Runtime/Allocator/MemoryMacros.h"

namespace
{
constexpr size_t kInitialBlockTableCapacity = 256;
constexpr size_t kBlockAlignment = 16;
} // namespace

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemoryLabel blockLabel)
    : m_FileLength(0), m_LockCount(0), m_BlockLabel(blockLabel), m_Blocks(STLAllocator<uint8_t*>(kMemFile))
{
    m_Blocks.reserve(kInitialBlockTableCapacity);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter() { ResizeBlocks(0); }

bool BlockMemoryCacheWriter::FinishWriting(size_t finalSize)
{
    m_FileLength = finalSize;
    ResizeBlocks(finalSize / kBlockSize + 1);
    return true;
}

void BlockMemoryCacheWriter::AcquireBlock(size_t blockIndex, uint8_t*& begin, uint8_t*& end)
{
    ResizeBlocks(std::max(m_Blocks.size(), blockIndex + 1));
    ++m_LockCount;
    begin = m_Blocks[blockIndex];
    end = begin + kBlockSize;
}

void BlockMemoryCacheWriter::ReleaseBlock(size_t) { --m_LockCount; }

void BlockMemoryCacheWriter::ResizeBlocks(size_t count)
{
    while (m_Blocks.size() > count)
    {
        FreeInternal(m_Blocks.back(), m_BlockLabel, __FILE__, __LINE__);
        m_Blocks.pop_back();
    }
    if (count > m_Blocks.capacity())
        m_Blocks.reserve(std::max(count, m_Blocks.capacity() * 2));
    while (m_Blocks.size() < count)
        m_Blocks.push_back(static_cast<uint8_t*>(MallocInternal(kBlockSize, kBlockAlignment, m_BlockLabel, 0, __FILE__, __LINE__)));
}
