#pragma once

// Scratch storage of the sampling and update steps: on the stack while
// 4 x count + 15 bytes stay below 2000, else on the heap for the one call.

#include <array>
#include <cstddef>
#include <memory>

template<class T>
class ScratchArray
{
public:
    static constexpr size_t kStackCount = (2000 - 15) / 4;

    explicit ScratchArray(size_t count)
    {
        if (4 * count + 15 >= 2000)
        {
            m_Heap = std::make_unique<T[]>(count);
            m_Data = m_Heap.get();
        }
        else
            m_Data = m_Stack.data();
    }
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;

    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }
    T* data() { return m_Data; }

private:
    std::array<T, kStackCount> m_Stack;
    std::unique_ptr<T[]> m_Heap;
    T* m_Data = nullptr;
};
