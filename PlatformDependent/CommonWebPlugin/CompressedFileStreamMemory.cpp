#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"

void CompressedFileStreamMemory::AddFile(const std::string& name, int32_t start, int32_t end)
{
    AddMemoryFile(m_Blocks, name, start, end);
}

bool CompressedFileStreamMemory::ParseDirectoryFromBlocks(bool clearErrors)
{
    return ParseDirectoryFromFirstBlock(m_Blocks, clearErrors);
}

void CompressedFileStreamMemory::WriteDecompressed(const uint8_t* bytes, int32_t length)
{
    if (!m_Blocks.IsAllocated() && !m_Blocks.Allocate(GetTotalSize()))
    {
        SetError(kOutOfMemoryError);
        return;
    }
    if (!m_Blocks.Write(GetProcessedSize(), bytes, length))
        SetError(kOutOfMemoryError);
}
