#pragma once

// Block sources for reading and the cursor the binary read transfer reads
// through. A source hands out fixed-size blocks; the cursor copies values out
// of the current block and only crosses blocks on the slow path.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class CacheReaderBase
{
public:
    virtual ~CacheReaderBase();

    // Copies a range of the source without going through a cursor.
    virtual void ReadRaw(void* destination, size_t position, size_t size) = 0;
    // The block stays valid until released; every block but the last is GetBlockSize() long.
    virtual void AcquireBlock(size_t blockIndex, const uint8_t*& begin, const uint8_t*& end) = 0;
    virtual void ReleaseBlock(size_t blockIndex) = 0;
    virtual size_t GetBlockSize() const = 0;
    virtual std::string GetSourceName() const = 0;
    virtual size_t GetSourceLength() const = 0;
    // Null (after a report) for sources that are not one piece of memory.
    virtual const void* GetAddressOfMemory() const;
};

// Copies a range block by block, acquiring and releasing each block it touches.
void CopyFromBlocks(CacheReaderBase& reader, void* destination, size_t position, size_t size);

class CacheReadCursor
{
public:
    static constexpr size_t kNoBlock = SIZE_MAX;

    CacheReadCursor() = default;
    CacheReadCursor(const CacheReadCursor&) = delete;
    CacheReadCursor& operator=(const CacheReadCursor&) = delete;
    ~CacheReadCursor();

    // Reads are allowed in [position, position + size) only. Align rounds
    // relative to alignmentOrigin: the start of the serialized file, which
    // need not sit on a multiple of 4 inside a larger source.
    void InitRead(CacheReaderBase& reader, size_t position, size_t size, size_t alignmentOrigin = 0);
    // Releases the current block; the absolute position reached.
    size_t End();

    template<class T>
    void ReadValue(T& value)
    {
        if (sizeof(T) <= static_cast<size_t>(m_CacheEnd - m_Cache))
        {
            std::memcpy(&value, m_Cache, sizeof(T));
            m_Cache += sizeof(T);
        }
        else
            ReadAcrossBlocks(&value, sizeof(T));
    }

    // Out-of-range reads fill the destination with zeros and leave the cursor in place.
    void Read(void* destination, size_t size);
    void ReadAcrossBlocks(void* destination, size_t size);
    void Skip(size_t size);
    void Align();

    // False once any access has left the range; reports the corruption once per failed test.
    bool CheckBounds(size_t position, size_t size);
    bool IsOutOfBounds() const { return m_OutOfBounds; }

    size_t GetPosition() const { return m_BlockStartPosition + static_cast<size_t>(m_Cache - m_CacheStart); }
    CacheReaderBase* GetReader() const { return m_Reader; }

private:
    void LoadBlock(size_t position);
    void ReportCorruption();

    const uint8_t* m_Cache = nullptr;
    const uint8_t* m_CacheStart = nullptr;
    const uint8_t* m_CacheEnd = nullptr;
    CacheReaderBase* m_Reader = nullptr;
    size_t m_Block = kNoBlock;
    // Absolute position of m_CacheStart (of the cursor while no block is held).
    size_t m_BlockStartPosition = 0;
    size_t m_BlockSize = 0;
    size_t m_RangeStart = 0;
    size_t m_RangeEnd = 0;
    size_t m_AlignmentOrigin = 0;
    bool m_OutOfBounds = false;
};
