#pragma once

// The engine's growable array. Storage comes from the memory manager under
// the array's label; the array can also wrap storage it does not own (a
// mapped file, a caller's buffer), which it never frees and copies only when
// it must grow.

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Allocator/MemoryMacros.h"

template <class T>
class dynamic_array
{
    // Storage moves with ReallocInternal, so elements must survive a byte copy.
    static_assert(std::is_trivially_copyable_v<T>, "dynamic_array holds trivially copyable elements only");

public:
    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;
    typedef size_t size_type;

    explicit dynamic_array(MemoryLabel label = kMemDynamicArray) : m_Label(label) {}
    dynamic_array(size_t count, const T& value, MemoryLabel label = kMemDynamicArray) : m_Label(label)
    {
        resize_initialized(count, value);
    }
    dynamic_array(const dynamic_array& other) : m_Label(other.m_Label) { assign(other.begin(), other.end()); }
    dynamic_array(dynamic_array&& other) noexcept : m_Label(other.m_Label) { swap(other); }
    ~dynamic_array() { release_owned(); }

    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            swap(other);
        }
        return *this;
    }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity & ~kNotOwnedBit; }
    bool empty() const { return m_Size == 0; }
    bool owns_data() const { return (m_Capacity & kNotOwnedBit) == 0; }
    MemoryLabel get_memory_label() const { return m_Label; }
    // Only before anything is allocated: storage is always freed with the label it was taken with.
    void set_memory_label(MemoryLabel label) { if (m_Data == nullptr) m_Label = label; }

    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }
    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }
    T& front() { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& front() const { return m_Data[0]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    void reserve(size_t count)
    {
        if (capacity() >= count)
            return;
        reallocate(count);
    }

    // Grows by doubling (1 for empty storage); returns the new last element, uninitialised.
    T& push_back()
    {
        if (m_Size + 1 > capacity())
            reserve(capacity() == 0 ? 1 : 2 * capacity());
        return m_Data[m_Size++];
    }
    void push_back(const T& value)
    {
        // value may live inside this array's storage, which push_back() can move.
        T copy = value;
        push_back() = copy;
    }
    void pop_back() { --m_Size; }

    // With doubleCapacity the storage grows to max(count, 2 * capacity), else exactly to count.
    void resize_uninitialized(size_t count, bool doubleCapacity = false)
    {
        grow_for(count, doubleCapacity);
        m_Size = count;
    }
    void resize_initialized(size_t count, const T& value = T(), bool doubleCapacity = false)
    {
        const size_t oldSize = m_Size;
        resize_uninitialized(count, doubleCapacity);
        for (size_t i = oldSize; i < count; ++i)
            m_Data[i] = value;
    }

    void assign(const T* first, const T* last)
    {
        const size_t count = static_cast<size_t>(last - first);
        resize_uninitialized(count);
        if (count != 0)
            std::memmove(m_Data, first, count * sizeof(T));
    }
    // Wraps storage the array does not own; the previous owned storage is freed.
    void assign_external(T* first, T* last)
    {
        release_owned();
        m_Data = first;
        m_Size = static_cast<size_t>(last - first);
        m_Capacity = m_Size | kNotOwnedBit;
    }

    iterator insert(iterator position, const T* first, const T* last)
    {
        const size_t index = static_cast<size_t>(position - m_Data);
        const size_t count = static_cast<size_t>(last - first);
        grow_for(m_Size + count, true);
        std::memmove(m_Data + index + count, m_Data + index, (m_Size - index) * sizeof(T));
        std::memcpy(m_Data + index, first, count * sizeof(T));
        m_Size += count;
        return m_Data + index;
    }
    iterator insert(iterator position, const T& value)
    {
        T copy = value;
        return insert(position, &copy, &copy + 1);
    }
    iterator erase(iterator first, iterator last)
    {
        // An empty array has no storage, and memmove may not be given null.
        if (first == last)
            return first;
        std::memmove(first, last, static_cast<size_t>(end() - last) * sizeof(T));
        m_Size -= static_cast<size_t>(last - first);
        return first;
    }
    iterator erase(iterator position) { return erase(position, position + 1); }

    // Frees owned storage and forgets wrapped storage.
    void clear()
    {
        release_owned();
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    // Changes the storage to exactly count elements (at least the size); wrapped storage is copied out.
    void reallocate(size_t count)
    {
        if (count < m_Size)
            count = m_Size;
        if (count == 0)
        {
            clear();
            return;
        }
        if (owns_data())
        {
            m_Data = static_cast<T*>(ReallocInternal(m_Data, count * sizeof(T), kAlignment, m_Label, 0,
                                                     kSourceFile, __LINE__));
        }
        else
        {
            T* storage = static_cast<T*>(MallocInternal(count * sizeof(T), kAlignment, m_Label, 0,
                                                        kSourceFile, __LINE__));
            if (m_Size != 0)
                std::memcpy(storage, m_Data, m_Size * sizeof(T));
            m_Data = storage;
        }
        m_Capacity = count;
    }

    void swap(dynamic_array& other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Label, other.m_Label);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

private:
    static constexpr size_t kNotOwnedBit = size_t(1) << (sizeof(size_t) * 8 - 1);
    static constexpr size_t kAlignment = 16;
    static constexpr const char* kSourceFile = "Runtime/Utilities/dynamic_array";

    void grow_for(size_t count, bool doubleCapacity)
    {
        if (count <= capacity())
            return;
        if (doubleCapacity && 2 * capacity() > count)
            reallocate(2 * capacity());
        else
            reallocate(count);
    }

    void release_owned()
    {
        if (owns_data() && m_Data != nullptr)
            FreeWithLabel(m_Data, m_Label);
    }

    T* m_Data = nullptr;
    MemoryLabel m_Label;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
