#pragma once

// A growable byte arena that the render loops keep between frames: reserving
// appends, clearing forgets the contents but keeps the memory. A growth may
// move the data, so holders keep offsets, never addresses.

#include <cstddef>

class MemoryBlock
{
public:
    explicit MemoryBlock(size_t initialCapacity);
    ~MemoryBlock();
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;

    // The address of n new bytes at the old used size.
    void* Reserve(size_t n);
    void Clear() { m_Used = 0; }
    // Drops everything reserved after an earlier used size.
    void RestoreUsed(size_t used) { m_Used = used; }

    size_t GetUsed() const { return m_Used; }
    size_t GetCapacity() const { return m_Capacity; }
    char* GetData() { return m_Data; }
    const char* GetData() const { return m_Data; }
    template<class T> T* At(size_t offset) { return reinterpret_cast<T*>(m_Data + offset); }
    template<class T> const T* At(size_t offset) const { return reinterpret_cast<const T*>(m_Data + offset); }

private:
    char* m_Data = nullptr;
    size_t m_Capacity = 0;
    size_t m_Used = 0;
};
