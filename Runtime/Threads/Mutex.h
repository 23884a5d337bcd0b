#pragma once

#include <pthread.h>

// A recursive platform mutex: the owning thread may lock it again and must
// unlock it as often as it locked it. It allocates nothing, so it can be
// embedded in objects the memory manager builds before the heap is usable.
class Mutex
{
public:
    Mutex();
    ~Mutex();

    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    // True when the lock was taken (it must then be unlocked).
    bool TryLock();
    // True when another thread holds the mutex; false when it is free or held
    // by the calling thread itself.
    bool IsLocked();

    // Holds the mutex for the life of a scope.
    class AutoLock
    {
    public:
        explicit AutoLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
        ~AutoLock() { m_Mutex.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        Mutex& m_Mutex;
    };

private:
    pthread_mutex_t m_Mutex;
};
