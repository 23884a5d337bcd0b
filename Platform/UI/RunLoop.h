#pragma once

// The main run loop: one-shot and repeating timers, calls posted from other
// threads (optionally waiting until they ran), and file descriptors watched
// for input (the life-cycle signals arrive through one). Everything runs on
// the thread that runs the loop.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class RunLoop
{
public:
    using Task = std::function<void()>;
    using TimerId = uint64_t;
    using Clock = std::chrono::steady_clock;

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The loop of the main thread, created on first use.
    static RunLoop& Main();

    // Timers may be scheduled and cancelled from any thread. A delay or an
    // interval below zero counts as zero; a repeating timer that falls behind
    // skips the missed firings instead of running them in a burst.
    TimerId PerformAfterDelay(double seconds, Task task);
    TimerId ScheduleRepeatingTimer(double intervalSeconds, Task task);
    // False when the timer already fired (one-shot) or was cancelled.
    bool CancelTimer(TimerId timer);

    // Runs the task on the loop's thread. With waitUntilDone the caller blocks
    // until it ran; called on the loop's own thread the task runs at once.
    // False when the loop is finished and the task will never run.
    bool PerformOnLoopThread(Task task, bool waitUntilDone);

    // The callback runs on the loop's thread whenever the descriptor is readable.
    void WatchFileDescriptor(int descriptor, Task onReadable);
    void UnwatchFileDescriptor(int descriptor);

    // Runs until Stop; the calling thread becomes the loop's thread.
    void Run();
    // Runs until Stop or until the time has passed; true when it was stopped.
    bool RunFor(double seconds);
    // Ends Run or RunFor after the work under way; may be called from any thread.
    void Stop();
    // Stops for good: queued calls are dropped and their waiters released,
    // timers are cancelled, and later calls are refused.
    void Finish();
    bool IsFinished() const;
    // Makes a finished loop usable again, without timers or queued calls.
    void Reopen();

    bool IsLoopThread() const;

private:
    struct Timer;
    struct PostedCall;

    TimerId AddTimer(double delaySeconds, double intervalSeconds, Task task);
    bool RunUntil(Clock::time_point deadline, bool hasDeadline);
    void RunPostedCalls();
    void RunDueTimers();
    void WaitForWork(Clock::time_point deadline, bool hasDeadline);
    void Wake();

    mutable std::mutex m_Mutex;
    std::thread::id m_LoopThread;
    std::deque<PostedCall> m_PostedCalls;
    // The calls of the turn under way; the loop thread's alone.
    std::deque<PostedCall> m_TakenCalls;
    bool m_TakingCalls = false;
    std::map<TimerId, Timer> m_Timers;
    std::map<int, Task> m_WatchedDescriptors;
    TimerId m_NextTimer = 1;
    bool m_StopRequested = false;
    bool m_Finished = false;
    int m_WakePipe[2] = {-1, -1};
};

// The main loop's PerformOnLoopThread.
bool PerformOnMainThread(RunLoop::Task task, bool waitUntilDone);
bool IsMainThread();
