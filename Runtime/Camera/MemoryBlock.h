#pragma once

// A growable byte arena the render loops reuse every frame. Addresses are
// invalid after a growth, so holders keep offsets.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

class MemoryBlock
{
public:
    explicit MemoryBlock(size_t capacity) : m_Data(Allocate(capacity)), m_Capacity(capacity) {}
    ~MemoryBlock() { std::free(m_Data); }
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;

    // Grows to twice the capacity, or to twice what is needed when that is more.
    uint8_t* Reserve(size_t bytes)
    {
        if (m_Used + bytes > m_Capacity)
        {
            size_t capacity = m_Capacity * 2;
            if (capacity < m_Used + bytes)
                capacity = (m_Used + bytes) * 2;
            uint8_t* data = Allocate(capacity);
            std::memcpy(data, m_Data, m_Used);
            std::free(m_Data);
            m_Data = data;
            m_Capacity = capacity;
        }
        uint8_t* at = m_Data + m_Used;
        m_Used += bytes;
        return at;
    }
    void Clear() { m_Used = 0; }
    size_t GetUsed() const { return m_Used; }
    void SetUsed(size_t used) { m_Used = used; }
    size_t GetCapacity() const { return m_Capacity; }
    uint8_t* GetData() const { return m_Data; }
    template<class T>
    T* At(size_t offset) const { return reinterpret_cast<T*>(m_Data + offset); }

private:
    static uint8_t* Allocate(size_t bytes)
    {
        return static_cast<uint8_t*>(std::aligned_alloc(16, (bytes + 15) & ~static_cast<size_t>(15)));
    }

    uint8_t* m_Data;
    size_t m_Capacity;
    size_t m_Used = 0;
};
