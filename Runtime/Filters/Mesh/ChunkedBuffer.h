#pragma once

// A growable list of 32-bit values in chunks (4096 bytes first, each next
// chunk twice the one before), so that nothing pushed moves until the one
// flattening copy. A chunk that cannot be had fails the push.

#include <cstddef>
#include <cstdint>

class ChunkedBuffer
{
public:
    struct Chunk
    {
        Chunk* next;
        uint32_t* data;
        size_t usedBytes;
        size_t capacityBytes;
    };

    ChunkedBuffer() = default;
    ChunkedBuffer(const ChunkedBuffer&) = delete;
    ChunkedBuffer& operator=(const ChunkedBuffer&) = delete;
    ~ChunkedBuffer();

    // False when the next chunk could not be allocated; the value is not kept.
    bool Push(uint32_t value)
    {
        if (m_Current == nullptr || m_Current->usedBytes == m_Current->capacityBytes) [[unlikely]]
            if (!AddChunk())
                return false;
        m_Current->data[m_Current->usedBytes / sizeof(uint32_t)] = value;
        m_Current->usedBytes += sizeof(uint32_t);
        return true;
    }
    size_t GetUsedBytes() const;
    // One contiguous copy of everything pushed, in push order, owned by the
    // buffer until the next flattening; null when nothing was pushed or the
    // copy could not be allocated.
    const uint32_t* Flatten();
    const Chunk* GetFirstChunk() const { return m_First; }

private:
    bool AddChunk();

    Chunk* m_First = nullptr;
    Chunk* m_Current = nullptr;
    uint32_t* m_Flattened = nullptr;
};
