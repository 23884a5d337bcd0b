#include "Platform/Capture/CaptureFrameClock.h"

namespace Capture
{
FrameClock& FrameClock::Shared()
{
    static FrameClock clock;
    return clock;
}

void FrameClock::SetOn(bool on)
{
    const std::lock_guard lock(m_Mutex);
    m_On = on;
}

bool FrameClock::IsOn() const
{
    const std::lock_guard lock(m_Mutex);
    return m_On;
}

void FrameClock::BeginFrame()
{
    {
        const std::lock_guard lock(m_Mutex);
        ++m_Frames;
    }
    m_Changed.notify_all();
}

uint64_t FrameClock::GetFrames() const
{
    const std::lock_guard lock(m_Mutex);
    return m_Frames;
}

bool FrameClock::WaitPast(uint64_t frames, const std::function<bool()>& stopped)
{
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [&] { return m_Frames > frames || stopped(); });
    return !stopped();
}

void FrameClock::Wake()
{
    // Taken and let go so that a waiter between its check and its wait cannot miss the call.
    {
        const std::lock_guard lock(m_Mutex);
    }
    m_Changed.notify_all();
}
} // namespace Capture
