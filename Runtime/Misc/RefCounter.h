#pragma once

#include "Runtime/Threads/Mutex.h"

// A reference count guarded by its own recursive mutex, so owners on any
// thread may retain and release.
class RefCounter
{
public:
    explicit RefCounter(int initialCount) : m_Counter(initialCount) {}

    RefCounter(const RefCounter&) = delete;
    RefCounter& operator=(const RefCounter&) = delete;

    // Both return the new count.
    int Retain()
    {
        Mutex::AutoLock lock(m_Mutex);
        return ++m_Counter;
    }
    int Release()
    {
        Mutex::AutoLock lock(m_Mutex);
        return --m_Counter;
    }
    int GetCount()
    {
        Mutex::AutoLock lock(m_Mutex);
        return m_Counter;
    }

private:
    int m_Counter;
    Mutex m_Mutex;
};
