#include "Platform/UI/RunLoop.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <span>
#include <unistd.h>
#include <vector>

struct RunLoop::Timer
{
    Clock::time_point fireTime;
    Clock::duration interval;
    bool repeats = false;
    std::shared_ptr<Task> task;
};

namespace
{
struct CallCompletion
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool ran = false;

    void Complete(bool didRun)
    {
        const std::lock_guard lock(mutex);
        done = true;
        ran = didRun;
        finished.notify_all();
    }
};

// Negative and NaN are no time at all; times beyond the clock's range saturate
// instead of wrapping round to the past.
RunLoop::Clock::duration ToDuration(double seconds)
{
    using Duration = RunLoop::Clock::duration;
    if (!(seconds > 0.0))
        return Duration::zero();
    const std::chrono::duration<double, Duration::period> ticks = std::chrono::duration<double>(seconds);
    if (ticks.count() >= double(Duration::max().count()))
        return Duration::max();
    return std::chrono::duration_cast<Duration>(ticks);
}

RunLoop::Clock::time_point Later(RunLoop::Clock::time_point time, RunLoop::Clock::duration duration)
{
    if (duration >= RunLoop::Clock::time_point::max() - time)
        return RunLoop::Clock::time_point::max();
    return time + duration;
}
} // namespace

struct RunLoop::PostedCall
{
    Task task;
    std::shared_ptr<CallCompletion> completion;
};

