#include "ZEDI/Base/KitThread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs until asked to stop and counts its rounds.
class PollingWorker : public KitThread {
public:
    void Run() override
    {
        sawStopClearAtStart = !IsStopRequested();
        started.store(true);
        while (!IsStopRequested()) {
            rounds.fetch_add(1);
        }
    }
    std::atomic<bool> started{false};
    std::atomic<int> rounds{0};
    bool sawStopClearAtStart = false;
};

class OneShotWorker : public KitThread {
public:
    void Run() override { ran = true; }
    bool ran = false;
};

TEST(KitThreadTest, RunsUntilStopIsRequestedAndJoined)
{
    PollingWorker worker;
    EXPECT_FALSE(worker.IsRunning());
    ASSERT_EQ(worker.Start(), 1);
    while (!worker.started.load()) {
    }
    EXPECT_TRUE(worker.IsRunning());
    worker.RequestStop();
    EXPECT_TRUE(worker.IsStopRequested());
    EXPECT_EQ(worker.Join(), 0);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(worker.sawStopClearAtStart);
}

TEST(KitThreadTest, RunningFlagClearsWhenRunReturns)
{
    OneShotWorker worker;
    ASSERT_EQ(worker.Start(), 1);
    EXPECT_EQ(worker.Join(), 0);
    EXPECT_TRUE(worker.ran);
    EXPECT_FALSE(worker.IsRunning());
}

TEST(KitThreadTest, RestartClearsAnEarlierStopRequest)
{
    PollingWorker worker;
    worker.RequestStop();
    ASSERT_EQ(worker.Start(), 1);
    while (!worker.started.load()) {
    }
    worker.RequestStop();
    worker.Join();
    EXPECT_TRUE(worker.sawStopClearAtStart);
}

TEST(KitThreadTest, JoinWithoutStartFails)
{
    OneShotWorker worker;
    EXPECT_EQ(worker.Join(), -1);
}

}  // namespace
