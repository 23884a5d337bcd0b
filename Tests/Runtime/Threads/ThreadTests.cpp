#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Utilities/SanitizerBuild.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
struct PriorityCase
{
    int priority;
    int normal;
    int min;
    int max;
    int expected;
};

class ThreadSchedulingPriority : public testing::TestWithParam<PriorityCase>
{
};

TEST_P(ThreadSchedulingPriority, MapsAbstractPriorityOntoPolicyRange)
{
    const PriorityCase& c = GetParam();
    EXPECT_EQ(c.expected, Thread::SchedulingPriority(c.priority, c.normal, c.min, c.max));
}

INSTANTIATE_TEST_SUITE_P(Table, ThreadSchedulingPriority,
                         testing::Values(PriorityCase{0, 10, 2, 40, 2},
                                         // Half-way between min and the creation priority.
                                         PriorityCase{1, 10, 2, 40, 6},
                                         PriorityCase{1, 11, 2, 40, 6},
                                         // The halving truncates toward zero, not down.
                                         PriorityCase{1, -3, 0, 10, -1},
                                         PriorityCase{2, 10, 2, 40, 10},
                                         // 3 is the minimum, not a step above normal.
                                         PriorityCase{3, 10, 2, 40, 2},
                                         PriorityCase{4, 10, 2, 40, 40},
                                         PriorityCase{7, 10, 2, 40, 2},
                                         PriorityCase{-1, 10, 2, 40, 2}));

struct SleepCase
{
    double seconds;
    long wholeSeconds;
    long nanoseconds;
};

class ThreadSleepInterval : public testing::TestWithParam<SleepCase>
{
};

TEST_P(ThreadSleepInterval, SplitsIntoSecondsAndWholeMicroseconds)
{
    const SleepCase& c = GetParam();
    const timespec interval = Thread::SleepInterval(c.seconds);
    EXPECT_EQ(c.wholeSeconds, static_cast<long>(interval.tv_sec));
    EXPECT_EQ(c.nanoseconds, interval.tv_nsec);
}

INSTANTIATE_TEST_SUITE_P(Table, ThreadSleepInterval,
                         testing::Values(SleepCase{0.25, 0, 250000000}, SleepCase{1.5, 1, 500000000},
                                         SleepCase{3.0, 3, 0},
                                         // Below a microsecond the fraction is dropped.
                                         SleepCase{2.0000004, 2, 0}, SleepCase{0.0000019, 0, 1000},
                                         // Negative values go down to the next lower whole second.
                                         SleepCase{-0.25, -1, 0}, SleepCase{-1.5, -2, 0}));

struct Probe
{
    Thread* thread = nullptr;
    Thread::ThreadHandle callerHandle{};
    std::atomic<bool> ranOnOtherThread{false};
    std::atomic<int> loops{0};
    size_t stackSize = 0;
    size_t tempReservedBytes = 0;
    bool tempServedByDefault = true;
    Semaphore release;
};

void* ReturnUserData(void* userData)
{
    Probe* probe = static_cast<Probe*>(userData);
    probe->ranOnOtherThread = !Thread::IsCurrentThread(probe->callerHandle);
    return userData;
}

void* LoopUntilQuit(void* userData)
{
    Probe* probe = static_cast<Probe*>(userData);
    while (!probe->thread->IsQuitSignaled())
    {
        ++probe->loops;
        Thread::Sleep(0.001);
    }
    return nullptr;
}

void* WaitForRelease(void* userData)
{
    Probe* probe = static_cast<Probe*>(userData);
    probe->release.WaitForSignal();
    return nullptr;
}

void* ReadStackSize(void* userData)
{
    Probe* probe = static_cast<Probe*>(userData);
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0)
    {
        pthread_attr_getstacksize(&attributes, &probe->stackSize);
        pthread_attr_destroy(&attributes);
    }
    return nullptr;
}

