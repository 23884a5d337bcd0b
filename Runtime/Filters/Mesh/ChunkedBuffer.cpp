#include "Runtime/Filters/Mesh/ChunkedBuffer.h"

#include <algorithm>

namespace
{
constexpr size_t kFirstChunkValues = 4096 / sizeof(uint32_t);
}

void ChunkedBuffer::NextChunk()
{
    if (m_Write != nullptr)
    {
        m_Chunks[m_Current].used = UsedInCurrent();
        ++m_Current;
    }
    if (m_Current == m_Chunks.size())
    {
        Chunk chunk;
        chunk.capacity = m_Chunks.empty() ? kFirstChunkValues : m_Chunks.back().capacity * 2;
        chunk.data = std::make_unique_for_overwrite<uint32_t[]>(chunk.capacity);
        m_Chunks.push_back(std::move(chunk));
    }
    Chunk& chunk = m_Chunks[m_Current];
    m_Write = chunk.data.get();
    m_End = m_Write + chunk.capacity;
}

void ChunkedBuffer::Clear()
{
    m_Current = 0;
    m_Write = m_End = nullptr;
    for (Chunk& chunk : m_Chunks)
        chunk.used = 0;
}

size_t ChunkedBuffer::GetUsedBytes() const
{
    if (m_Write == nullptr)
        return 0;
    size_t values = UsedInCurrent();
    for (size_t c = 0; c < m_Current; ++c)
        values += m_Chunks[c].used;
    return values * sizeof(uint32_t);
}

const uint32_t* ChunkedBuffer::Flatten()
{
    m_Flattened.resize(GetUsedBytes() / sizeof(uint32_t));
    uint32_t* out = m_Flattened.data();
    for (size_t c = 0; m_Write != nullptr && c <= m_Current; ++c)
    {
        const size_t used = c == m_Current ? UsedInCurrent() : m_Chunks[c].used;
        out = std::copy_n(m_Chunks[c].data.get(), used, out);
    }
    return m_Flattened.empty() ? nullptr : m_Flattened.data();
}
