#pragma once

// The player's frames as the clock of the cameras that do not pace
// themselves (image sequences): once it is on, a session reads such a source
// once for each frame the player begins rather than at the output's frame
// duration, so a player slowed by load still meets every picture in turn, a
// picture a frame, and the pictures stay in step with its scripted input.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace Capture
{
class FrameClock
{
public:
    static FrameClock& Shared();

    // At start-up, before a session starts; off by default.
    void SetOn(bool on);
    bool IsOn() const;
    // As each of the player's frames begins.
    void BeginFrame();
    uint64_t GetFrames() const;
    // Waits until more than `frames` frames have begun, or until stopped()
    // holds when woken; false when stopped. Stoppers call Wake after setting
    // what stopped() reads.
    bool WaitPast(uint64_t frames, const std::function<bool()>& stopped);
    void Wake();

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_On = false;
    uint64_t m_Frames = 0;
};
} // namespace Capture
