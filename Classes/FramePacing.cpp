#include "Classes/FramePacing.h"

#include <pthread.h>

#include <chrono>

namespace
{
constexpr double kOverrunLimit = 0.001;

double NowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}

double FramePacingSleepSeconds(int frameRate, double frameStart, double frameEnd)
{
    double remaining = 1.0 / frameRate - (frameEnd - frameStart);
    if (remaining < -kOverrunLimit)
        remaining = kOverrunLimit;
    return remaining > 0.0 ? remaining : 0.0;
}

void FramePacer::RequestStop()
{
    {
        std::lock_guard<std::mutex> lock(m_StopMutex);
        m_StopRequested = true;
    }
    m_StopSignal.notify_all();
}

FramePacer::~FramePacer()
{
    RequestStop();
    Join();
}

void FramePacer::Start(FrameRequest requestFrame, RateSource rate)
{
    if (m_Thread.joinable())
        return;
    m_StopRequested = false;
    m_Thread = std::thread(&FramePacer::Run, this, std::move(requestFrame), rate);
    pthread_setname_np(m_Thread.native_handle(), "frame-pacer");
}

void FramePacer::Join()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

void FramePacer::Run(FrameRequest requestFrame, RateSource rate)
{
    while (!m_StopRequested)
    {
        const int frameRate = rate();
        const double frameStart = NowSeconds();
        if (!requestFrame())
            return;
        const double sleep = FramePacingSleepSeconds(frameRate, frameStart, NowSeconds());
        if (sleep > 0.0)
        {
            // A stop ends the wait at once: the player's exit does not wait out the frame.
            std::unique_lock<std::mutex> lock(m_StopMutex);
            m_StopSignal.wait_for(lock, std::chrono::duration<double>(sleep), [this] { return m_StopRequested.load(); });
        }
    }
}
