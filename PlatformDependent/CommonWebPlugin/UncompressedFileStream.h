#pragma once

// The storage of a "ZorvoRaw" container: the data region is the unpacked
// data itself, kept in memory blocks.

#include <atomic>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/FileStreamBlockArray.h"

class UncompressedFileStream : public FileStream
{
public:
    UncompressedFileStream() = default;

    void AddFile(const std::string& name, int32_t start, int32_t end) override;
    void Finish() override {}
    void ProcessData(const uint8_t* bytes, int32_t length) override;
    int GetStorageType() const override { return kUncompressedFileStream; }
    int32_t GetTotalSize() const override { return m_TotalSize; }
    int32_t GetProcessedSize() const override { return m_ProcessedSize.load(); }

    // Set by the owner to file size - header size before any data arrives.
    void SetTotalSize(int32_t totalSize) { m_TotalSize = totalSize; }
    bool ParseDirectoryFromBlocks(bool clearErrors);

    const FileStreamBlockArray& GetBlocks() const { return m_Blocks; }

protected:
    int32_t m_TotalSize = 0;
    std::atomic<int32_t> m_ProcessedSize{0};

private:
    FileStreamBlockArray m_Blocks;
};
