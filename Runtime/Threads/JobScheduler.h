#pragma once

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Utilities/LinkedList.h"

#include <atomic>
#include <chrono>

// Runs short jobs of the frame on worker threads. Work is submitted to a job
// group; the submitter later waits for the whole group and, while it waits,
// runs the group's remaining jobs itself. Without workers every job runs at
// once on the submitting thread.
//
// Calling order: CreateJobGroup, any number of SubmitJob calls to that group,
// then WaitForJobGroup on the same thread; the wait frees the group.
class Thread;

class JobScheduler
{
public:
    typedef void* (*JobFunction)(void* userData);

    // firstProcessor < 0 lets workers run on any processor; otherwise worker
    // i is hinted to processor firstProcessor + i. An idle worker looks for
    // jobs workerPollMicroseconds before it sleeps (0: it sleeps at once).
    JobScheduler(int workerCount, int groupCount, int firstProcessor, int workerPollMicroseconds = 0);
    ~JobScheduler();

    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // The index of a free group, or -1 (reported) when every group is in use.
    int CreateJobGroup(short priority);
    // Queues the job, or runs it at once when there are no workers. The
    // result, when a destination is given, is visible after WaitForJobGroup.
    bool SubmitJob(int groupID, JobFunction function, void* userData, void** result, int tag);
    // Returns when every job of the group has finished; frees the group.
    void WaitForJobGroup(int groupID);

    int GetWorkerCount() const { return m_WorkerCount; }
    int GetGroupCount() const { return m_GroupCount; }

    // Stops and joins the workers and drops every group and queued job;
    // afterwards the scheduler has neither. A second call does nothing.
    void Shutdown();

private:
    struct Job;
    struct JobGroup;

    Job* FetchNextJob();
    void ExecuteJob(Job* job);
    static void* WorkLoop(void* scheduler);

    JobGroup* m_Groups;
    int m_GroupCount;
    int m_WorkerCount;
    Thread* m_Workers;
    int m_NextSequenceNumber;
    std::atomic<bool> m_Quit;
    std::chrono::microseconds m_WorkerPollTime;

    // Guards every group, both job lists of each, the free jobs and the
    // sequence counter.
    Mutex m_JobMutex;
    // Finished jobs, reused by later submissions.
    List<Job> m_FreeJobs;
    // Counted once per submitted job and once per worker at shutdown.
    Semaphore m_JobSemaphore;
};

// The process's scheduler: GetProcessorCount() - 1 workers and 4 groups.
void CreateJobScheduler();
JobScheduler* GetJobScheduler();
void DestroyJobScheduler();
