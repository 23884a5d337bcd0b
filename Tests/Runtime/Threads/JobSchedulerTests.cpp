#include "Runtime/Threads/JobScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
void* DoubleValue(void* userData)
{
    return reinterpret_cast<void*>(reinterpret_cast<intptr_t>(userData) * 2);
}

// A job that holds a worker until the test lets it go.
struct Blocker
{
    Semaphore started;
    Semaphore release;
};

void* Block(void* userData)
{
    Blocker* blocker = static_cast<Blocker*>(userData);
    blocker->started.Signal();
    blocker->release.WaitForSignal();
    return nullptr;
}

// Jobs that record the order in which they ran and on which thread.
struct Recorder
{
    Mutex mutex;
    std::string order;
    std::vector<bool> onCallingThread;
    Thread::ThreadHandle caller = Thread::CurrentThreadHandle();
    Semaphore finished;
};

struct RecordedJob
{
    Recorder* recorder;
    char name;
};

void* Record(void* userData)
{
    RecordedJob* job = static_cast<RecordedJob*>(userData);
    {
        Mutex::AutoLock lock(job->recorder->mutex);
        job->recorder->order += job->name;
        job->recorder->onCallingThread.push_back(Thread::IsCurrentThread(job->recorder->caller));
    }
    job->recorder->finished.Signal();
    return nullptr;
}

TEST(JobScheduler, WithoutWorkersJobsRunAtOnceEvenForAnInvalidGroup)
{
    LogRecorder reports;
    JobScheduler scheduler(0, 4, -1);
    EXPECT_EQ(0, scheduler.GetWorkerCount());

    void* result = nullptr;
    EXPECT_TRUE(scheduler.SubmitJob(-1, DoubleValue, reinterpret_cast<void*>(21), &result, 1));
    EXPECT_EQ(42, reinterpret_cast<intptr_t>(result));
    EXPECT_TRUE(scheduler.SubmitJob(7, DoubleValue, reinterpret_cast<void*>(5), nullptr, 1));

    Recorder recorder;
    RecordedJob job{&recorder, 'a'};
    const int group = scheduler.CreateJobGroup(1);
    ASSERT_EQ(0, group);
    EXPECT_TRUE(scheduler.SubmitJob(group, Record, &job, nullptr, 1));
    EXPECT_EQ("a", recorder.order) << "ran before SubmitJob returned";
    scheduler.WaitForJobGroup(group);
    EXPECT_EQ(0, scheduler.CreateJobGroup(1)) << "the wait frees the group";
    EXPECT_TRUE(reports.Messages().empty());
}

TEST(JobScheduler, AFifthGroupIsRefusedAndItsIDRejected)
{
    JobScheduler scheduler(2, 4, -1);
    for (int expected = 0; expected < 4; ++expected)
        EXPECT_EQ(expected, scheduler.CreateJobGroup(1));

    LogRecorder reports;
    EXPECT_EQ(-1, scheduler.CreateJobGroup(1));
    EXPECT_GE(reports.Count("JobScheduler: too many job groups"), 1u);

    void* result = nullptr;
    EXPECT_FALSE(scheduler.SubmitJob(-1, DoubleValue, reinterpret_cast<void*>(1), &result, 1));
    EXPECT_FALSE(scheduler.SubmitJob(4, DoubleValue, reinterpret_cast<void*>(1), &result, 1));
    EXPECT_EQ(nullptr, result) << "a refused job is not run";
    scheduler.WaitForJobGroup(-1);
    const std::vector<std::string> messages = reports.Messages();
    ASSERT_EQ(4u, messages.size());
    for (size_t i = 1; i < messages.size(); ++i)
        EXPECT_EQ("Invalid job group ID", messages[i]);

    for (int group = 0; group < 4; ++group)
        scheduler.WaitForJobGroup(group);
}

TEST(JobScheduler, WaitReturnsAfterEveryJobRanAndHandsTheGroupOutAgain)
{
    LogRecorder reports;
    JobScheduler scheduler(3, 4, -1);
    const int jobCount = 500;
    std::vector<void*> results(jobCount, nullptr);

    for (int batch = 0; batch < 3; ++batch)
    {
        const int group = scheduler.CreateJobGroup(1);
        ASSERT_EQ(0, group);
        for (int i = 0; i < jobCount; ++i)
            ASSERT_TRUE(scheduler.SubmitJob(group, DoubleValue, reinterpret_cast<void*>(intptr_t(i + batch)),
                                            &results[i], 1));
        scheduler.WaitForJobGroup(group);
        for (int i = 0; i < jobCount; ++i)
            ASSERT_EQ(2 * (i + batch), reinterpret_cast<intptr_t>(results[i])) << "job " << i << " batch " << batch;
    }
    EXPECT_TRUE(reports.Messages().empty());
}

// One worker, held by a blocking job of the first group until ReleaseWorker.
class OneBusyWorker : public testing::Test
{
protected:
    void SetUp() override
    {
        m_BlockerGroup = m_Scheduler.CreateJobGroup(1);
        ASSERT_TRUE(m_Scheduler.SubmitJob(m_BlockerGroup, Block, &m_Blocker, nullptr, 1));
        m_Blocker.started.WaitForSignal();
    }

    void TearDown() override
    {
        ReleaseWorker();
        m_Scheduler.WaitForJobGroup(m_BlockerGroup);
    }

    void ReleaseWorker()
    {
        if (m_Released)
            return;
        m_Released = true;
        m_Blocker.release.Signal();
    }

    JobScheduler m_Scheduler{1, 4, -1};
    Blocker m_Blocker;
    int m_BlockerGroup = -1;
    bool m_Released = false;
};

