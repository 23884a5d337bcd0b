#pragma once

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

// Loading work run on the loading thread and finished on the main thread.
// The loading thread calls RunOnLoadingThread; when NeedsMainThreadIntegration
// answers true it then blocks until the main thread has run FinishOnMainThread.
class PreloadManagerOperation : public AsyncOperation
{
public:
    bool IsDone() override { return m_Done.load(); }
    float GetProgress() override { return m_Progress; }
    int GetPriority() override { return m_Priority; }
    void SetPriority(int priority) override { m_Priority = priority; }

    virtual void RunOnLoadingThread() = 0;
    virtual void FinishOnMainThread() {}
    virtual bool NeedsMainThreadIntegration() { return false; }
    virtual bool MustCompleteThisFrame() { return false; }

protected:
    // The store is sequentially consistent: everything the worker wrote
    // before is visible to a reader that sees done.
    void MarkDone() { m_Done.store(true); }

    std::atomic<int> m_Priority{0};
    std::atomic<bool> m_Done{false};
    // Written by the persistent manager's progress record on the loading thread.
    float m_Progress = 0.0f;
};

// Runs queued operations one at a time on the loading thread "ZorvoPreload",
// highest priority first, and integrates what it loads on the main thread
// within a per-frame budget.
//
// Lock order: the loading thread takes the run mutex before the queue mutex;
// the main thread only ever try-locks the run mutex, because the loading
// thread may be waiting on the main thread through the integration semaphore.
class PreloadManager
{
public:
    static const uint32_t kLoadingThreadStackSize = 512 * 1024;

    PreloadManager();
    ~PreloadManager();

    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes one reference to the operation until it has been processed.
    void QueueOperation(PreloadManagerOperation* operation);

    // Once per frame: finishes everything when any operation must complete
    // this frame, otherwise one Step.
    void FrameUpdate();
    // One main-thread step: start the thread, integrate within the budget,
    // run an awaiting main-thread part, process finished operations.
    void Step();
    void FinishAllOperations();
    bool IsLoadingOrQueued();

    // Keep the loading thread from starting another operation; main thread only
    // (also from inside an operation's main-thread part).
    void LockPreloading();
    void UnlockPreloading();

    void SetThreadPriority(int priority);
    int GetThreadPriority() const { return m_Thread.GetPriority(); }
    bool IsThreadRunning() const { return m_Thread.IsRunning(); }

    // Ends the thread: finished operations are processed, queued ones dropped
    // unrun. A later Step with a queued operation starts the thread again.
    void Stop();

    // Main-thread integration time per frame for a thread priority.
    static double IntegrationBudgetSeconds(int priority);

    // Index of the operation that runs next: the highest priority, the
    // earliest queued among equals. The list must not be empty.
    static size_t FindHighestPriorityOperation(const std::vector<PreloadManagerOperation*>& queue);

private:
    static void* ThreadEntry(void* userData);
    void Run();
    bool IsOperationRunning();
    void ProcessCompletedOperations();
    bool AnyOperationMustCompleteThisFrame();
    // The two threads' waits for each other end early on a wake: a queued
    // operation or a stop for the loading thread; an operation awaiting its
    // main-thread part, a finished one or the loop's end for the main thread.
    void Wake();
    uint64_t WakeCount();
    void WaitForWake(uint64_t seen, double seconds);

    Thread m_Thread;
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_LoopEnded{false};
    std::mutex m_WakeMutex;
    std::condition_variable m_Woken;
    uint64_t m_WakeCount = 0;
    bool m_Stopping = false;
    // Set on the main thread while an operation's main-thread part runs.
    bool m_IntegratingOnMainThread = false;
    Semaphore m_IntegrationSemaphore;
    Mutex m_QueueMutex;
    Mutex m_RunMutex;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_FinishedOperations;
    PreloadManagerOperation* m_CurrentOperation = nullptr;
    std::atomic<PreloadManagerOperation*> m_AwaitingOperation{nullptr};
    void* m_ScriptingDomain = nullptr;
};

PreloadManager& GetPreloadManager();
// Stops the loading thread when the manager exists.
void StopPreloadManager();
void DeletePreloadManager();
