#pragma once

// The stored-container storage that writes the files into a new
// bundle-cache entry instead of keeping them; the entry is placed when the
// data is complete.

#include <memory>

#include "PlatformDependent/CommonWebPlugin/UncompressedFileStream.h"

class DiskCacheEntry;

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    static constexpr int kChunkSize = 262144;

    UncompressedFileStreamDiskCache(const std::string& url, int version);
    ~UncompressedFileStreamDiskCache() override;

    void AddFile(const std::string& name, int32_t start, int32_t end) override;
    void Finish() override;
    void ProcessData(const uint8_t* bytes, int32_t length) override;
    int GetStorageType() const override { return kUncompressedFileStreamDiskCache; }

private:
    void WriteChunk(const uint8_t* bytes, int32_t length);

    std::unique_ptr<DiskCacheEntry> m_Entry;
    bool m_DirectoryParsed = false;
};
