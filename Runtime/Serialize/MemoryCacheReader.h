#pragma once

// A block source over a byte array in memory, for round trips through memory.

#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Utilities/dynamic_array.h"

class MemoryCacheReader : public CacheReaderBase
{
public:
    static constexpr size_t kCacheSize = 256;

    // The array must outlive the reader and stay unchanged while it is read.
    explicit MemoryCacheReader(const dynamic_array<uint8_t>& data) : m_Data(data) {}

    void ReadRaw(void* destination, size_t position, size_t size) override;
    void AcquireBlock(size_t blockIndex, const uint8_t*& begin, const uint8_t*& end) override;
    void ReleaseBlock(size_t blockIndex) override;
    size_t GetBlockSize() const override { return kCacheSize; }
    std::string GetSourceName() const override { return "MemoryStream"; }
    size_t GetSourceLength() const override { return m_Data.size(); }
    const void* GetAddressOfMemory() const override { return m_Data.data(); }

    int GetLockCount() const { return m_LockCount; }

private:
    const dynamic_array<uint8_t>& m_Data;
    int m_LockCount = 0;
};
