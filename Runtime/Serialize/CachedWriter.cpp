#include "Runtime/Serialize/CachedWriter.h"

#include <algorithm>

#include "Runtime/Utilities/LogAssert.h"

CacheWriterBase::~CacheWriterBase() = default;

const void* CacheWriterBase::GetAddressOfMemory() const
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}

CacheWriteCursor::~CacheWriteCursor()
{
    if (m_Writer != nullptr && m_Block != kNoBlock)
        m_Writer->ReleaseBlock(m_Block);
}

void CacheWriteCursor::InitWrite(CacheWriterBase& writer)
{
    if (m_Writer != nullptr && m_Block != kNoBlock)
        m_Writer->ReleaseBlock(m_Block);
    m_Writer = &writer;
    m_BlockSize = writer.GetBlockSize();
    m_Block = kNoBlock;
    m_Failed = false;
    MoveToBlock(0);
}

bool CacheWriteCursor::MoveToBlock(size_t blockIndex)
{
    if (m_Block != kNoBlock)
        m_Writer->ReleaseBlock(m_Block);
    m_Block = blockIndex;
    m_Writer->AcquireBlock(blockIndex, m_CacheStart, m_CacheEnd);
    m_Cache = m_CacheStart;
    if (m_CacheStart == m_CacheEnd)
    {
        // Nothing more can be written; the rest is dropped and completion fails.
        m_Failed = true;
        return false;
    }
    return true;
}

void CacheWriteCursor::WriteAcrossBlocks(const void* data, size_t size)
{
    const uint8_t* input = static_cast<const uint8_t*>(data);
    while (size != 0 && !m_Failed)
    {
        const size_t count = std::min(size, static_cast<size_t>(m_CacheEnd - m_Cache));
        std::memcpy(m_Cache, input, count);
        m_Cache += count;
        input += count;
        size -= count;
        if (size != 0)
            MoveToBlock(m_Block + 1);
    }
}

void CacheWriteCursor::Write(const void* data, size_t size)
{
    // An empty array's data may be null, which memcpy must not see.
    if (size == 0)
        return;
    if (size <= static_cast<size_t>(m_CacheEnd - m_Cache))
    {
        std::memcpy(m_Cache, data, size);
        m_Cache += size;
        return;
    }
    const uint8_t* input = static_cast<const uint8_t*>(data);
    while (size != 0 && !m_Failed)
    {
        const size_t piece = std::min(size, m_BlockSize);
        WriteAcrossBlocks(input, piece);
        input += piece;
        size -= piece;
    }
}

void CacheWriteCursor::Align()
{
    static const uint8_t kZeros[4] = {0, 0, 0, 0};
    const size_t misalignment = GetPosition() % 4;
    if (misalignment != 0)
        Write(kZeros, 4 - misalignment);
}

bool CacheWriteCursor::CompleteWriting()
{
    const size_t position = GetPosition();
    if (m_Block != kNoBlock)
        m_Writer->ReleaseBlock(m_Block);
    m_Block = kNoBlock;
    m_Cache = m_CacheStart = m_CacheEnd = nullptr;
    const bool finished = m_Writer->FinishWriting(position);
    return finished && !m_Failed;
}
