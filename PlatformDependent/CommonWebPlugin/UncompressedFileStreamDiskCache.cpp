#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamDiskCache.h"

#include <algorithm>

#include "PlatformDependent/CommonWebPlugin/DiskCacheEntry.h"
#include "PlatformDependent/CommonWebPlugin/WebStreamBundleCache.h"

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(const std::string& url, int version)
{
    std::string error;
    m_Entry = std::make_unique<DiskCacheEntry>(GetWebStreamBundleCache(), url, version, error);
    if (!error.empty())
        SetError(error);
}

UncompressedFileStreamDiskCache::~UncompressedFileStreamDiskCache() = default;

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, int32_t start, int32_t end)
{
    AppendFile(name, start, end, nullptr);
}

void UncompressedFileStreamDiskCache::ProcessData(const uint8_t* bytes, int32_t length)
{
    // The chunks are written straight from the piece; no copy is needed to reach the files.
    while (length > 0 && !HasError() && m_ProcessedSize.load() < m_TotalSize)
    {
        const int32_t chunk = std::min(length, kChunkSize);
        WriteChunk(bytes, chunk);
        bytes += chunk;
        length -= chunk;
    }
}

void UncompressedFileStreamDiskCache::WriteChunk(const uint8_t* bytes, int32_t length)
{
    std::string error;
    if (!m_DirectoryParsed)
    {
        if (!ParseDirectory(bytes, length))
            return;
        if (!m_Entry->MakeRoom(m_TotalSize, error))
        {
            SetError(error);
            return;
        }
        m_DirectoryParsed = true;
    }
    const int32_t position = m_ProcessedSize.load();
    const int32_t count = std::min(length, m_TotalSize - position);
    if (!m_Entry->WritePiece(m_Files, position, bytes, count, error))
        SetError(error);
    m_ProcessedSize.fetch_add(length);
}

void UncompressedFileStreamDiskCache::Finish()
{
    // Finish also ends aborted and cut-short streams: only complete data becomes an entry.
    const bool complete = GetProcessedSize() == GetTotalSize();
    std::string error;
    if (!HasError() && complete && !m_Entry->Place(m_Files, error))
        SetError(error);
}
