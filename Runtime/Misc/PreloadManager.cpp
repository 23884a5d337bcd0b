#include "Runtime/Misc/PreloadManager.h"

#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/SettingValueCheck.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/threads.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace
{
std::unique_ptr<PreloadManager> gPreloadManager;

const double kIdlePollSeconds = 0.1;
const double kFinishAllPollSeconds = 0.02;
const double kLockPreloadingPollSeconds = 0.004;
const double kStopPollSeconds = 0.01;

// Scripts set the loading thread's priority as a ThreadPriority, which has no 3.
constexpr int kScriptThreadPriorities[] = {Thread::kLowestPriority, Thread::kBelowNormalPriority,
                                           Thread::kNormalPriority, Thread::kHighestPriority};
constexpr ChoiceMember kLoadingPriorityRow{nullptr,
                                           "backgroundLoadingPriority",
                                           Thread::kLowestPriority,
                                           Thread::kHighestPriority,
                                           Thread::kNormalPriority,
                                           false,
                                           kScriptThreadPriorities};
} // namespace

PreloadManager::PreloadManager()
{
    m_Thread.SetName("ZorvoPreload");
}

PreloadManager::~PreloadManager()
{
    Stop();
}

void PreloadManager::QueueOperation(PreloadManagerOperation* operation)
{
    {
        Mutex::AutoLock lock(m_QueueMutex);
        operation->Retain();
        m_Queue.push_back(operation);
    }
    Wake();
}

void PreloadManager::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_WakeMutex);
        ++m_WakeCount;
    }
    m_Woken.notify_all();
}

uint64_t PreloadManager::WakeCount()
{
    std::lock_guard<std::mutex> lock(m_WakeMutex);
    return m_WakeCount;
}

void PreloadManager::WaitForWake(uint64_t seen, double seconds)
{
    std::unique_lock<std::mutex> lock(m_WakeMutex);
    m_Woken.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return m_WakeCount != seen; });
}

size_t PreloadManager::FindHighestPriorityOperation(const std::vector<PreloadManagerOperation*>& queue)
{
    size_t chosen = 0;
    int highest = queue[0]->GetPriority();
    for (size_t i = 1; i < queue.size(); ++i)
    {
        const int priority = queue[i]->GetPriority();
        if (priority > highest)
        {
            highest = priority;
            chosen = i;
        }
    }
    return chosen;
}

void* PreloadManager::ThreadEntry(void* userData)
{
    static_cast<PreloadManager*>(userData)->Run();
    return nullptr;
}

void PreloadManager::Run()
{
    MonoDomain* domain = static_cast<MonoDomain*>(m_ScriptingDomain);
    m_ScriptingDomain = nullptr;
    MonoThread* scriptingThread = domain != nullptr ? mono_thread_attach(domain) : nullptr;

    while (!m_Quit.load())
    {
        const uint64_t seen = WakeCount();
        m_QueueMutex.Lock();
        if (m_Queue.empty())
        {
            m_QueueMutex.Unlock();
            // Still a poll at the same period, but a queued operation or a
            // stop ends the wait at once.
            WaitForWake(seen, kIdlePollSeconds);
            continue;
        }
        const size_t index = FindHighestPriorityOperation(m_Queue);
        PreloadManagerOperation* operation = m_Queue[index];
        m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(index));
        m_CurrentOperation = operation;
        m_QueueMutex.Unlock();

        m_RunMutex.Lock();
        operation->RunOnLoadingThread();
        if (operation->NeedsMainThreadIntegration())
        {
            // The store is sequentially consistent: the main thread sees all
            // the loading part wrote once it sees the awaiting operation.
            m_AwaitingOperation.store(operation);
            Wake();
            m_IntegrationSemaphore.WaitForSignal();
        }
        m_QueueMutex.Lock();
        m_FinishedOperations.push_back(operation);
        m_CurrentOperation = nullptr;
        m_QueueMutex.Unlock();
        m_RunMutex.Unlock();
        Wake();
    }

    if (scriptingThread != nullptr)
        mono_thread_detach(scriptingThread);
    m_LoopEnded.store(true);
    Wake();
}

double PreloadManager::IntegrationBudgetSeconds(int priority)
{
    switch (priority)
    {
    case Thread::kLowestPriority:
        return 0.002;
    case Thread::kBelowNormalPriority:
        return 0.004;
    case Thread::kNormalPriority:
        return 0.010;
    case Thread::kHighestPriority:
        return 0.050;
    default:
        return 0.004;
    }
}