TEST_F(OneBusyWorker, WorkersTakeHigherPriorityFirstThenTheEarliestSubmitted)
{
    JobScheduler& scheduler = m_Scheduler;
    // The only worker is busy, so everything below stays queued until released.
    const int low = scheduler.CreateJobGroup(1);
    const int high = scheduler.CreateJobGroup(2);
    const int otherLow = scheduler.CreateJobGroup(1);
    Recorder recorder;
    const struct
    {
        int group;
        char name;
    } submissions[] = {{low, 'a'}, {high, 'b'}, {otherLow, 'c'}, {high, 'd'}, {low, 'e'}, {otherLow, 'f'}};
    std::vector<RecordedJob> jobs;
    jobs.reserve(std::size(submissions));
    for (const auto& submission : submissions)
    {
        jobs.push_back(RecordedJob{&recorder, submission.name});
        ASSERT_TRUE(scheduler.SubmitJob(submission.group, Record, &jobs.back(), nullptr, 1));
    }

    ReleaseWorker();
    for (size_t i = 0; i < jobs.size(); ++i)
        recorder.finished.WaitForSignal();
    EXPECT_EQ("bdacef", recorder.order);
    for (int group : {low, high, otherLow})
        scheduler.WaitForJobGroup(group);
}

TEST_F(OneBusyWorker, TheWaiterRunsItsGroupsJobsWhileWorkersAreBusy)
{
    JobScheduler& scheduler = m_Scheduler;
    Recorder recorder;
    std::vector<RecordedJob> jobs{{&recorder, 'x'}, {&recorder, 'y'}, {&recorder, 'z'}};
    const int group = scheduler.CreateJobGroup(1);
    for (RecordedJob& job : jobs)
        ASSERT_TRUE(scheduler.SubmitJob(group, Record, &job, nullptr, 1));
    scheduler.WaitForJobGroup(group);

    EXPECT_EQ("xyz", recorder.order);
    EXPECT_EQ(std::vector<bool>(3, true), recorder.onCallingThread);
}

// A frame submits the same jobs every time; after the first, their records
// must come back from the jobs that finished instead of the heap.
TEST_F(OneBusyWorker, SubmittingAfterTheFirstBatchAllocatesNothing)
{
    JobScheduler& scheduler = m_Scheduler;
    constexpr int kJobs = 16;
    void* results[kJobs] = {};
    auto runBatch = [&scheduler, &results](int batch) {
        const int group = scheduler.CreateJobGroup(1);
        for (int i = 0; i < kJobs; ++i)
            ASSERT_TRUE(scheduler.SubmitJob(group, DoubleValue, reinterpret_cast<void*>(intptr_t{i + batch}), &results[i], 1));
        scheduler.WaitForJobGroup(group);
    };
    // With the worker held, every job of the first batch is queued at once,
    // so it needs as many records as any later batch can.
    runBatch(0);
    ReleaseWorker();
    scheduler.WaitForJobGroup(m_BlockerGroup);
    m_BlockerGroup = scheduler.CreateJobGroup(1);

    const uint64_t before = GetMemoryManager().GetHeapAllocationTotal();
    for (int batch = 1; batch <= 50; ++batch)
    {
        runBatch(batch);
        for (int i = 0; i < kJobs; ++i)
            ASSERT_EQ(2 * (i + batch), reinterpret_cast<intptr_t>(results[i])) << "job " << i << " batch " << batch;
    }
    EXPECT_EQ(before, GetMemoryManager().GetHeapAllocationTotal());
}

TEST(JobScheduler, ShutdownWithIdleWorkersJoinsThemWithoutReports)
{
    LogRecorder reports;
    {
        JobScheduler scheduler(3, 4, 0);
        EXPECT_EQ(3, scheduler.GetWorkerCount());
    }
    EXPECT_TRUE(reports.Messages().empty());
}

// The scheduler is shut down by its owner and then again by its destructor;
// the second time finds nothing left to stop or free.
TEST(JobScheduler, ShutdownTwiceThenDestroyReportsNothing)
{
    LogRecorder reports;
    for (int workers : {0, 2})
    {
        JobScheduler scheduler(workers, 4, -1);
        scheduler.Shutdown();
        scheduler.Shutdown();
        EXPECT_EQ(0, scheduler.GetWorkerCount()) << workers << " workers";
        EXPECT_EQ(0, scheduler.GetGroupCount()) << workers << " workers";
    }
    EXPECT_TRUE(reports.Messages().empty());
}

class ProcessScheduler : public testing::Test
{
protected:
    void TearDown() override
    {
        DestroyJobScheduler();
        SetProcessorCountOverride(0);
    }
};

TEST_F(ProcessScheduler, HasOneWorkerFewerThanProcessorsAndFourGroups)
{
    const struct
    {
        int processors;
        int workers;
    } cases[] = {{1, 0}, {2, 1}, {8, 7}};
    for (const auto& c : cases)
    {
        SetProcessorCountOverride(c.processors);
        ASSERT_EQ(c.processors, GetProcessorCount());
        CreateJobScheduler();
        ASSERT_NE(nullptr, GetJobScheduler());
        EXPECT_EQ(c.workers, GetJobScheduler()->GetWorkerCount()) << c.processors << " processors";
        EXPECT_EQ(4, GetJobScheduler()->GetGroupCount());
        DestroyJobScheduler();
        EXPECT_EQ(nullptr, GetJobScheduler());
    }
    DestroyJobScheduler();
    EXPECT_EQ(nullptr, GetJobScheduler());
}

TEST(ProcessorCount, OverrideIsRemovedByZero)
{
    SetProcessorCountOverride(5);
    EXPECT_EQ(5, GetProcessorCount());
    SetProcessorCountOverride(0);
    EXPECT_EQ(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)), GetProcessorCount());
}
}
