#include "Runtime/Threads/Mutex.h"

#include <gtest/gtest.h>

#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"

namespace
{
struct HolderState
{
    Mutex* mutex = nullptr;
    Semaphore locked;
    Semaphore release;
    bool tryLockSucceeded = false;
};

// Takes the mutex, tells the test, and holds it until released.
void* HoldMutex(void* userData)
{
    HolderState* state = static_cast<HolderState*>(userData);
    state->mutex->Lock();
    state->locked.Signal();
    state->release.WaitForSignal();
    state->mutex->Unlock();
    return nullptr;
}

void* TryLockFromOtherThread(void* userData)
{
    HolderState* state = static_cast<HolderState*>(userData);
    state->tryLockSucceeded = state->mutex->TryLock();
    if (state->tryLockSucceeded)
        state->mutex->Unlock();
    return nullptr;
}

TEST(Mutex, OwnerMayLockAgainAndMustUnlockAsOften)
{
    Mutex mutex;
    HolderState state;
    state.mutex = &mutex;

    mutex.Lock();
    mutex.Lock();
    mutex.Unlock();
    Thread other;
    ASSERT_TRUE(other.Run(TryLockFromOtherThread, &state));
    other.WaitForExit(false);
    EXPECT_FALSE(state.tryLockSucceeded) << "one of two locks is still held";

    mutex.Unlock();
    ASSERT_TRUE(other.Run(TryLockFromOtherThread, &state));
    other.WaitForExit(false);
    EXPECT_TRUE(state.tryLockSucceeded);
}

TEST(Mutex, IsLockedOnlyWhenAnotherThreadHoldsIt)
{
    Mutex mutex;
    EXPECT_FALSE(mutex.IsLocked());

    mutex.Lock();
    EXPECT_FALSE(mutex.IsLocked());
    mutex.Unlock();

    HolderState state;
    state.mutex = &mutex;
    Thread holder;
    ASSERT_TRUE(holder.Run(HoldMutex, &state));
    state.locked.WaitForSignal();
    EXPECT_TRUE(mutex.IsLocked());
    EXPECT_FALSE(mutex.TryLock());
    state.release.Signal();
    holder.WaitForExit(false);

    EXPECT_TRUE(mutex.TryLock());
    mutex.Unlock();
}

struct CounterState
{
    Mutex mutex;
    int counter = 0;
};

void* IncrementUnderLock(void* userData)
{
    CounterState* state = static_cast<CounterState*>(userData);
    for (int i = 0; i < 20000; ++i)
    {
        Mutex::AutoLock lock(state->mutex);
        state->counter = state->counter + 1;
    }
    return nullptr;
}

TEST(Mutex, SerialisesUpdatesFromSeveralThreads)
{
    CounterState state;
    Thread threads[4];
    for (Thread& thread : threads)
        ASSERT_TRUE(thread.Run(IncrementUnderLock, &state));
    for (Thread& thread : threads)
        thread.WaitForExit(false);
    EXPECT_EQ(4 * 20000, state.counter);
}
}
