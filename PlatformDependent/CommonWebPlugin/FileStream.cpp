#include "PlatformDependent/CommonWebPlugin/FileStream.h"

#include <algorithm>
#include <limits>

#include "PlatformDependent/CommonWebPlugin/FileStreamBlockArray.h"
#include "PlatformDependent/CommonWebPlugin/WebStreamByteReader.h"

const char* const FileStream::kDirectoryError = "Invalid Zorvo Web File (Can't read Directory).";
const char* const FileStream::kOutOfMemoryError = "Invalid Zorvo Web File (Out of memory for the unpacked data).";

void FileStream::SetError(const std::string& error)
{
    if (m_Error.empty())
        m_Error = error;
}

bool FileStream::ParseDirectory(const uint8_t* bytes, int32_t length)
{
    if (ReadDirectory(bytes, length))
        return true;
    SetError(kDirectoryError);
    return false;
}

bool FileStream::ReadDirectory(const uint8_t* bytes, int32_t length)
{
    m_Files.clear();
    WebStreamByteReader reader(bytes, bytes + (length > 0 ? length : 0));
    uint32_t fileCount = 0;
    bool valid = reader.ReadUInt32(fileCount);
    for (uint32_t i = 0; valid && i < fileCount; ++i)
    {
        std::string name;
        uint32_t offset = 0;
        uint32_t size = 0;
        valid = reader.ReadString(name) && reader.ReadUInt32(offset) && reader.ReadUInt32(size);
        // Entries keep 32-bit signed offsets: a range that cannot be held is no directory.
        const uint64_t end = uint64_t(offset) + size;
        valid = valid && end <= uint64_t(std::numeric_limits<int32_t>::max());
        if (valid)
            AddFile(name, static_cast<int32_t>(offset), static_cast<int32_t>(end));
    }
    return valid;
}

void FileStream::AddMemoryFile(const FileStreamBlockArray& blocks, const std::string& name, int32_t start, int32_t end)
{
    if (end <= GetProcessedSize())
        AppendFile(name, start, end, blocks.GetBlocks());
}

void FileStream::AppendFile(const std::string& name, int32_t start, int32_t end, uint8_t* const* data)
{
    FileStreamFileEntry entry;
    entry.name = name;
    entry.start = start;
    entry.end = end;
    entry.data = data;
    m_Files.push_back(entry);
}

bool FileStream::ParseDirectoryFromFirstBlock(const FileStreamBlockArray& blocks, bool clearErrors)
{
    // The worker allocates the blocks before it counts the first byte, so a
    // count above 0 makes them safe to read from this thread.
    const int32_t processed = GetProcessedSize();
    if (processed <= 0)
        return true;
    const int32_t available = std::min<int32_t>(processed, FileStreamBlockArray::kBlockSize);
    const uint8_t* firstBlock = blocks.GetFirstBlock();
    // A failure that is to be cleared is never recorded: the worker may be
    // reporting errors of its own at the same time.
    const bool parsed = ReadDirectory(firstBlock, firstBlock != nullptr ? available : 0);
    if (!parsed && !clearErrors)
        SetError(kDirectoryError);
    return parsed;
}
