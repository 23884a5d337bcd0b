#pragma once

// An LZMA storage that keeps every unpacked byte in memory blocks; the file
// entries point into them for as long as the storage lives.

#include "PlatformDependent/CommonWebPlugin/CompressedFileStream.h"
#include "PlatformDependent/CommonWebPlugin/FileStreamBlockArray.h"

class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    CompressedFileStreamMemory() = default;

    // Lists only files whose end has been unpacked already.
    void AddFile(const std::string& name, int32_t start, int32_t end) override;
    int GetStorageType() const override { return kCompressedFileStreamMemory; }

    // Re-reads the directory from the first block. With clearErrors a failure
    // (a directory that has not fully arrived) leaves no error behind, so a
    // later call can retry.
    bool ParseDirectoryFromBlocks(bool clearErrors);

    const FileStreamBlockArray& GetBlocks() const { return m_Blocks; }

protected:
    void WriteDecompressed(const uint8_t* bytes, int32_t length) override;

private:
    FileStreamBlockArray m_Blocks;
};
