#include "PlatformDependent/CommonWebPlugin/UncompressedFileStream.h"

#include <algorithm>
#include <limits>

#include "Runtime/Utilities/LogAssert.h"

void UncompressedFileStream::AddFile(const std::string& name, int32_t start, int32_t end)
{
    AddMemoryFile(m_Blocks, name, start, end);
}

bool UncompressedFileStream::ParseDirectoryFromBlocks(bool clearErrors)
{
    return ParseDirectoryFromFirstBlock(m_Blocks, clearErrors);
}

void UncompressedFileStream::ProcessData(const uint8_t* bytes, int32_t length)
{
    if (!m_Blocks.IsAllocated() && !m_Blocks.Allocate(m_TotalSize))
    {
        SetError(kOutOfMemoryError);
        return;
    }
    const int32_t oldCount = m_ProcessedSize.load();
    const int64_t newCount = int64_t(oldCount) + std::max(length, 0);
    const int32_t storedCount = static_cast<int32_t>(std::min<int64_t>(newCount, std::numeric_limits<int32_t>::max()));
    if (newCount > m_TotalSize)
    {
        // The count still moves on, so the length check fails the stream.
        m_ProcessedSize.store(storedCount);
        ErrorStringMsg("Processing more than expected, %d < %d", storedCount, m_TotalSize);
        return;
    }
    if (!m_Blocks.Write(oldCount, bytes, length))
        SetError(kOutOfMemoryError);
    // Counted once written: the main thread reads up to the count.
    m_ProcessedSize.store(storedCount);
}