void PreloadManager::Step()
{
    bool queueEmpty;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        queueEmpty = m_Queue.empty();
    }
    // While stopping, the thread may end between Stop's check and this one:
    // starting it again here would run the operations Stop is about to drop.
    if (!m_Stopping && !m_Thread.IsRunning() && !queueEmpty)
    {
        // Without a started runtime there is no domain and the thread stays unattached.
        m_ScriptingDomain = mono_domain_get();
        m_Thread.SetPriority(Thread::kBelowNormalPriority);
        m_Quit.store(false);
        m_LoopEnded.store(false);
        m_Thread.Run(ThreadEntry, this, kLoadingThreadStackSize);
    }

    if (PersistentManager* persistentManager = GetPersistentManagerPtr())
        persistentManager->IntegrateThreadedObjects(IntegrationBudgetSeconds(m_Thread.GetPriority()));

    if (PreloadManagerOperation* awaiting = m_AwaitingOperation.exchange(nullptr))
    {
        m_IntegratingOnMainThread = true;
        awaiting->FinishOnMainThread();
        m_IntegratingOnMainThread = false;
        m_IntegrationSemaphore.Signal();
    }

    ProcessCompletedOperations();
}

void PreloadManager::ProcessCompletedOperations()
{
    std::vector<PreloadManagerOperation*> finished;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        finished.swap(m_FinishedOperations);
    }
    for (PreloadManagerOperation* operation : finished)
    {
        operation->InvokeCoroutineCallback();
        operation->Release();
    }
}

bool PreloadManager::AnyOperationMustCompleteThisFrame()
{
    Mutex::AutoLock lock(m_QueueMutex);
    bool mustComplete = false;
    // Every operation is asked, not only up to the first yes.
    for (PreloadManagerOperation* operation : m_Queue)
        mustComplete = operation->MustCompleteThisFrame() || mustComplete;
    if (m_CurrentOperation != nullptr)
        mustComplete = m_CurrentOperation->MustCompleteThisFrame() || mustComplete;
    return mustComplete;
}

void PreloadManager::FrameUpdate()
{
    if (AnyOperationMustCompleteThisFrame())
        FinishAllOperations();
    else
        Step();
}

void PreloadManager::FinishAllOperations()
{
    while (IsLoadingOrQueued())
    {
        const uint64_t seen = WakeCount();
        Step();
        PersistentManager* persistentManager = GetPersistentManagerPtr();
        if (persistentManager == nullptr || !persistentManager->HasThreadedObjectsToIntegrate())
            WaitForWake(seen, kFinishAllPollSeconds);
    }
}

bool PreloadManager::IsOperationRunning()
{
    if (!m_RunMutex.TryLock())
        return true;
    m_RunMutex.Unlock();
    return false;
}

bool PreloadManager::IsLoadingOrQueued()
{
    if (IsOperationRunning())
        return true;
    Mutex::AutoLock lock(m_QueueMutex);
    return m_CurrentOperation != nullptr || !m_Queue.empty();
}

void PreloadManager::LockPreloading()
{
    // The loading thread holds the run lock while it waits for this integration to end,
    // and starts nothing before: preloading is held already.
    if (m_IntegratingOnMainThread)
        return;
    for (;;)
    {
        const uint64_t seen = WakeCount();
        if (m_RunMutex.TryLock())
            return;
        Step();
        WaitForWake(seen, kLockPreloadingPollSeconds);
    }
}

void PreloadManager::UnlockPreloading()
{
    if (m_IntegratingOnMainThread)
        return;
    m_RunMutex.Unlock();
}

void PreloadManager::SetThreadPriority(int priority)
{
    if (!AcceptChoice(priority, kLoadingPriorityRow, "Application", 0))
        return;
    m_Thread.SetPriority(priority);
}

void PreloadManager::Stop()
{
    m_Quit.store(true);
    m_Stopping = true;
    Wake();
    while (m_Thread.IsRunning() && !m_LoopEnded.load())
    {
        const uint64_t seen = WakeCount();
        Step();
        WaitForWake(seen, kStopPollSeconds);
    }
    m_Thread.WaitForExit(true);
    ProcessCompletedOperations();
    m_Stopping = false;

    Mutex::AutoLock lock(m_QueueMutex);
    for (PreloadManagerOperation* operation : m_Queue)
    {
        operation->ClearCoroutineCallback();
        operation->Release();
    }
    m_Queue.clear();
    m_FinishedOperations.clear();
    m_ScriptingDomain = nullptr;
}

PreloadManager& GetPreloadManager()
{
    if (gPreloadManager == nullptr)
        gPreloadManager = std::make_unique<PreloadManager>();
    return *gPreloadManager;
}

void StopPreloadManager()
{
    if (gPreloadManager != nullptr)
        gPreloadManager->Stop();
}

void DeletePreloadManager()
{
    gPreloadManager.reset();
}
