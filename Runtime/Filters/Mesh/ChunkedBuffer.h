#pragma once

// A growable list of 32-bit values in chunks (4096 bytes first, each next
// chunk twice the one before), so nothing pushed moves until the one
// flattening copy at the end. Clearing keeps the chunks for the next list.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ChunkedBuffer
{
public:
    void Push(uint32_t value)
    {
        if (m_Write == m_End)
            NextChunk();
        *m_Write++ = value;
    }
    void Clear();
    size_t GetUsedBytes() const;
    // One contiguous copy of everything pushed, in push order; null when nothing was.
    const uint32_t* Flatten();

private:
    struct Chunk
    {
        std::unique_ptr<uint32_t[]> data;
        size_t used = 0;
        size_t capacity = 0;
    };
    void NextChunk();
    size_t UsedInCurrent() const { return static_cast<size_t>(m_Write - m_Chunks[m_Current].data.get()); }

    std::vector<Chunk> m_Chunks;
    size_t m_Current = 0;
    // The current chunk's free space; used counts of earlier chunks are final.
    uint32_t* m_Write = nullptr;
    uint32_t* m_End = nullptr;
    std::vector<uint32_t> m_Flattened;
};
