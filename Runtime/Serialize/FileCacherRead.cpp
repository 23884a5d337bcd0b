#include "Runtime/Serialize/FileCacherRead.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

FileCacherRead::FileCacherRead(const std::string& path, size_t blockSize, size_t maximumCachedBlocks)
    : m_Path(MakeAbsolutePath(path)), m_BlockSize(blockSize), m_MaximumCachedBlocks(maximumCachedBlocks)
{
    const int64_t size = FileSizeAtPath(m_Path);
    m_FileSize = size > 0 ? static_cast<size_t>(size) : 0;
    if (!m_File.Open(m_Path, File::kReadPermission, File::kSilentOpen))
    {
        ErrorStringMsg("Could not open file %s for read", m_Path.c_str());
        return;
    }
    // While read, the file is in use: the bundle cache must not evict or clean it.
    m_File.Lock(File::kSharedLock);
}

FileCacherRead::~FileCacherRead()
{
    for (auto& entry : m_CachedBlocks)
        FreeWithLabel(entry.second.data, kMemFile);
    if (m_File.IsOpen())
        m_File.Close();
}

size_t FileCacherRead::GetBlockLength(size_t blockIndex) const
{
    if (blockIndex >= (m_FileSize + m_BlockSize - 1) / m_BlockSize)
        return 0;
    return std::min(m_BlockSize, m_FileSize - blockIndex * m_BlockSize);
}

void FileCacherRead::AcquireBlock(size_t blockIndex, const uint8_t*& begin, const uint8_t*& end)
{
    auto found = m_CachedBlocks.find(blockIndex);
    if (found == m_CachedBlocks.end())
    {
        if (m_CachedBlocks.size() >= m_MaximumCachedBlocks)
            EvictOneBlock();
        CachedBlock block;
        block.data = static_cast<uint8_t*>(MallocInternal(m_BlockSize, 16, kMemFile, 0, "Runtime/Serialize/FileCacherRead", __LINE__));
        const size_t length = GetBlockLength(blockIndex);
        size_t readBytes = 0;
        if (block.data != nullptr && length != 0 && m_File.IsOpen())
            readBytes = static_cast<size_t>(std::max(0, m_File.Read(static_cast<int64_t>(blockIndex * m_BlockSize), block.data, static_cast<int>(length))));
        if (block.data != nullptr && readBytes < length)
            std::memset(block.data + readBytes, 0, length - readBytes);
        found = m_CachedBlocks.emplace(blockIndex, block).first;
    }
    CachedBlock& block = found->second;
    block.lastUse = ++m_UseCounter;
    ++block.lockCount;
    begin = block.data;
    end = block.data != nullptr ? block.data + GetBlockLength(blockIndex) : block.data;
}

void FileCacherRead::ReleaseBlock(size_t blockIndex)
{
    auto found = m_CachedBlocks.find(blockIndex);
    if (found == m_CachedBlocks.end() || found->second.lockCount == 0)
        return;
    if (--found->second.lockCount == 0 && m_CachedBlocks.size() > m_MaximumCachedBlocks)
        EvictOneBlock();
}

void FileCacherRead::EvictOneBlock()
{
    auto oldest = m_CachedBlocks.end();
    for (auto it = m_CachedBlocks.begin(); it != m_CachedBlocks.end(); ++it)
    {
        if (it->second.lockCount == 0 && (oldest == m_CachedBlocks.end() || it->second.lastUse < oldest->second.lastUse))
            oldest = it;
    }
    if (oldest == m_CachedBlocks.end())
        return;
    FreeWithLabel(oldest->second.data, kMemFile);
    m_CachedBlocks.erase(oldest);
}

void FileCacherRead::ReadRaw(void* destination, size_t position, size_t size)
{
    const size_t available = position < m_FileSize ? m_FileSize - position : 0;
    if (available < size)
        AssertString("m_FileSize - position < size");
    size_t readBytes = 0;
    uint8_t* output = static_cast<uint8_t*>(destination);
    while (readBytes < std::min(size, available) && m_File.IsOpen())
    {
        const size_t chunk = std::min(std::min(size, available) - readBytes, static_cast<size_t>(INT_MAX));
        const int got = m_File.Read(static_cast<int64_t>(position + readBytes), output + readBytes, static_cast<int>(chunk));
        if (got <= 0)
            break;
        readBytes += static_cast<size_t>(got);
    }
    // Bytes the file could not give read as zeros.
    std::memset(output + readBytes, 0, size - readBytes);
}
