#pragma once

#include <atomic>

// Atomic read-modify-write on plain 32-bit integers, every one a full
// memory barrier (sequentially consistent). The integers stay plain ints so
// records that hold them keep their layout.

// Adds the amount and returns the new value.
inline int AtomicAdd(int* value, int amount)
{
    return std::atomic_ref<int>(*value).fetch_add(amount, std::memory_order_seq_cst) + amount;
}

inline int AtomicIncrement(int* value)
{
    return AtomicAdd(value, 1);
}

inline int AtomicDecrement(int* value)
{
    return AtomicAdd(value, -1);
}

inline int AtomicLoad(int* value)
{
    return std::atomic_ref<int>(*value).load(std::memory_order_seq_cst);
}

// Orders every earlier memory access before every later one, on all threads.
inline void FullMemoryBarrier()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
}
