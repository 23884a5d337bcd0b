#include "Runtime/Misc/PreloadManager.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// What the operations did, in the order they did it.
struct OperationJournal
{
    Mutex mutex;
    std::vector<std::string> ran;
    std::vector<std::string> finishedOnMainThread;

    void Record(std::vector<std::string>& list, const std::string& name)
    {
        Mutex::AutoLock lock(mutex);
        list.push_back(name);
    }
    std::vector<std::string> Ran()
    {
        Mutex::AutoLock lock(mutex);
        return ran;
    }
};

class RecordingOperation : public PreloadManagerOperation
{
public:
    RecordingOperation(OperationJournal& journal, std::string name, int priority, bool needsMainThread = false,
                       bool mustComplete = false)
        : m_Journal(journal), m_Name(std::move(name)), m_NeedsMainThread(needsMainThread), m_MustComplete(mustComplete)
    {
        SetPriority(priority);
    }

    void RunOnLoadingThread() override
    {
        while (!gateOpen.load())
            std::this_thread::yield();
        ranOnMainThread = Thread::IsCurrentThread(mainThread);
        m_Journal.Record(m_Journal.ran, m_Name);
        if (!m_NeedsMainThread)
            MarkDone();
        loadingPartOver.store(true);
    }
    void FinishOnMainThread() override
    {
        finishedOnMainThread = Thread::IsCurrentThread(mainThread);
        m_Journal.Record(m_Journal.finishedOnMainThread, m_Name);
        MarkDone();
    }
    bool NeedsMainThreadIntegration() override { return m_NeedsMainThread; }
    bool MustCompleteThisFrame() override { return m_MustComplete; }

    void WaitForLoadingPart() const
    {
        while (!loadingPartOver.load())
            std::this_thread::yield();
    }

    static Thread::ThreadHandle mainThread;
    std::atomic<bool> gateOpen{true};
    std::atomic<bool> loadingPartOver{false};
    bool ranOnMainThread = true;
    bool finishedOnMainThread = false;

private:
    OperationJournal& m_Journal;
    std::string m_Name;
    bool m_NeedsMainThread;
    bool m_MustComplete;
};

Thread::ThreadHandle RecordingOperation::mainThread;

// Counts the completion hooks an operation calls.
struct CompletionProbe
{
    int callbacks = 0;
    int cleanups = 0;

    static void Callback(Object*, void* probe) { ++static_cast<CompletionProbe*>(probe)->callbacks; }
    static void Cleanup(void* probe) { ++static_cast<CompletionProbe*>(probe)->cleanups; }

    void Attach(AsyncOperation& operation)
    {
        // No waiting object: completion runs the cleanup only, dropping runs it too.
        operation.SetCoroutineCallback(&Callback, 0, this, &Cleanup);
    }
};

class PreloadManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { RecordingOperation::mainThread = Thread::CurrentThreadHandle(); }

    // The test keeps the creator's reference; the manager takes its own.
    RecordingOperation* Queue(const std::string& name, int priority, bool needsMainThread = false,
                              bool mustComplete = false)
    {
        auto* operation = new RecordingOperation(journal, name, priority, needsMainThread, mustComplete);
        m_Created.push_back(operation);
        manager->QueueOperation(operation);
        return operation;
    }

    // Starts the loading thread on an operation that then waits for the main
    // thread. The gate keeps the loading part from ending inside the starting
    // step, which would run the main-thread part there as well.
    RecordingOperation* StartWaitingForMainThread(const std::string& name)
    {
        RecordingOperation* operation = Queue(name, 0, true);
        operation->gateOpen.store(false);
        manager->Step();
        operation->gateOpen.store(true);
        operation->WaitForLoadingPart();
        return operation;
    }

    void TearDown() override
    {
        manager.reset();
        for (RecordingOperation* operation : m_Created)
            EXPECT_TRUE(operation->Release()) << "the manager kept a reference";
    }

    OperationJournal journal;
    std::unique_ptr<PreloadManager> manager = std::make_unique<PreloadManager>();

private:
    std::vector<RecordingOperation*> m_Created;
};

TEST(PreloadManagerSchedulingTest, HighestPriorityFirstAndEarliestAmongEquals)
{
    struct Case
    {
        std::vector<int> priorities;
        size_t expected;
    };
    const Case cases[] = {
        {{0}, 0}, {{0, 0, 0}, 0}, {{0, 3, 3}, 1}, {{1, 0, 2, 2, 1}, 2}, {{-1, -5, -1}, 0}, {{0, 0, 4}, 2},
    };
    OperationJournal journal;
    for (const Case& testCase : cases)
    {
        std::vector<PreloadManagerOperation*> queue;
        for (int priority : testCase.priorities)
            queue.push_back(new RecordingOperation(journal, "", priority));
        EXPECT_EQ(PreloadManager::FindHighestPriorityOperation(queue), testCase.expected);
        for (PreloadManagerOperation* operation : queue)
            operation->Release();
    }
}

TEST(PreloadManagerSchedulingTest, IntegrationBudgetFollowsThreadPriority)
{
    const std::pair<int, double> cases[] = {{0, 0.002}, {1, 0.004}, {2, 0.010}, {3, 0.004}, {4, 0.050}, {7, 0.004}};
    for (const auto& [priority, seconds] : cases)
        EXPECT_DOUBLE_EQ(PreloadManager::IntegrationBudgetSeconds(priority), seconds) << "priority " << priority;
}

TEST_F(PreloadManagerTest, RunsQueuedOperationsByPriorityThenQueueOrder)
{
    Queue("low A", 0);
    Queue("high A", 5);
    Queue("low B", 0);
    Queue("high B", 5);
    manager->FinishAllOperations();
    EXPECT_EQ(journal.Ran(), std::vector<std::string>({"high A", "high B", "low A", "low B"}));
}

