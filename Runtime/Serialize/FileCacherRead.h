#pragma once

// A block source over an open file: a small least-recently-used cache of
// blocks. Blocks in use are never evicted; whole-block bulk reads bypass the
// cache.

#include <map>

#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Utilities/File.h"

class FileCacherRead : public CacheReaderBase
{
public:
    // The path is made absolute against the data folder. A file that cannot be
    // opened is reported and reads as empty.
    FileCacherRead(const std::string& path, size_t blockSize, size_t maximumCachedBlocks);
    ~FileCacherRead() override;

    void ReadRaw(void* destination, size_t position, size_t size) override;
    void AcquireBlock(size_t blockIndex, const uint8_t*& begin, const uint8_t*& end) override;
    void ReleaseBlock(size_t blockIndex) override;
    size_t GetBlockSize() const override { return m_BlockSize; }
    std::string GetSourceName() const override { return m_Path; }
    size_t GetSourceLength() const override { return m_FileSize; }

    size_t GetCachedBlockCount() const { return m_CachedBlocks.size(); }
    bool IsBlockCached(size_t blockIndex) const { return m_CachedBlocks.count(blockIndex) != 0; }

private:
    struct CachedBlock
    {
        uint8_t* data = nullptr;
        int lockCount = 0;
        uint64_t lastUse = 0;
    };

    // Bytes of the block that lie inside the file.
    size_t GetBlockLength(size_t blockIndex) const;
    // Frees the least recently used unlocked block; nothing when all are locked.
    void EvictOneBlock();

    std::string m_Path;
    File m_File;
    size_t m_FileSize = 0;
    size_t m_BlockSize;
    size_t m_MaximumCachedBlocks;
    uint64_t m_UseCounter = 0;
    std::map<size_t, CachedBlock> m_CachedBlocks;
};
