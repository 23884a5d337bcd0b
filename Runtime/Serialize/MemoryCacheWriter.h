#pragma once

// A block sink that grows a byte array in memory.

#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Utilities/dynamic_array.h"

class MemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr size_t kCacheSize = 256;

    explicit MemoryCacheWriter(dynamic_array<uint8_t>& data) : m_Data(data) {}

    // Cuts the array to exactly the written size and frees the spare capacity.
    bool FinishWriting(size_t finalSize) override;
    void AcquireBlock(size_t blockIndex, uint8_t*& begin, uint8_t*& end) override;
    void ReleaseBlock(size_t blockIndex) override;
    size_t GetBlockSize() const override { return kCacheSize; }
    std::string GetSourceName() const override { return "MemoryStream"; }
    size_t GetSourceLength() const override { return m_Data.size(); }

private:
    dynamic_array<uint8_t>& m_Data;
};
