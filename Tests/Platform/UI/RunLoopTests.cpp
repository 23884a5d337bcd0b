#include "Platform/UI/RunLoop.h"

#include <atomic>
#include <chrono>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// Long enough never to be reached by a working loop; a broken one fails instead of hanging.
constexpr double kGuardSeconds = 10.0;
} // namespace

// A loaded machine may pause the test between two calls, which moves the
// later timers' due times: each is known to lie between the clock before and
// after its call plus its delay, and no timer may fire after one that was
// surely due later.
TEST(RunLoop, OneShotTimersFireInOrderOfTheirDueTimes)
{
    struct Scheduled
    {
        RunLoop::Clock::time_point earliest;
        RunLoop::Clock::time_point latest;
    };
    const double delays[] = {0.03, 0.01, 0.0, 0.02};
    RunLoop loop;
    std::vector<Scheduled> scheduled;
    std::vector<size_t> fired;
    for (size_t i = 0; i < std::size(delays); ++i)
    {
        const auto delay = std::chrono::duration_cast<RunLoop::Clock::duration>(std::chrono::duration<double>(delays[i]));
        const RunLoop::Clock::time_point before = RunLoop::Clock::now();
        loop.PerformAfterDelay(delays[i], [&, i] {
            fired.push_back(i);
            if (fired.size() == std::size(delays))
                loop.Stop();
        });
        scheduled.push_back({before + delay, RunLoop::Clock::now() + delay});
    }
    ASSERT_TRUE(loop.RunFor(kGuardSeconds));
    ASSERT_EQ(fired.size(), std::size(delays));
    for (size_t k = 1; k < fired.size(); ++k)
        EXPECT_LE(scheduled[fired[k - 1]].earliest, scheduled[fired[k]].latest)
            << "timer " << fired[k - 1] << " fired before timer " << fired[k];
}

TEST(RunLoop, RepeatingTimerRunsUntilCancelled)
{
    RunLoop loop;
    int firings = 0;
    RunLoop::TimerId timer = 0;
    timer = loop.ScheduleRepeatingTimer(0.001, [&] {
        if (++firings == 5)
        {
            EXPECT_TRUE(loop.CancelTimer(timer));
            loop.PerformAfterDelay(0.02, [&] { loop.Stop(); });
        }
    });
    ASSERT_TRUE(loop.RunFor(kGuardSeconds));
    EXPECT_EQ(firings, 5);
    EXPECT_FALSE(loop.CancelTimer(timer));
}

TEST(RunLoop, CancelledTimerNeverFires)
{
    RunLoop loop;
    bool fired = false;
    const RunLoop::TimerId first = loop.PerformAfterDelay(0.0, [&] { fired = true; });
    RunLoop::TimerId second = 0;
    // A timer due in the same pass as the one cancelling it is skipped too.
    loop.PerformAfterDelay(0.0, [&] { loop.CancelTimer(second); });
    second = loop.PerformAfterDelay(0.0, [&] { fired = true; });
    EXPECT_TRUE(loop.CancelTimer(first));
    loop.PerformAfterDelay(0.01, [&] { loop.Stop(); });
    ASSERT_TRUE(loop.RunFor(kGuardSeconds));
    EXPECT_FALSE(fired);
}

TEST(RunLoop, I1_TimersFarInTheFutureWaitInsteadOfFiringAtOnce)
{
    RunLoop loop;
    std::vector<double> fired;
    for (double seconds : {1e9, 9.3e9, 1e10, 1e19, 1e308, std::numeric_limits<double>::infinity()})
    {
        loop.PerformAfterDelay(seconds, [&fired, seconds] { fired.push_back(seconds); });
        loop.ScheduleRepeatingTimer(seconds, [&fired, seconds] { fired.push_back(-seconds); });
    }
    EXPECT_FALSE(loop.RunFor(0.05));
    EXPECT_EQ(fired, std::vector<double>{});
    loop.PerformAfterDelay(0.02, [&] { loop.Stop(); });
    EXPECT_TRUE(loop.RunFor(1e10)) << "a far deadline waits for the stop";
}

TEST(RunLoop, RunForReturnsAtItsDeadlineWithoutStop)
{
    RunLoop loop;
    EXPECT_FALSE(loop.RunFor(0.01));
}

TEST(RunLoop, CallsFromWorkersRunOnTheLoopThreadAndWaitUntilDone)
{
    RunLoop loop;
    constexpr int kWorkers = 4;
    constexpr int kCallsPerWorker = 50;
    int calls = 0; // touched only on the loop thread
    std::atomic<int> workersDone = 0;
    std::atomic<int> wrongThread = 0;
    std::atomic<int> notDoneOnReturn = 0;
    const std::thread::id loopThread = std::this_thread::get_id();

    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker)
        workers.emplace_back([&] {
            for (int call = 0; call < kCallsPerWorker; ++call)
            {
                bool ran = false;
                const bool accepted = loop.PerformOnLoopThread([&] {
                    if (std::this_thread::get_id() != loopThread)
                        ++wrongThread;
                    ++calls;
                    ran = true;
                }, true);
                if (!accepted || !ran)
                    ++notDoneOnReturn;
            }
            if (++workersDone == kWorkers)
                loop.Stop();
        });
    const bool stopped = loop.RunFor(kGuardSeconds);
    for (std::thread& worker : workers)
        worker.join();
    ASSERT_TRUE(stopped);
    EXPECT_EQ(calls, kWorkers * kCallsPerWorker);
    EXPECT_EQ(wrongThread, 0);
    EXPECT_EQ(notDoneOnReturn, 0);
}

