#pragma once

// Block sources for writing and the cursor the binary write transfer writes
// through.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class CacheWriterBase
{
public:
    virtual ~CacheWriterBase();

    virtual bool FinishWriting(size_t finalSize) = 0;
    // The block stays valid until released; an empty block means the source cannot grow.
    virtual void AcquireBlock(size_t blockIndex, uint8_t*& begin, uint8_t*& end) = 0;
    virtual void ReleaseBlock(size_t blockIndex) = 0;
    virtual size_t GetBlockSize() const = 0;
    virtual std::string GetSourceName() const = 0;
    virtual size_t GetSourceLength() const = 0;
    virtual const void* GetAddressOfMemory() const;
};

class CacheWriteCursor
{
public:
    static constexpr size_t kNoBlock = SIZE_MAX;

    CacheWriteCursor() = default;
    CacheWriteCursor(const CacheWriteCursor&) = delete;
    CacheWriteCursor& operator=(const CacheWriteCursor&) = delete;
    ~CacheWriteCursor();

    void InitWrite(CacheWriterBase& writer);
    // Releases the current block and finishes the writer at the position reached;
    // false when the writer fails or a block could not be had.
    bool CompleteWriting();

    template<class T>
    void WriteValue(const T& value)
    {
        if (sizeof(T) <= static_cast<size_t>(m_CacheEnd - m_Cache))
        {
            std::memcpy(m_Cache, &value, sizeof(T));
            m_Cache += sizeof(T);
        }
        else
            WriteAcrossBlocks(&value, sizeof(T));
    }

    void Write(const void* data, size_t size);
    void WriteAcrossBlocks(const void* data, size_t size);
    void Align();

    size_t GetPosition() const { return static_cast<size_t>(m_Cache - m_CacheStart) + m_Block * m_BlockSize; }
    bool HasFailed() const { return m_Failed; }

private:
    bool MoveToBlock(size_t blockIndex);

    uint8_t* m_Cache = nullptr;
    uint8_t* m_CacheStart = nullptr;
    uint8_t* m_CacheEnd = nullptr;
    CacheWriterBase* m_Writer = nullptr;
    size_t m_Block = kNoBlock;
    size_t m_BlockSize = 0;
    bool m_Failed = false;
};
