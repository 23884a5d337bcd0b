// The job scheduler over frame-sized batches, as the particle systems and
// the light manager give it: a group of short jobs, submitted and waited
// for once a frame, with the frame's other work between batches.
//
// BM_SchedulerVersusTbbTaskGroup: the scheduler's workers against a oneTBB
// task group in an arena of as many threads as the scheduler's workers and
// the waiting thread, its threads kept from batch to batch as ours are. BM_IdleWorkersPollingVersusSleeping: a scheduler whose
// idle workers poll 200 us before they sleep against one whose workers
// sleep at once; wall time per batch and the processor time the whole
// process spent on it (std::clock), each as a ratio.

#include <benchmark/benchmark.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "Runtime/Threads/JobScheduler.h"

namespace
{
constexpr int kWorkers = 3;
constexpr int kJobsPerBatch = 24;
constexpr int kBatchesPerIteration = 20;

struct Job
{
    int seed = 0;
    double result = 0.0;
};

// About 10 us of arithmetic: a small particle system's update.
double Work(int seed)
{
    double value = seed;
    for (int i = 0; i < 2000; ++i)
        value = std::sqrt(value * 1.0001 + i);
    return value;
}

void* RunJob(void* data)
{
    Job* job = static_cast<Job*>(data);
    job->result = Work(job->seed);
    return nullptr;
}

// The rest of the frame on the main thread: about 100 us.
void OtherFrameWork()
{
    benchmark::DoNotOptimize(Work(7) + Work(8) + Work(9) + Work(10) + Work(11) + Work(12) + Work(13) + Work(14) +
                             Work(15) + Work(16));
}

void RunBatchOnScheduler(JobScheduler& scheduler, std::vector<Job>& jobs)
{
    const int group = scheduler.CreateJobGroup(1);
    for (Job& job : jobs)
        scheduler.SubmitJob(group, &RunJob, &job, nullptr, 1);
    scheduler.WaitForJobGroup(group);
}

// The same batch as tasks of a group, waited for by the calling thread.
void RunBatchOnTbb(tbb::task_arena& arena, std::vector<Job>& jobs)
{
    arena.execute([&jobs] {
        tbb::task_group group;
        for (Job& job : jobs)
            group.run([&job] { RunJob(&job); });
        group.wait();
    });
}

std::vector<Job> MakeJobs()
{
    std::vector<Job> jobs(kJobsPerBatch);
    for (int i = 0; i < kJobsPerBatch; ++i)
        jobs[i].seed = i;
    return jobs;
}

struct Spent
{
    double wallSeconds = 0.0;
    double processorSeconds = 0.0;
};

template<class Batch>
void TimeFrames(Spent& spent, Batch batch)
{
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    for (int frame = 0; frame < kBatchesPerIteration; ++frame)
    {
        batch();
        OtherFrameWork();
    }
    spent.processorSeconds += static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    spent.wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
}

void Report(benchmark::State& state, const Spent& ours, const Spent& reference)
{
    const double batches = static_cast<double>(state.iterations()) * kBatchesPerIteration;
    state.counters["ours_us_per_frame"] = ours.wallSeconds / batches * 1e6;
    state.counters["reference_us_per_frame"] = reference.wallSeconds / batches * 1e6;
    state.counters["wall_ratio"] = reference.wallSeconds > 0.0 ? ours.wallSeconds / reference.wallSeconds : 0.0;
    state.counters["ours_cpu_us_per_frame"] = ours.processorSeconds / batches * 1e6;
    state.counters["reference_cpu_us_per_frame"] = reference.processorSeconds / batches * 1e6;
    state.counters["cpu_ratio"] =
        reference.processorSeconds > 0.0 ? ours.processorSeconds / reference.processorSeconds : 0.0;
}

void BM_SchedulerVersusTbbTaskGroup(benchmark::State& state)
{
    JobScheduler scheduler(kWorkers, 4, -1);
    tbb::task_arena arena(kWorkers + 1);
    std::vector<Job> jobs = MakeJobs();
    Spent ours, reference;
    for (auto _ : state)
    {
        TimeFrames(ours, [&] { RunBatchOnScheduler(scheduler, jobs); });
        TimeFrames(reference, [&] { RunBatchOnTbb(arena, jobs); });
    }
    Report(state, ours, reference);
}
BENCHMARK(BM_SchedulerVersusTbbTaskGroup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleWorkersPollingVersusSleeping(benchmark::State& state)
{
    JobScheduler polling(kWorkers, 4, -1, 200);
    JobScheduler sleeping(kWorkers, 4, -1, 0);
    std::vector<Job> jobs = MakeJobs();
    Spent ours, reference;
    for (auto _ : state)
    {
        TimeFrames(ours, [&] { RunBatchOnScheduler(polling, jobs); });
        TimeFrames(reference, [&] { RunBatchOnScheduler(sleeping, jobs); });
    }
    Report(state, ours, reference);
}
BENCHMARK(BM_IdleWorkersPollingVersusSleeping)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