TEST(RunLoop, WaitingCallOnTheLoopThreadRunsAtOnce)
{
    RunLoop loop;
    bool ran = false;
    loop.PerformAfterDelay(0.0, [&] {
        EXPECT_TRUE(loop.PerformOnLoopThread([&] { ran = true; }, true));
        EXPECT_TRUE(ran);
        loop.Stop();
    });
    ASSERT_TRUE(loop.RunFor(kGuardSeconds));
    EXPECT_TRUE(ran);
}

TEST(RunLoop, FinishReleasesWaitersWithoutRunningTheirCalls)
{
    RunLoop loop;
    std::atomic<bool> ran = false;
    std::atomic<bool> accepted = true;
    std::thread waiter([&] { accepted = loop.PerformOnLoopThread([&] { ran = true; }, true); });
    loop.Finish();
    waiter.join();
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(loop.PerformOnLoopThread([&] { ran = true; }, false));
    EXPECT_EQ(loop.PerformAfterDelay(0.0, [&] { ran = true; }), 0u);
    EXPECT_TRUE(loop.RunFor(kGuardSeconds));
    EXPECT_FALSE(ran);

    loop.Reopen();
    loop.PerformAfterDelay(0.0, [&] { ran = true; loop.Stop(); });
    EXPECT_TRUE(loop.RunFor(kGuardSeconds));
    EXPECT_TRUE(ran);
}

TEST(RunLoop, CallThatFinishesTheLoopDropsTheCallsQueuedBehindIt)
{
    RunLoop loop;
    bool laterRan = false;
    loop.PerformOnLoopThread([&] { loop.Finish(); }, false);
    loop.PerformOnLoopThread([&] { laterRan = true; }, false);
    EXPECT_TRUE(loop.RunFor(kGuardSeconds));
    EXPECT_FALSE(laterRan);
}

TEST(RunLoop, WatchedDescriptorWakesTheLoop)
{
    RunLoop loop;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string received;
    loop.WatchFileDescriptor(fds[0], [&] {
        char byte = 0;
        if (::read(fds[0], &byte, 1) == 1)
            received += byte;
        if (received == "ab")
            loop.Stop();
    });
    std::thread writer([&] {
        EXPECT_EQ(::write(fds[1], "a", 1), 1);
        EXPECT_EQ(::write(fds[1], "b", 1), 1);
    });
    const bool stopped = loop.RunFor(kGuardSeconds);
    writer.join();
    loop.UnwatchFileDescriptor(fds[0]);
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(received, "ab");
}

// Each of many watched descriptors is waited on, the last as the first.
TEST(RunLoop, EveryOneOfManyWatchedDescriptorsWakesTheLoop)
{
    constexpr int kPipes = 12;
    for (int readable : {0, kPipes - 1})
    {
        RunLoop loop;
        int fds[kPipes][2];
        int woken = -1;
        for (int i = 0; i < kPipes; ++i)
        {
            ASSERT_EQ(::pipe(fds[i]), 0);
            loop.WatchFileDescriptor(fds[i][0], [&, i] {
                char byte = 0;
                EXPECT_EQ(::read(fds[i][0], &byte, 1), 1);
                woken = i;
                loop.Stop();
            });
        }
        EXPECT_EQ(::write(fds[readable][1], "x", 1), 1);
        EXPECT_TRUE(loop.RunFor(kGuardSeconds));
        EXPECT_EQ(woken, readable);
        for (auto& pipe : fds)
        {
            loop.UnwatchFileDescriptor(pipe[0]);
            ::close(pipe[0]);
            ::close(pipe[1]);
        }
    }
}

// A posted call may run the loop itself: the calls posted meanwhile run
// inside it, the rest of the outer turn's after it, each once.
TEST(RunLoop, PostedCallsRunOnceInOrderWhenOneOfThemRunsTheLoop)
{
    RunLoop loop;
    std::vector<std::string> ran;
    loop.PerformOnLoopThread(
        [&] {
            ran.push_back("outer first");
            loop.PerformOnLoopThread(
                [&] {
                    ran.push_back("inner");
                    loop.Stop();
                },
                false);
            EXPECT_TRUE(loop.RunFor(kGuardSeconds));
        },
        false);
    loop.PerformOnLoopThread(
        [&] {
            ran.push_back("outer second");
            loop.Stop();
        },
        false);
    ASSERT_TRUE(loop.RunFor(kGuardSeconds));
    loop.PerformOnLoopThread(
        [&] {
            ran.push_back("next turn");
            loop.Stop();
        },
        false);
    ASSERT_TRUE(loop.RunFor(kGuardSeconds));
    EXPECT_EQ(ran, (std::vector<std::string>{"outer first", "inner", "outer second", "next turn"}));
}
