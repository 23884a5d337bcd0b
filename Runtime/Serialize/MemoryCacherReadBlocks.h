#pragma once

// A block source over an array of equally sized memory blocks (decompressed
// web streams and asset bundles); the blocks are handed out without copying.

#include "Runtime/Serialize/CachedReader.h"

class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    // The block array is not owned and must outlive the reader.
    MemoryCacherReadBlocks(uint8_t* const* blocks, size_t length, size_t blockSize)
        : m_Blocks(blocks), m_Length(length), m_BlockSize(blockSize)
    {
    }

    void ReadRaw(void* destination, size_t position, size_t size) override;
    void AcquireBlock(size_t blockIndex, const uint8_t*& begin, const uint8_t*& end) override;
    void ReleaseBlock(size_t) override {}
    size_t GetBlockSize() const override { return m_BlockSize; }
    std::string GetSourceName() const override { return "none"; }
    size_t GetSourceLength() const override { return m_Length; }
    const void* GetAddressOfMemory() const override { return m_Blocks[0]; }

private:
    uint8_t* const* m_Blocks;
    size_t m_Length;
    size_t m_BlockSize;
};