RunLoop::RunLoop()
    : m_LoopThread(std::this_thread::get_id())
{
    if (::pipe2(m_WakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
        m_WakePipe[0] = m_WakePipe[1] = -1;
}

RunLoop::~RunLoop()
{
    Finish();
    for (int descriptor : m_WakePipe)
        if (descriptor >= 0)
            ::close(descriptor);
}

RunLoop& RunLoop::Main()
{
    static RunLoop mainLoop;
    return mainLoop;
}

RunLoop::TimerId RunLoop::PerformAfterDelay(double seconds, Task task)
{
    return AddTimer(seconds, -1.0, std::move(task));
}

RunLoop::TimerId RunLoop::ScheduleRepeatingTimer(double intervalSeconds, Task task)
{
    return AddTimer(intervalSeconds, intervalSeconds, std::move(task));
}

RunLoop::TimerId RunLoop::AddTimer(double delaySeconds, double intervalSeconds, Task task)
{
    TimerId id = 0;
    {
        const std::lock_guard lock(m_Mutex);
        if (m_Finished)
            return 0;
        id = m_NextTimer++;
        Timer timer;
        timer.fireTime = Later(Clock::now(), ToDuration(delaySeconds));
        timer.repeats = intervalSeconds >= 0.0;
        // A zero interval would keep the loop from ever waiting for anything else.
        timer.interval = std::max(ToDuration(intervalSeconds), Clock::duration(std::chrono::microseconds(1)));
        timer.task = std::make_shared<Task>(std::move(task));
        m_Timers.emplace(id, std::move(timer));
    }
    Wake();
    return id;
}

bool RunLoop::CancelTimer(TimerId timer)
{
    const std::lock_guard lock(m_Mutex);
    return m_Timers.erase(timer) != 0;
}

bool RunLoop::PerformOnLoopThread(Task task, bool waitUntilDone)
{
    if (waitUntilDone && IsLoopThread())
    {
        if (IsFinished())
            return false;
        task();
        return true;
    }
    auto completion = waitUntilDone ? std::make_shared<CallCompletion>() : nullptr;
    {
        const std::lock_guard lock(m_Mutex);
        if (m_Finished)
            return false;
        m_PostedCalls.push_back(PostedCall{std::move(task), completion});
    }
    Wake();
    if (!completion)
        return true;
    std::unique_lock lock(completion->mutex);
    completion->finished.wait(lock, [&] { return completion->done; });
    return completion->ran;
}

void RunLoop::WatchFileDescriptor(int descriptor, Task onReadable)
{
    {
        const std::lock_guard lock(m_Mutex);
        m_WatchedDescriptors[descriptor] = std::move(onReadable);
    }
    Wake();
}

void RunLoop::UnwatchFileDescriptor(int descriptor)
{
    {
        const std::lock_guard lock(m_Mutex);
        m_WatchedDescriptors.erase(descriptor);
    }
    Wake();
}

void RunLoop::Run()
{
    RunUntil(Clock::time_point(), false);
}

bool RunLoop::RunFor(double seconds)
{
    return RunUntil(Later(Clock::now(), ToDuration(seconds)), true);
}

void RunLoop::Stop()
{
    {
        const std::lock_guard lock(m_Mutex);
        m_StopRequested = true;
    }
    Wake();
}

void RunLoop::Finish()
{
    std::deque<PostedCall> dropped;
    {
        const std::lock_guard lock(m_Mutex);
        m_Finished = true;
        m_StopRequested = true;
        m_Timers.clear();
        dropped.swap(m_PostedCalls);
    }
    for (PostedCall& call : dropped)
        if (call.completion)
            call.completion->Complete(false);
    Wake();
}

void RunLoop::Reopen()
{
    const std::lock_guard lock(m_Mutex);
    m_Finished = false;
    m_StopRequested = false;
    m_Timers.clear();
}

bool RunLoop::IsFinished() const
{
    const std::lock_guard lock(m_Mutex);
    return m_Finished;
}

bool RunLoop::IsLoopThread() const
{
    const std::lock_guard lock(m_Mutex);
    return m_LoopThread == std::this_thread::get_id();
}

bool RunLoop::RunUntil(Clock::time_point deadline, bool hasDeadline)
{
    {
        const std::lock_guard lock(m_Mutex);
        m_LoopThread = std::this_thread::get_id();
        if (m_Finished)
            return true;
        m_StopRequested = false;
    }
    for (;;)
    {
        RunPostedCalls();
        RunDueTimers();
        {
            const std::lock_guard lock(m_Mutex);
            if (m_StopRequested)
            {
                m_StopRequested = false;
                return true;
            }
        }
        if (hasDeadline && Clock::now() >= deadline)
            return false;
        WaitForWork(deadline, hasDeadline);
    }
}

void RunLoop::RunPostedCalls()
{
    // The calls are taken into a deque kept from turn to turn, as a deque
    // allocates as it is made; a call that runs the loop itself takes those
    // posted meanwhile into one of its own.
    std::optional<std::deque<PostedCall>> nested;
    std::deque<PostedCall>& calls = m_TakingCalls ? nested.emplace() : m_TakenCalls;
    {
        const std::lock_guard lock(m_Mutex);
        calls.swap(m_PostedCalls);
    }
    const bool outermost = !m_TakingCalls;
    m_TakingCalls = true;
    for (PostedCall& call : calls)
    {
        // A call that finished the loop drops the rest, as Finish promises.
        if (IsFinished())
        {
            if (call.completion)
                call.completion->Complete(false);
            continue;
        }
        call.task();
        if (call.completion)
            call.completion->Complete(true);
    }
    calls.clear();
    if (outermost)
        m_TakingCalls = false;
}

void RunLoop::RunDueTimers()
{
    const Clock::time_point now = Clock::now();
    std::vector<TimerId> due;
    {
        const std::lock_guard lock(m_Mutex);
        for (const auto& [id, timer] : m_Timers)
            if (timer.fireTime <= now)
                due.push_back(id);
    }
    // Each timer is looked up again: an earlier task may have cancelled it.
    for (TimerId id : due)
    {
        std::shared_ptr<Task> task;
        {
            const std::lock_guard lock(m_Mutex);
            const auto found = m_Timers.find(id);
            if (found == m_Timers.end())
                continue;
            task = found->second.task;
            if (found->second.repeats)
            {
                Timer& timer = found->second;
                while (timer.fireTime <= now)
                    timer.fireTime = Later(timer.fireTime, timer.interval);
            }
            else
                m_Timers.erase(found);
        }
        (*task)();
    }
}

void RunLoop::WaitForWork(Clock::time_point deadline, bool hasDeadline)
{
    // The wake pipe and the watched descriptors, on the stack for the usual
    // few, so that a turn of the loop allocates nothing.
    constexpr size_t kDescriptorsOnStack = 8;
    pollfd descriptorsOnStack[kDescriptorsOnStack];
    std::vector<pollfd> descriptorsOnHeap;
    std::span<pollfd> descriptors(descriptorsOnStack, 1);
    descriptors[0] = pollfd{m_WakePipe[0], POLLIN, 0};
    bool hasWakeUp = hasDeadline;
    Clock::time_point wakeUp = deadline;
    {
        const std::lock_guard lock(m_Mutex);
        if (!m_PostedCalls.empty() || m_StopRequested)
            return;
        const size_t count = 1 + m_WatchedDescriptors.size();
        if (count > kDescriptorsOnStack)
        {
            descriptorsOnHeap.resize(count);
            descriptorsOnHeap[0] = descriptors[0];
            descriptors = descriptorsOnHeap;
        }
        else
            descriptors = std::span<pollfd>(descriptorsOnStack, count);
        size_t next = 1;
        for (const auto& [descriptor, callback] : m_WatchedDescriptors)
            descriptors[next++] = pollfd{descriptor, POLLIN, 0};
        for (const auto& [id, timer] : m_Timers)
            if (!hasWakeUp || timer.fireTime < wakeUp)
            {
                wakeUp = timer.fireTime;
                hasWakeUp = true;
            }
    }
    int timeoutMilliseconds = -1;
    if (hasWakeUp)
    {
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(wakeUp - Clock::now()).count();
        timeoutMilliseconds = static_cast<int>(std::clamp<long long>(remaining, 0, 60 * 60 * 1000));
    }
    if (::poll(descriptors.data(), descriptors.size(), timeoutMilliseconds) <= 0)
        return;

    char drained[64];
    while (::read(m_WakePipe[0], drained, sizeof(drained)) > 0)
    {
    }
    for (size_t index = 1; index < descriptors.size(); ++index)
    {
        if ((descriptors[index].revents & (POLLIN | POLLHUP)) == 0)
            continue;
        Task callback;
        {
            const std::lock_guard lock(m_Mutex);
            const auto found = m_WatchedDescriptors.find(descriptors[index].fd);
            if (found == m_WatchedDescriptors.end())
                continue;
            callback = found->second;
        }
        callback();
    }
}

void RunLoop::Wake()
{
    if (m_WakePipe[1] < 0)
        return;
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing is lost.
    while (::write(m_WakePipe[1], &byte, 1) < 0 && errno == EINTR)
    {
    }
}

bool PerformOnMainThread(RunLoop::Task task, bool waitUntilDone)
{
    return RunLoop::Main().PerformOnLoopThread(std::move(task), waitUntilDone);
}

bool IsMainThread()
{
    return RunLoop::Main().IsLoopThread();
}