void* InspectTempAllocator(void* userData)
{
    Probe* probe = static_cast<Probe*>(userData);
    MemoryManager& manager = GetMemoryManager();
    BaseAllocator* temp = manager.GetAllocatorForLabel(kMemDefaultTemp);
    probe->tempServedByDefault = temp == manager.GetAllocatorForLabel(kMemDefault);
    probe->tempReservedBytes = temp->GetReservedBytes();
    return nullptr;
}

TEST(Thread, ConstructedIdleWithNormalPriorityAndNoName)
{
    Thread thread;
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());
    EXPECT_EQ(Thread::kNormalPriority, thread.GetPriority());
    EXPECT_EQ(nullptr, thread.GetName());
}

TEST(Thread, RunsEntryOnItsOwnThreadAndJoinsWithoutReports)
{
    LogRecorder reports;
    Probe probe;
    probe.callerHandle = Thread::CurrentThreadHandle();
    Thread thread;
    ASSERT_TRUE(thread.Run(ReturnUserData, &probe, 0, 3));
    EXPECT_EQ(3, thread.GetProcessor());
    thread.WaitForExit(false);

    EXPECT_TRUE(probe.ranOnOtherThread);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(reports.Messages().empty());
}

TEST(Thread, WaitForExitWithQuitEndsAPollingLoopAndASecondCallDoesNothing)
{
    LogRecorder reports;
    Probe probe;
    Thread thread;
    probe.thread = &thread;
    ASSERT_TRUE(thread.Run(LoopUntilQuit, &probe));
    EXPECT_TRUE(thread.IsRunning());

    thread.WaitForExit(true);
    EXPECT_TRUE(thread.IsQuitSignaled());
    EXPECT_FALSE(thread.IsRunning());
    thread.WaitForExit(true);
    EXPECT_TRUE(reports.Messages().empty());
}

TEST(Thread, RunClearsAnEarlierQuitRequest)
{
    Probe probe;
    Thread thread;
    probe.thread = &thread;
    // The loop ends only when asked to, so the request is still set after the join.
    ASSERT_TRUE(thread.Run(LoopUntilQuit, &probe));
    thread.WaitForExit(true);
    ASSERT_TRUE(thread.IsQuitSignaled());

    ASSERT_TRUE(thread.Run(WaitForRelease, &probe));
    EXPECT_FALSE(thread.IsQuitSignaled());
    probe.release.Signal();
    thread.WaitForExit(true);
}

TEST(Thread, GivesTheThreadExactlyTheRequestedStackSize)
{
#if defined(ZORVO_THREAD_SANITIZER) || defined(ZORVO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "sanitizers enlarge thread stacks";
#endif
    Probe probe;
    Thread thread;
    ASSERT_TRUE(thread.Run(ReadStackSize, &probe, 512 * 1024));
    thread.WaitForExit(false);
    EXPECT_EQ(512u * 1024u, probe.stackSize);
}

TEST(Thread, AStackSizeThePlatformRefusesIsReportedAndTheDefaultUsed)
{
    LogRecorder reports;
    Probe probe;
    probe.callerHandle = Thread::CurrentThreadHandle();
    Thread thread;
    ASSERT_TRUE(thread.Run(ReturnUserData, &probe, 1024));
    thread.WaitForExit(false);
    EXPECT_TRUE(probe.ranOnOtherThread);
    const std::vector<std::string> messages = reports.Messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(0u, messages[0].find("Invalid thread stack size 1024"));
}

TEST(Thread, EngineThreadsOwnATemporaryAllocatorOf128KB)
{
    Probe engineProbe;
    Thread thread;
    ASSERT_TRUE(thread.Run(InspectTempAllocator, &engineProbe));
    thread.WaitForExit(false);
    EXPECT_FALSE(engineProbe.tempServedByDefault);
    EXPECT_EQ(128u * 1024u, engineProbe.tempReservedBytes);

    // A bare platform thread has none: its temporary memory falls back.
    Probe bareProbe;
    pthread_t bare;
    ASSERT_EQ(0, pthread_create(&bare, nullptr, InspectTempAllocator, &bareProbe));
    pthread_join(bare, nullptr);
    EXPECT_TRUE(bareProbe.tempServedByDefault);
}

