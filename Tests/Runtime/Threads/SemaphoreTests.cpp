#include "Runtime/Threads/Semaphore.h"

#include <gtest/gtest.h>

#include <atomic>

#include "Runtime/Threads/Thread.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
TEST(Semaphore, SignalsBeforeTheWaitAreCounted)
{
    LogRecorder reports;
    {
        Semaphore semaphore;
        for (int i = 0; i < 3; ++i)
            semaphore.Signal();
        // Each wait takes one count; a non-counting semaphore would block on the second.
        for (int i = 0; i < 3; ++i)
            semaphore.WaitForSignal();
    }
    EXPECT_TRUE(reports.Messages().empty());
}

TEST(Semaphore, TryWaitTakesACountOnlyWhenThereIsOne)
{
    LogRecorder reports;
    {
        Semaphore semaphore;
        EXPECT_FALSE(semaphore.TryWaitForSignal());
        semaphore.Signal();
        semaphore.Signal();
        EXPECT_TRUE(semaphore.TryWaitForSignal());
        EXPECT_TRUE(semaphore.TryWaitForSignal());
        EXPECT_FALSE(semaphore.TryWaitForSignal());
    }
    EXPECT_TRUE(reports.Messages().empty()) << "an empty count is no failure";
}

struct Handshake
{
    Semaphore go;
    Semaphore done;
    std::atomic<int> passed{0};
};

void* PassOnce(void* userData)
{
    Handshake* handshake = static_cast<Handshake*>(userData);
    handshake->go.WaitForSignal();
    ++handshake->passed;
    handshake->done.Signal();
    return nullptr;
}

TEST(Semaphore, EachSignalReleasesOneWaiter)
{
    Handshake handshake;
    Thread waiters[3];
    for (Thread& waiter : waiters)
        ASSERT_TRUE(waiter.Run(PassOnce, &handshake));

    handshake.go.Signal();
    handshake.done.WaitForSignal();
    EXPECT_EQ(1, handshake.passed.load());

    handshake.go.Signal();
    handshake.go.Signal();
    handshake.done.WaitForSignal();
    handshake.done.WaitForSignal();
    EXPECT_EQ(3, handshake.passed.load());
    for (Thread& waiter : waiters)
        waiter.WaitForExit(false);
}
}
