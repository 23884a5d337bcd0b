#include "Runtime/Filters/Mesh/ChunkedBuffer.h"

#include <cstring>
#include <new>

namespace
{
constexpr size_t kFirstChunkBytes = 4096;
}

ChunkedBuffer::~ChunkedBuffer()
{
    for (Chunk* chunk = m_First; chunk != nullptr;)
    {
        Chunk* next = chunk->next;
        ::operator delete(chunk);
        chunk = next;
    }
    delete[] m_Flattened;
}

// The chunk's header and its values in one block.
bool ChunkedBuffer::AddChunk()
{
    const size_t capacity = m_Current == nullptr ? kFirstChunkBytes : 2 * m_Current->capacityBytes;
    void* block = ::operator new(sizeof(Chunk) + capacity, std::nothrow);
    if (block == nullptr)
        return false;
    Chunk* chunk = static_cast<Chunk*>(block);
    *chunk = {nullptr, reinterpret_cast<uint32_t*>(chunk + 1), 0, capacity};
    if (m_Current == nullptr)
        m_First = chunk;
    else
        m_Current->next = chunk;
    m_Current = chunk;
    return true;
}

size_t ChunkedBuffer::GetUsedBytes() const
{
    size_t bytes = 0;
    for (const Chunk* chunk = m_First; chunk != nullptr; chunk = chunk->next)
        bytes += chunk->usedBytes;
    return bytes;
}

const uint32_t* ChunkedBuffer::Flatten()
{
    delete[] m_Flattened;
    m_Flattened = nullptr;
    const size_t bytes = GetUsedBytes();
    if (bytes == 0)
        return nullptr;
    m_Flattened = new (std::nothrow) uint32_t[bytes / sizeof(uint32_t)];
    if (m_Flattened == nullptr)
        return nullptr;
    uint8_t* out = reinterpret_cast<uint8_t*>(m_Flattened);
    for (const Chunk* chunk = m_First; chunk != nullptr; chunk = chunk->next)
    {
        std::memcpy(out, chunk->data, chunk->usedBytes);
        out += chunk->usedBytes;
    }
    return m_Flattened;
}
