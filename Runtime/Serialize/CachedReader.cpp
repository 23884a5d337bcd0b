#include "Runtime/Serialize/CachedReader.h"

#include <algorithm>

#include "Runtime/Utilities/LogAssert.h"

CacheReaderBase::~CacheReaderBase() = default;

const void* CacheReaderBase::GetAddressOfMemory() const
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

void CopyFromBlocks(CacheReaderBase& reader, void* destination, size_t position, size_t size)
{
    const size_t blockSize = reader.GetBlockSize();
    uint8_t* output = static_cast<uint8_t*>(destination);
    while (size != 0)
    {
        const size_t block = position / blockSize;
        const uint8_t* begin = nullptr;
        const uint8_t* end = nullptr;
        reader.AcquireBlock(block, begin, end);
        const size_t offset = position - block * blockSize;
        const size_t available = static_cast<size_t>(end - begin) > offset ? static_cast<size_t>(end - begin) - offset : 0;
        const size_t count = std::min(size, available);
        if (count != 0)
            std::memcpy(output, begin + offset, count);
        reader.ReleaseBlock(block);
        if (count == 0)
        {
            // The source ends before the range does.
            std::memset(output, 0, size);
            return;
        }
        output += count;
        position += count;
        size -= count;
    }
}

CacheReadCursor::~CacheReadCursor()
{
    if (m_Reader != nullptr && m_Block != kNoBlock)
        m_Reader->ReleaseBlock(m_Block);
}

void CacheReadCursor::InitRead(CacheReaderBase& reader, size_t position, size_t size, size_t alignmentOrigin)
{
    if (m_Reader != nullptr && m_Block != kNoBlock)
        m_Reader->ReleaseBlock(m_Block);
    m_Reader = &reader;
    m_BlockSize = reader.GetBlockSize();
    m_RangeStart = position;
    m_RangeEnd = size > SIZE_MAX - position ? SIZE_MAX : position + size;
    m_AlignmentOrigin = alignmentOrigin;
    m_OutOfBounds = false;
    m_Block = kNoBlock;
    m_BlockStartPosition = position;
    m_Cache = m_CacheStart = m_CacheEnd = nullptr;
    LoadBlock(position);
}

size_t CacheReadCursor::End()
{
    const size_t position = GetPosition();
    CheckBounds(position, 0);
    if (m_Reader != nullptr && m_Block != kNoBlock)
        m_Reader->ReleaseBlock(m_Block);
    m_Block = kNoBlock;
    m_BlockStartPosition = position;
    m_Cache = m_CacheStart = m_CacheEnd = nullptr;
    return position;
}

void CacheReadCursor::ReportCorruption()
{
    ErrorString("The file '" + m_Reader->GetSourceName() +
                "' is corrupted! Remove it and launch zorvo again!\n[Position out of bounds!]");
}

bool CacheReadCursor::CheckBounds(size_t position, size_t size)
{
    if (m_OutOfBounds)
        return false;
    bool failed = false;
    const size_t length = m_Reader->GetSourceLength();
    if (size > length || position > length - size)
    {
        ReportCorruption();
        failed = true;
    }
    if (size > m_RangeEnd || position > m_RangeEnd - size)
    {
        ReportCorruption();
        failed = true;
    }
    if (position < m_RangeStart)
    {
        ReportCorruption();
        failed = true;
    }
    if (failed)
    {
        m_OutOfBounds = true;
        // Every later value takes the slow path, which yields zeros.
        m_CacheEnd = m_Cache;
    }
    return !failed;
}

void CacheReadCursor::LoadBlock(size_t position)
{
    if (!CheckBounds(position, 0))
        return;
    const size_t block = position / m_BlockSize;
    if (block != m_Block)
    {
        if (m_Block != kNoBlock)
            m_Reader->ReleaseBlock(m_Block);
        m_Block = block;
        m_BlockStartPosition = block * m_BlockSize;
        m_Reader->AcquireBlock(block, m_CacheStart, m_CacheEnd);
        // Values never come from past the range through the fast path.
        const size_t rangeLeft = m_RangeEnd - m_BlockStartPosition;
        if (static_cast<size_t>(m_CacheEnd - m_CacheStart) > rangeLeft)
            m_CacheEnd = m_CacheStart + rangeLeft;
    }
    // A block shorter than it should be leaves the cursor at its end; the next read reports it.
    const size_t offset = position - m_BlockStartPosition;
    m_Cache = m_CacheStart + std::min(offset, static_cast<size_t>(m_CacheEnd - m_CacheStart));
}

void CacheReadCursor::ReadAcrossBlocks(void* destination, size_t size)
{
    uint8_t* output = static_cast<uint8_t*>(destination);
    size_t position = GetPosition();
    if (!CheckBounds(position, size))
    {
        std::memset(output, 0, size);
        return;
    }
    while (size != 0)
    {
        LoadBlock(position);
        const size_t count = std::min(size, static_cast<size_t>(m_CacheEnd - m_Cache));
        if (count == 0)
        {
            // The source handed out less than it claims to hold.
            ReportCorruption();
            m_OutOfBounds = true;
            m_CacheEnd = m_Cache;
            std::memset(output, 0, size);
            return;
        }
        std::memcpy(output, m_Cache, count);
        m_Cache += count;
        output += count;
        position += count;
        size -= count;
    }
}

void CacheReadCursor::Read(void* destination, size_t size)
{
    if (size == 0)
        return;
    if (size <= static_cast<size_t>(m_CacheEnd - m_Cache))
    {
        std::memcpy(destination, m_Cache, size);
        m_Cache += size;
        return;
    }
    uint8_t* output = static_cast<uint8_t*>(destination);
    const size_t position = GetPosition();
    if (!CheckBounds(position, size))
    {
        std::memset(output, 0, size);
        return;
    }
    const size_t head = std::min(size, m_BlockSize - position % m_BlockSize);
    ReadAcrossBlocks(output, head);
    size_t done = head;

    const size_t wholeEnd = std::min(m_Reader->GetSourceLength(), position + size);
    const size_t wholeBlocks = (wholeEnd - (position + done)) / m_BlockSize;
    if (wholeBlocks != 0)
    {
        const size_t byteCount = wholeBlocks * m_BlockSize;
        m_Reader->ReadRaw(output + done, position + done, byteCount);
        done += byteCount;
        LoadBlock(position + done);
    }
    while (done < size)
    {
        const size_t piece = std::min(size - done, m_BlockSize);
        ReadAcrossBlocks(output + done, piece);
        done += piece;
    }
}

void CacheReadCursor::Skip(size_t size)
{
    if (size <= static_cast<size_t>(m_CacheEnd - m_Cache))
    {
        m_Cache += size;
        return;
    }
    const size_t position = GetPosition();
    if (CheckBounds(position, size))
        LoadBlock(position + size);
}

void CacheReadCursor::Align()
{
    const size_t misalignment = (GetPosition() - m_AlignmentOrigin) % 4;
    if (misalignment != 0)
        Skip(4 - misalignment);
}
