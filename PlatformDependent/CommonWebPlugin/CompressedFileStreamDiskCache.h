#pragma once

// An LZMA storage that writes the unpacked files into a new bundle-cache
// entry instead of keeping them; the entry is placed when the data is complete.

#include <memory>

#include "PlatformDependent/CommonWebPlugin/CompressedFileStream.h"

class DiskCacheEntry;

class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& url, int version);
    ~CompressedFileStreamDiskCache() override;

    void AddFile(const std::string& name, int32_t start, int32_t end) override;
    void Finish() override;
    int GetStorageType() const override { return kCompressedFileStreamDiskCache; }

protected:
    void WriteDecompressed(const uint8_t* bytes, int32_t length) override;

private:
    std::unique_ptr<DiskCacheEntry> m_Entry;
};
