#pragma once

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cstdint>

// An engine thread over POSIX threads. Every engine thread owns a temporary
// stack allocator for its whole life. Priorities are abstract:
//   0 lowest, 1 below normal, 2 normal, 3 lowest, 4 highest
// and are mapped onto the platform range of the thread's policy.
class Thread
{
public:
    typedef void* (*EntryFunction)(void* userData);
    typedef pthread_t ThreadHandle;

    enum
    {
        kLowestPriority = 0,
        kBelowNormalPriority = 1,
        kNormalPriority = 2,
        kLowPriority = 3,
        kHighestPriority = 4
    };

    // Size of the temporary allocator each engine thread gets.
    static const uint32_t kTempAllocatorSize = 128 * 1024;

    Thread();
    ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread; stack size 0 is the platform default. False (with an
    // error reported, the thread not running) when the thread could not be
    // created.
    bool Run(EntryFunction entry, void* userData, uint32_t stackSize = 0, int processor = -1);
    // Joins the thread; with signalQuit the thread's loop is first asked to end.
    void WaitForExit(bool signalQuit);

    // Applies the priority to a running thread and stores it, so a priority
    // set before Run is applied when the thread starts.
    void SetPriority(int priority);
    int GetPriority() const { return m_Priority; }

    bool IsRunning() const { return m_Running.load(); }
    // Polled by entry functions to end their loops.
    bool IsQuitSignaled() const { return m_QuitRequested.load(); }

    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }
    int GetProcessor() const { return m_Processor; }
    ThreadHandle GetHandle() const { return m_Thread; }

    static void Sleep(double seconds);
    // The interval Sleep passes to the platform: whole seconds, and the
    // fraction in whole microseconds expressed as nanoseconds.
    static timespec SleepInterval(double seconds);

    static ThreadHandle CurrentThreadHandle();
    static bool IsCurrentThread(ThreadHandle handle);

    // Platform scheduling priority for an abstract priority, given the
    // thread's priority at creation and the policy's range.
    static int SchedulingPriority(int priority, int normalPriority, int minPriority, int maxPriority);

private:
    static void* RunThreadWrapper(void* thread);
    void ApplyPriority(int priority);

    ThreadHandle m_Thread;
    bool m_HasThread;
    int m_NormalPriority;
    int m_Processor;
    void* m_UserData;
    EntryFunction m_EntryPoint;
    std::atomic<bool> m_Running;
    std::atomic<bool> m_QuitRequested;
    int m_Priority;
    const char* m_Name;
};
