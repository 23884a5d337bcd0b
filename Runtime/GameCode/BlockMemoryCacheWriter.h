#pragma once

// A cache writer that keeps the written bytes in memory, in fixed 256-byte
// blocks. Cloning writes each object from offset 0 into the same blocks, and
// finishing a write trims the table to the written size, so the writer never
// holds more than one object's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Serialize/CachedWriter.h"

class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr size_t kBlockSize = 256;

    explicit BlockMemoryCacheWriter(MemoryLabel blockLabel);
    ~BlockMemoryCacheWriter() override;

    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    bool FinishWriting(size_t finalSize) override;
    void AcquireBlock(size_t blockIndex, uint8_t*& begin, uint8_t*& end) override;
    void ReleaseBlock(size_t blockIndex) override;
    size_t GetBlockSize() const override { return kBlockSize; }
    std::string GetSourceName() const override { return "MemoryStream"; }
    size_t GetSourceLength() const override { return m_FileLength; }

    // The block table, for a reader over the written bytes.
    uint8_t* const* GetBlocks() const { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    int GetLockCount() const { return m_LockCount; }

private:
    void ResizeBlocks(size_t count);

    size_t m_FileLength;
    int m_LockCount;
    MemoryLabel m_BlockLabel;
    std::vector<uint8_t*, STLAllocator<uint8_t*>> m_Blocks;
};