TEST_F(PreloadManagerTest, LaterHigherPriorityOperationOvertakesWaitingOnes)
{
    // The first operation holds the loading thread until the main thread finishes it.
    StartWaitingForMainThread("first");
    Queue("low A", 0);
    Queue("low B", 0);
    Queue("urgent", 3);
    manager->FinishAllOperations();
    EXPECT_EQ(journal.Ran(), std::vector<std::string>({"first", "urgent", "low A", "low B"}));
}

TEST_F(PreloadManagerTest, MainThreadPartRunsOnMainThreadWhileLoadingThreadWaits)
{
    RecordingOperation* operation = StartWaitingForMainThread("handover");
    CompletionProbe probe;
    probe.Attach(*operation);

    EXPECT_FALSE(operation->ranOnMainThread);
    // The loading thread holds the operation until the main thread has run its part.
    EXPECT_TRUE(manager->IsLoadingOrQueued());
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(journal.finishedOnMainThread.empty());

    manager->FinishAllOperations();
    EXPECT_TRUE(operation->finishedOnMainThread);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(manager->IsLoadingOrQueued());

    // Completion is handed out by the step after the operation left the thread.
    manager->Step();
    EXPECT_EQ(probe.cleanups, 1);
    EXPECT_EQ(probe.callbacks, 0) << "no waiting object, so no callback";
    EXPECT_FALSE(operation->HasCoroutineCallback());
}

TEST_F(PreloadManagerTest, OperationsWithoutMainThreadPartNeverReachIt)
{
    RecordingOperation* operation = Queue("plain", 0);
    manager->FinishAllOperations();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->ranOnMainThread);
    EXPECT_TRUE(journal.finishedOnMainThread.empty());
}

TEST_F(PreloadManagerTest, MustCompleteOperationMakesTheFrameFinishEverything)
{
    RecordingOperation* background = Queue("background", 0, true);
    RecordingOperation* urgent = Queue("urgent", 0, false, true);
    manager->FrameUpdate();
    EXPECT_TRUE(background->IsDone());
    EXPECT_TRUE(urgent->IsDone());
    EXPECT_FALSE(manager->IsLoadingOrQueued());
}

TEST_F(PreloadManagerTest, StopProcessesFinishedOperationsAndDropsQueuedOnes)
{
    RecordingOperation* running = StartWaitingForMainThread("running");
    CompletionProbe runningProbe;
    runningProbe.Attach(*running);
    // The loading thread now waits for the main thread, so these stay queued.
    RecordingOperation* dropped = Queue("dropped", 9);
    CompletionProbe droppedProbe;
    droppedProbe.Attach(*dropped);

    manager->Stop();

    EXPECT_FALSE(manager->IsThreadRunning());
    EXPECT_TRUE(running->IsDone());
    EXPECT_EQ(runningProbe.cleanups, 1);
    EXPECT_EQ(journal.Ran(), std::vector<std::string>({"running"}));
    EXPECT_FALSE(dropped->IsDone());
    EXPECT_EQ(droppedProbe.cleanups, 1);
    EXPECT_EQ(droppedProbe.callbacks, 0);
    EXPECT_FALSE(manager->IsLoadingOrQueued());
}

TEST_F(PreloadManagerTest, StepAfterStopStartsTheThreadAgain)
{
    Queue("before", 0);
    manager->FinishAllOperations();
    manager->Stop();
    RecordingOperation* after = Queue("after", 0);
    manager->FinishAllOperations();
    EXPECT_TRUE(after->IsDone());
    EXPECT_EQ(journal.Ran(), std::vector<std::string>({"before", "after"}));
}

TEST_F(PreloadManagerTest, LockPreloadingKeepsTheMainThreadStepping)
{
    // Locking must not wait on an operation that itself waits for the main thread.
    RecordingOperation* running = StartWaitingForMainThread("running");
    EXPECT_FALSE(running->finishedOnMainThread);
    manager->LockPreloading();
    EXPECT_TRUE(running->finishedOnMainThread);

    RecordingOperation* held = Queue("held", 0);
    manager->Step();
    EXPECT_TRUE(manager->IsLoadingOrQueued());
    manager->UnlockPreloading();
    manager->FinishAllOperations();
    EXPECT_TRUE(held->IsDone());
}

TEST_F(PreloadManagerTest, ThreadPriorityIsBelowNormalOnceTheThreadStarts)
{
    EXPECT_EQ(manager->GetThreadPriority(), Thread::kNormalPriority);
    manager->SetThreadPriority(Thread::kHighestPriority);
    EXPECT_EQ(manager->GetThreadPriority(), Thread::kHighestPriority);
    Queue("start", 0);
    manager->Step();
    EXPECT_EQ(manager->GetThreadPriority(), Thread::kBelowNormalPriority);
    manager->FinishAllOperations();
}

TEST_F(PreloadManagerTest, ReleasedByItsCreatorWhileQueuedStaysAliveUntilProcessed)
{
    auto* operation = new RecordingOperation(journal, "orphan", 0);
    manager->QueueOperation(operation);
    EXPECT_FALSE(operation->Release());
    manager->FinishAllOperations();
    manager->Step();
    EXPECT_EQ(journal.Ran(), std::vector<std::string>({"orphan"}));
}

TEST(PreloadManagerSingletonTest, CreatedOnFirstUseAndDeleted)
{
    PreloadManager& first = GetPreloadManager();
    EXPECT_EQ(&GetPreloadManager(), &first);
    StopPreloadManager();
    DeletePreloadManager();
    StopPreloadManager();
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
    DeletePreloadManager();
}
} // namespace