TEST(Thread, DestroyingAFinishedButUnjoinedThreadReports)
{
    LogRecorder reports;
    Probe probe;
    Thread::ThreadHandle handle{};
    {
        Thread thread;
        ASSERT_TRUE(thread.Run(ReturnUserData, &probe));
        while (thread.IsRunning())
            Thread::Sleep(0.001);
        handle = thread.GetHandle();
    }
    EXPECT_GE(reports.Count("***Thread was not cleaned up!***"), 1u);
    pthread_join(handle, nullptr);
}

TEST(Thread, FailedCreationIsReportedAndLeavesTheThreadNotRunning)
{
    // Cap the address space so that a 1 GiB stack cannot be mapped.
    rlimit original{};
    ASSERT_EQ(0, getrlimit(RLIMIT_AS, &original));
    rlimit capped = original;
    {
        FILE* statm = fopen("/proc/self/statm", "r");
        ASSERT_NE(nullptr, statm);
        unsigned long pages = 0;
        ASSERT_EQ(1, fscanf(statm, "%lu", &pages));
        fclose(statm);
        capped.rlim_cur = pages * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) + 256ul * 1024 * 1024;
    }
    ASSERT_EQ(0, setrlimit(RLIMIT_AS, &capped));

    LogRecorder reports;
    Probe probe;
    Thread thread;
    const bool started = thread.Run(ReturnUserData, &probe, 1024u * 1024u * 1024u);
    ASSERT_EQ(0, setrlimit(RLIMIT_AS, &original));

    EXPECT_FALSE(started);
    EXPECT_FALSE(thread.IsRunning());
    thread.WaitForExit(true);
    const std::vector<std::string> messages = reports.Messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_NE(std::string::npos, messages[0].find("Failed to create thread"));
}

TEST(Thread, PrioritySetBeforeRunIsKeptAndAppliedWithoutReports)
{
    // New threads inherit the creator's scheduling: that is their creation priority.
    int creatorPolicy = 0;
    sched_param creator{};
    ASSERT_EQ(0, pthread_getschedparam(pthread_self(), &creatorPolicy, &creator));
    const int minPriority = sched_get_priority_min(creatorPolicy);
    const int maxPriority = sched_get_priority_max(creatorPolicy);

    LogRecorder reports;
    Probe probe;
    Thread thread;
    thread.SetPriority(Thread::kBelowNormalPriority);
    ASSERT_TRUE(thread.Run(WaitForRelease, &probe));

    for (int priority : {Thread::kBelowNormalPriority, Thread::kHighestPriority, Thread::kLowPriority,
                         Thread::kNormalPriority})
    {
        if (priority != Thread::kBelowNormalPriority)
            thread.SetPriority(priority);
        EXPECT_EQ(priority, thread.GetPriority());
        int policy = 0;
        sched_param parameters{};
        ASSERT_EQ(0, pthread_getschedparam(thread.GetHandle(), &policy, &parameters));
        EXPECT_EQ(creatorPolicy, policy);
        EXPECT_EQ(Thread::SchedulingPriority(priority, creator.sched_priority, minPriority, maxPriority),
                  parameters.sched_priority);
    }
    probe.release.Signal();
    thread.WaitForExit(false);
    EXPECT_TRUE(reports.Messages().empty());
}

TEST(Thread, IsCurrentThreadComparesWithTheCallingThread)
{
    const Thread::ThreadHandle self = Thread::CurrentThreadHandle();
    EXPECT_TRUE(Thread::IsCurrentThread(self));

    Probe probe;
    probe.callerHandle = self;
    Thread thread;
    ASSERT_TRUE(thread.Run(ReturnUserData, &probe));
    thread.WaitForExit(false);
    EXPECT_TRUE(probe.ranOnOtherThread);
    EXPECT_FALSE(Thread::IsCurrentThread(thread.GetHandle()));
}
}
