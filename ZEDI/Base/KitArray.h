#pragma once
// The library's growable array of trivially copyable elements: storage from
// KitMalloc, growth by 16 elements, removal keeps the order, never shrinks.

#include "ZEDI/Base/KitMemory.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

template <typename T>
class KitArray {
    static_assert(std::is_trivially_copyable_v<T>, "KitArray moves its elements with memcpy");

public:
    static constexpr uint32_t kGrowth = 16;

    KitArray() = default;
    KitArray(const KitArray&) = delete;
    KitArray& operator=(const KitArray&) = delete;
    KitArray(KitArray&& other) noexcept { Swap(other); }
    KitArray& operator=(KitArray&& other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~KitArray() { ReleaseStorage(); }

    uint32_t Count() const { return count_; }
    uint32_t Capacity() const { return capacity_; }
    T& operator[](uint32_t index) { return elements_[index]; }
    const T& operator[](uint32_t index) const { return elements_[index]; }
    T* begin() { return elements_; }
    T* end() { return elements_ + count_; }
    const T* begin() const { return elements_; }
    const T* end() const { return elements_ + count_; }

    // False when the array cannot grow (capacity limit or allocation failure).
    bool Append(const T& element)
    {
        if (count_ == capacity_ && !Grow()) {
            return false;
        }
        elements_[count_++] = element;
        return true;
    }

    // Shifts the elements from index on; false when the array cannot grow.
    bool InsertAt(uint32_t index, const T& element)
    {
        if (index > count_ || !Append(element)) {
            return false;
        }
        std::memmove(elements_ + index + 1, elements_ + index, (count_ - 1 - index) * sizeof(T));
        elements_[index] = element;
        return true;
    }

    // In an array sorted by keyOf(element): the first position whose key is
    // not below key (binary search).
    template <typename Key, typename KeyOf>
    uint32_t LowerBound(const Key& key, KeyOf keyOf) const
    {
        uint32_t low = 0;
        uint32_t high = count_;
        while (low < high) {
            const uint32_t middle = low + (high - low) / 2;
            if (keyOf(elements_[middle]) < key) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    }

    void RemoveAt(uint32_t index)
    {
        if (index >= count_) {
            return;
        }
        std::memmove(elements_ + index, elements_ + index + 1, (count_ - index - 1) * sizeof(T));
        --count_;
    }

    // Removes the first element equal to value; false when there is none.
    bool Remove(const T& value)
    {
        for (uint32_t i = 0; i < count_; ++i) {
            if (elements_[i] == value) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }

    void Clear() { count_ = 0; }

    // Grows the storage to exactly capacity elements; never shrinks it.
    // False when the allocation fails.
    bool Reserve(uint32_t capacity)
    {
        if (capacity == count_ || capacity <= capacity_) {
            return true;
        }
        auto* grown = static_cast<T*>(KitMalloc(size_t(capacity) * sizeof(T)));
        if (grown == nullptr) {
            return false;
        }
        if (count_ != 0) {
            std::memcpy(grown, elements_, count_ * sizeof(T));
        }
        ReleaseStorage();
        elements_ = grown;
        capacity_ = capacity;
        return true;
    }

    // New elements are value-initialised (zero for numbers and pointers).
    bool SetCount(uint32_t count)
    {
        if (count > capacity_ && !Reserve(count)) {
            return false;
        }
        for (uint32_t i = count_; i < count; ++i) {
            elements_[i] = T{};
        }
        count_ = count;
        return true;
    }

    // Exchanges blocks, counts and capacities: no element is copied.
    void Swap(KitArray& other)
    {
        std::swap(elements_, other.elements_);
        std::swap(count_, other.count_);
        std::swap(capacity_, other.capacity_);
    }

    // Gives the element block back: the array is empty, with no capacity.
    void FreeStorage()
    {
        ReleaseStorage();
        elements_ = nullptr;
        count_ = 0;
        capacity_ = 0;
    }

private:
    // Only blocks actually taken are given back, so the allocation count stays balanced.
    void ReleaseStorage()
    {
        if (elements_ != nullptr) {
            KitFree(elements_);
        }
    }

    bool Grow()
    {
        if (capacity_ >= UINT32_MAX - kGrowth) {
            return false;
        }
        return Reserve(capacity_ + kGrowth);
    }

    T* elements_ = nullptr;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
};
