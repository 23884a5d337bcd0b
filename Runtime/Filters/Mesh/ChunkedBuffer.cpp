#include "Runtime/Filters/Mesh/ChunkedBuffer.h"

namespace
{
constexpr size_t kFirstChunkValues = 4096 / sizeof(uint32_t);
}

void ChunkedBuffer::Push(uint32_t value)
{
    if (m_Chunks.empty() || m_Chunks.back().used == m_Chunks.back().capacity)
    {
        Chunk chunk;
        chunk.capacity = m_Chunks.empty() ? kFirstChunkValues : m_Chunks.back().capacity * 2;
        chunk.data = std::make_unique<uint32_t[]>(chunk.capacity);
        m_Chunks.push_back(std::move(chunk));
    }
    Chunk& chunk = m_Chunks.back();
    chunk.data[chunk.used++] = value;
}

size_t ChunkedBuffer::GetUsedBytes() const
{
    size_t bytes = 0;
    for (const Chunk& chunk : m_Chunks)
        bytes += chunk.used * sizeof(uint32_t);
    return bytes;
}

const uint32_t* ChunkedBuffer::Flatten()
{
    m_Flattened.clear();
    m_Flattened.reserve(GetUsedBytes() / sizeof(uint32_t));
    for (const Chunk& chunk : m_Chunks)
        m_Flattened.insert(m_Flattened.end(), chunk.data.get(), chunk.data.get() + chunk.used);
    return m_Flattened.empty() ? nullptr : m_Flattened.data();
}
