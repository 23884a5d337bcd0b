#include "Runtime/Threads/JobScheduler.h"

#include <chrono>
#include <cstdint>
#include <new>
#include <thread>

#include "Runtime/Threads/AtomicOps.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/LogAssert.h"

struct JobScheduler::Job
{
    Job() : node(this) {}

    ListNode<Job> node;
    JobFunction function = nullptr;
    void* userData = nullptr;
    void** result = nullptr;
    int tag = 0;
    JobGroup* group = nullptr;
    int sequenceNumber = 0;
};

struct JobScheduler::JobGroup
{
    bool free = true;
    short priority = 0;
    List<Job> pending;
    List<Job> active;
    // Signalled once for every finished job of the group.
    Semaphore done;
};

namespace
{
const int kDefaultGroupCount = 4;
const char* const kWorkerName = "ZorvoWorker";
// A thread that waits for the end of its group's jobs keeps looking this
// long before it sleeps: the last jobs of a batch end soon, and a sleeping
// thread takes longer to wake than many of them run. Idle workers sleep at
// once: in JobSchedulerBenchmarks their polling took 8-19% off a batch's
// wall time (a fraction of a millisecond in a frame paced to 16) for 5-20%
// more processor time, spent on wake-ups that find nothing (a waiter runs
// its own jobs and leaves their signals behind).
constexpr std::chrono::microseconds kWaiterPollTime(200);

JobScheduler* s_JobScheduler = nullptr;

// Sequence numbers wrap around; the sign of the difference keeps the order.
bool IsSubmittedEarlier(int sequence, int otherSequence)
{
    return static_cast<int32_t>(static_cast<uint32_t>(sequence) - static_cast<uint32_t>(otherSequence)) < 0;
}

void WaitForSignalPollingFirst(Semaphore& semaphore, std::chrono::microseconds pollTime)
{
    const auto until = std::chrono::steady_clock::now() + pollTime;
    while (std::chrono::steady_clock::now() < until)
    {
        if (semaphore.TryWaitForSignal())
            return;
        std::this_thread::yield();
    }
    semaphore.WaitForSignal();
}

// The result is published behind a full barrier for the waiting thread.
void RunJobFunction(JobScheduler::JobFunction function, void* userData, void** result)
{
    void* value = function(userData);
    if (result != nullptr)
    {
        FullMemoryBarrier();
        *result = value;
    }
}
}

JobScheduler::JobScheduler(int workerCount, int groupCount, int firstProcessor, int workerPollMicroseconds)
    : m_Groups(new JobGroup[groupCount])
    , m_GroupCount(groupCount)
    , m_WorkerCount(workerCount > 0 ? workerCount : 0)
    , m_Workers(nullptr)
    , m_NextSequenceNumber(0)
    , m_Quit(false)
    , m_WorkerPollTime(workerPollMicroseconds > 0 ? workerPollMicroseconds : 0)
{
    if (m_WorkerCount == 0)
        return;
    m_Workers = new Thread[m_WorkerCount];
    for (int i = 0; i < m_WorkerCount; ++i)
    {
        m_Workers[i].SetName(kWorkerName);
        m_Workers[i].Run(WorkLoop, this, 0, firstProcessor < 0 ? -1 : firstProcessor + i);
    }
}

JobScheduler::~JobScheduler()
{
    Shutdown();
}

int JobScheduler::CreateJobGroup(short priority)
{
    Mutex::AutoLock lock(m_JobMutex);
    for (int i = 0; i < m_GroupCount; ++i)
    {
        JobGroup& group = m_Groups[i];
        if (!group.free)
            continue;
        group.priority = priority;
        group.free = false;
        return i;
    }
    ErrorString("JobScheduler: too many job groups");
    return -1;
}

bool JobScheduler::SubmitJob(int groupID, JobFunction function, void* userData, void** result, int tag)
{
    if (m_WorkerCount == 0)
    {
        RunJobFunction(function, userData, result);
        return true;
    }
    if (static_cast<unsigned>(groupID) >= static_cast<unsigned>(m_GroupCount))
    {
        ErrorString("Invalid job group ID");
        return false;
    }

    {
        Mutex::AutoLock lock(m_JobMutex);
        // Finished jobs are kept for reuse, so a steady frame allocates none.
        Job* job = m_FreeJobs.empty() ? new (std::nothrow) Job : m_FreeJobs.front().GetData();
        if (job == nullptr)
            return false;
        job->function = function;
        job->userData = userData;
        job->result = result;
        job->tag = tag;
        job->group = &m_Groups[groupID];
        job->sequenceNumber = m_NextSequenceNumber;
        m_NextSequenceNumber = static_cast<int>(static_cast<uint32_t>(m_NextSequenceNumber) + 1u);
        job->group->pending.push_back(job->node);
    }
    m_JobSemaphore.Signal();
    return true;
}

