#pragma once

#include <semaphore.h>

// A counting semaphore on the platform's kernel semaphores, starting at 0.
// Failed platform calls are reported as errors and not retried.
class Semaphore
{
public:
    Semaphore();
    ~Semaphore();

    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Wakes one waiter, or raises the count when nobody waits.
    void Signal();
    // Blocks until the count is positive, then lowers it.
    void WaitForSignal();
    // Lowers the count and returns true when it is positive; never blocks.
    bool TryWaitForSignal();

private:
    sem_t m_Semaphore;
};
