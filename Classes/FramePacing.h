#pragma once

// The frame pump's pacing thread: it asks the main thread for a frame,
// waits until the frame is done (one frame in flight), and sleeps for the
// rest of the frame interval.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Seconds to sleep after a frame that started at frameStart and ended at
// frameEnd (seconds of one clock) at the given rate: the rest of the
// interval; an overrun of more than 1 ms still yields 1 ms for the main
// thread, a smaller one none.
double FramePacingSleepSeconds(int frameRate, double frameStart, double frameEnd);

class FramePacer
{
public:
    // Runs one frame on the main thread and waits for it; false when the
    // main thread will run no more frames.
    using FrameRequest = std::function<bool()>;
    using RateSource = int (*)();

    FramePacer() = default;
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Starts the thread once; later calls do nothing.
    void Start(FrameRequest requestFrame, RateSource rate);
    // The thread ends after the frame under way, without sleeping out its interval.
    void RequestStop();
    bool IsStopRequested() const { return m_StopRequested; }
    // Waits until the thread has ended (stopped, or refused a frame); the
    // main thread must not be needed by the frame under way.
    void Join();
    bool IsStarted() const { return m_Thread.joinable(); }

private:
    void Run(FrameRequest requestFrame, RateSource rate);

    std::thread m_Thread;
    std::mutex m_StopMutex;
    std::condition_variable m_StopSignal;
    std::atomic<bool> m_StopRequested{false};
};