JobScheduler::Job* JobScheduler::FetchNextJob()
{
    Mutex::AutoLock lock(m_JobMutex);
    Job* best = nullptr;
    for (int i = 0; i < m_GroupCount; ++i)
    {
        JobGroup& group = m_Groups[i];
        if (group.pending.empty())
            continue;
        Job* candidate = group.pending.front().GetData();
        if (best == nullptr || group.priority > best->group->priority ||
            (group.priority == best->group->priority &&
             IsSubmittedEarlier(candidate->sequenceNumber, best->sequenceNumber)))
            best = candidate;
    }
    if (best != nullptr)
        best->group->active.push_back(best->node);
    return best;
}

void JobScheduler::ExecuteJob(Job* job)
{
    RunJobFunction(job->function, job->userData, job->result);
    Mutex::AutoLock lock(m_JobMutex);
    m_FreeJobs.push_back(job->node);
    job->group->done.Signal();
}

void* JobScheduler::WorkLoop(void* argument)
{
    JobScheduler* scheduler = static_cast<JobScheduler*>(argument);
    while (!scheduler->m_Quit.load())
    {
        if (Job* job = scheduler->FetchNextJob())
            scheduler->ExecuteJob(job);
        WaitForSignalPollingFirst(scheduler->m_JobSemaphore, scheduler->m_WorkerPollTime);
    }
    return nullptr;
}

void JobScheduler::WaitForJobGroup(int groupID)
{
    if (static_cast<unsigned>(groupID) >= static_cast<unsigned>(m_GroupCount))
    {
        ErrorString("Invalid job group ID");
        return;
    }

    JobGroup& group = m_Groups[groupID];
    m_JobMutex.Lock();
    if (m_WorkerCount > 0)
    {
        // Help with the group's own jobs rather than sleep.
        while (!group.pending.empty())
        {
            Job* job = group.pending.front().GetData();
            group.active.push_back(job->node);
            m_JobMutex.Unlock();
            ExecuteJob(job);
            m_JobMutex.Lock();
        }
        // Jobs that workers are still running; surplus signals only cause
        // another look at the list.
        while (!group.active.empty())
        {
            m_JobMutex.Unlock();
            WaitForSignalPollingFirst(group.done, kWaiterPollTime);
            m_JobMutex.Lock();
        }
        // Every job of the group has signalled; the surplus from jobs run
        // here is dropped so the count cannot grow batch after batch.
        while (group.done.TryWaitForSignal())
        {
        }
    }
    group.free = true;
    m_JobMutex.Unlock();
}

void JobScheduler::Shutdown()
{
    if (m_WorkerCount > 0)
    {
        m_Quit.store(true);
        for (int i = 0; i < m_WorkerCount; ++i)
            m_JobSemaphore.Signal();
        for (int i = 0; i < m_WorkerCount; ++i)
            m_Workers[i].WaitForExit(true);
        delete[] m_Workers;
        m_Workers = nullptr;
        m_WorkerCount = 0;
    }
    // Jobs still queued are dropped without running.
    for (int i = 0; i < m_GroupCount; ++i)
    {
        List<Job>& pending = m_Groups[i].pending;
        while (!pending.empty())
            delete pending.front().GetData();
        m_Groups[i].active.clear();
    }
    while (!m_FreeJobs.empty())
        delete m_FreeJobs.front().GetData();
    delete[] m_Groups;
    m_Groups = nullptr;
    m_GroupCount = 0;
}

void CreateJobScheduler()
{
    s_JobScheduler = new JobScheduler(GetProcessorCount() - 1, kDefaultGroupCount, -1);
}

JobScheduler* GetJobScheduler()
{
    return s_JobScheduler;
}

void DestroyJobScheduler()
{
    if (s_JobScheduler != nullptr)
        s_JobScheduler->Shutdown();
    delete s_JobScheduler;
    s_JobScheduler = nullptr;
}
