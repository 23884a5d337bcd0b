#pragma once

#include <cstddef>
#include <string>

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Allocator/MemoryMacros.h"

// Allocator of engine containers and strings: all their storage is taken
// under the label it holds, 16-byte aligned.
template<class T>
class STLAllocator
{
public:
    using value_type = T;

    explicit STLAllocator(MemoryLabel label) : m_Label(label) {}
    template<class U>
    STLAllocator(const STLAllocator<U>& other) : m_Label(other.GetLabel())
    {
    }

    T* allocate(size_t count)
    {
        return static_cast<T*>(MallocInternal(count * sizeof(T), 16, m_Label, 0, "Runtime/Allocator/STLAllocator", __LINE__));
    }
    void deallocate(T* pointer, size_t) { FreeWithLabel(pointer, m_Label); }

    MemoryLabel GetLabel() const { return m_Label; }

    template<class U>
    bool operator==(const STLAllocator<U>& other) const
    {
        return m_Label == other.GetLabel();
    }

private:
    MemoryLabel m_Label;
};

// A byte string whose storage is taken under a memory label.
using LabelledString = std::basic_string<char, std::char_traits<char>, STLAllocator<char>>;
