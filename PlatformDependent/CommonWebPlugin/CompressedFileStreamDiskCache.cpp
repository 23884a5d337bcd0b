#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamDiskCache.h"

#include <algorithm>

#include "PlatformDependent/CommonWebPlugin/DiskCacheEntry.h"
#include "PlatformDependent/CommonWebPlugin/WebStreamBundleCache.h"

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& url, int version)
{
    std::string error;
    m_Entry = std::make_unique<DiskCacheEntry>(GetWebStreamBundleCache(), url, version, error);
    if (!error.empty())
        SetError(error);
}

CompressedFileStreamDiskCache::~CompressedFileStreamDiskCache() = default;

void CompressedFileStreamDiskCache::AddFile(const std::string& name, int32_t start, int32_t end)
{
    AppendFile(name, start, end, nullptr);
}

void CompressedFileStreamDiskCache::WriteDecompressed(const uint8_t* bytes, int32_t length)
{
    if (length == 0)
        return;
    const int32_t position = GetProcessedSize();
    std::string error;
    // The directory has to lie in the first output step.
    if (position == 0 &&
        (!m_Entry->MakeRoom(GetTotalSize(), error) || !ParseDirectory(bytes, length)))
    {
        if (!error.empty())
            SetError(error);
        return;
    }
    const int32_t count = std::min(length, GetTotalSize() - position);
    if (!m_Entry->WritePiece(m_Files, position, bytes, count, error))
        SetError(error);
}

void CompressedFileStreamDiskCache::Finish()
{
    // Finish also ends aborted and cut-short streams: only complete data becomes an entry.
    const bool complete = GetProcessedSize() == GetTotalSize();
    std::string error;
    if (!HasError() && complete && !m_Entry->Place(m_Files, error))
        SetError(error);
    CompressedFileStream::Finish();
}
