#include "Runtime/Threads/Thread.h"

#include <pthread.h>
#include <sched.h>

#include <cmath>
#include <cstring>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/LogAssert.h"

Thread::Thread()
    : m_Thread()
    , m_HasThread(false)
    , m_NormalPriority(0)
    , m_Processor(-1)
    , m_UserData(nullptr)
    , m_EntryPoint(nullptr)
    , m_Running(false)
    , m_QuitRequested(false)
    , m_Priority(kNormalPriority)
    , m_Name(nullptr)
{
}

Thread::~Thread()
{
    if (m_Running.load() || m_HasThread)
        ErrorString("***Thread was not cleaned up!***");
}

bool Thread::Run(EntryFunction entry, void* userData, uint32_t stackSize, int processor)
{
    m_UserData = userData;
    m_EntryPoint = entry;
    m_QuitRequested.store(false);
    m_Running.store(true);
    m_NormalPriority = 0;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
    {
        const int stackResult = pthread_attr_setstacksize(&attributes, stackSize);
        if (stackResult != 0)
            ErrorStringMsg("Invalid thread stack size %u (error:%d)", stackSize, stackResult);
    }
    const int createResult = pthread_create(&m_Thread, &attributes, RunThreadWrapper, this);
    pthread_attr_destroy(&attributes);
    if (createResult != 0)
    {
        // Left set, the running flag would keep every "while running" loop
        // of the owner spinning for a thread that never existed.
        m_Running.store(false);
        ErrorStringMsg("Failed to create thread (error:%d)", createResult);
        return false;
    }
    m_HasThread = true;

    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(m_Thread, &policy, &parameters) == 0)
        m_NormalPriority = parameters.sched_priority;

    m_Processor = processor;

    if (m_Priority != kNormalPriority)
        ApplyPriority(m_Priority);
    return true;
}

void* Thread::RunThreadWrapper(void* argument)
{
    Thread* thread = static_cast<Thread*>(argument);
    if (thread->m_Name != nullptr)
    {
        // The system keeps 15 characters; the name shows in profilers and /proc.
        char shortName[16] = {};
        std::strncpy(shortName, thread->m_Name, sizeof(shortName) - 1);
        pthread_setname_np(pthread_self(), shortName);
    }
    GetMemoryManager().CreateThreadTempAllocator(kTempAllocatorSize);
    void* result = thread->m_EntryPoint(thread->m_UserData);
    // The owner may free this Thread as soon as it sees the flag cleared:
    // nothing of it is touched afterwards.
    thread->m_Running.store(false);
    GetMemoryManager().DestroyThreadTempAllocator();
    return result;
}

void Thread::WaitForExit(bool signalQuit)
{
    if (m_Running.load() && signalQuit)
        m_QuitRequested.store(true);

    if (m_HasThread)
    {
        const int joinResult = pthread_join(m_Thread, nullptr);
        if (joinResult != 0)
            ErrorStringMsg("Error joining threads: %d", joinResult);
        m_Thread = ThreadHandle();
        m_HasThread = false;
    }

    if (m_Running.load())
        ErrorString("Thread shouldn't be running anymore");
    m_Running.store(false);
}

void Thread::SetPriority(int priority)
{
    if (m_Running.load() && m_HasThread && priority != m_Priority)
        ApplyPriority(priority);
    m_Priority = priority;
}

void Thread::ApplyPriority(int priority)
{
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(m_Thread, &policy, &parameters) != 0)
        ErrorString("pthread_getschedparam(m_Thread, &policy, &param)");

    const int minPriority = sched_get_priority_min(policy);
    const int maxPriority = sched_get_priority_max(policy);
    parameters.sched_priority = SchedulingPriority(priority, m_NormalPriority, minPriority, maxPriority);
    if (pthread_setschedparam(m_Thread, policy, &parameters) != 0)
        ErrorString("pthread_setschedparam(m_Thread, policy, &param)");
}

int Thread::SchedulingPriority(int priority, int normalPriority, int minPriority, int maxPriority)
{
    switch (priority)
    {
        case kBelowNormalPriority:
            return minPriority + (normalPriority - minPriority) / 2;
        case kNormalPriority:
            return normalPriority;
        case kHighestPriority:
            return maxPriority;
        // 3 is the lowest as well, not a step above normal.
        default:
            return minPriority;
    }
}

timespec Thread::SleepInterval(double seconds)
{
    if (seconds < 0.0)
        seconds = std::floor(seconds);
    const double wholeSeconds = std::trunc(seconds);
    const long microseconds = static_cast<long>((seconds - wholeSeconds) * 1000000.0);
    timespec interval{};
    interval.tv_sec = static_cast<time_t>(wholeSeconds);
    interval.tv_nsec = microseconds * 1000;
    return interval;
}

void Thread::Sleep(double seconds)
{
    const timespec interval = SleepInterval(seconds);
    nanosleep(&interval, nullptr);
}

Thread::ThreadHandle Thread::CurrentThreadHandle()
{
    return pthread_self();
}

bool Thread::IsCurrentThread(ThreadHandle handle)
{
    return pthread_equal(handle, pthread_self()) != 0;
}
