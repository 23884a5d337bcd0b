#pragma once

// A growable list of 32-bit values in chunks (4096 bytes first, each next
// chunk twice the one before), so nothing pushed moves until the one
// flattening copy at the end.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ChunkedBuffer
{
public:
    void Push(uint32_t value);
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
    std::vector<Chunk> m_Chunks;
    std::vector<uint32_t> m_Flattened;
};
