#include "Platform/Capture/CaptureFrameClock.h"

#include <chrono>
#include <cstdio>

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

uint64_t FrameClock::StartPacing()
{
    const std::lock_guard lock(m_Mutex);
    m_Pacing = m_On;
    m_HandedOn = m_Frames;
    return m_Frames;
}

void FrameClock::PicturesHandedOn(uint64_t frames)
{
    {
        const std::lock_guard lock(m_Mutex);
        m_HandedOn = frames;
    }
    m_Changed.notify_all();
}

void FrameClock::StopPacing()
{
    {
        const std::lock_guard lock(m_Mutex);
        m_Pacing = false;
    }
    m_Changed.notify_all();
}

bool FrameClock::AwaitPictures()
{
    // Far beyond the slowest picture a sanitizer build tracks under load.
    constexpr std::chrono::seconds kLongestPicture(60);
    std::unique_lock lock(m_Mutex);
    if (m_Changed.wait_for(lock, kLongestPicture, [this] { return !m_Pacing || m_HandedOn >= m_Frames; }))
        return true;
    std::fprintf(stderr, "Capture: frame %llu's picture was not handed on in %lld s; going on without it\n",
                 static_cast<unsigned long long>(m_Frames), static_cast<long long>(kLongestPicture.count()));
    return false;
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
