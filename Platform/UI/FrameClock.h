#pragma once

// What scripted times are measured on. On the wall clock a time counts
// seconds from the script's start. On the player's frame clock
// (--frame-clock) it counts the player's frames instead: frame n stands at
// n / kFramesPerSecond seconds, the first frame to begin after the start
// being frame 0, and a time falls due as the first frame standing at or past
// it begins. A slow frame then delays the times of the frames after it
// instead of taking them in with its own, so a loaded machine meets every
// scripted time in the same frame as an idle one.

#include "Platform/Capture/CaptureFrameClock.h"

#include <cmath>
#include <cstdint>

enum class ScriptClock
{
    Wall,
    Frames,
};

class FrameClockCount
{
public:
    static constexpr double kFramesPerSecond = Capture::FrameClock::kFramesPerSecond;

    // The next frame to begin is frame 0 again.
    void Restart() { m_Frame = 0; }
    // Whether the time is due by the frame now beginning.
    bool IsDue(double seconds) const { return FrameOfTime(seconds) <= double(m_Frame); }
    // The frame now beginning has taken its times; the next one is counted.
    void Advance() { ++m_Frame; }

private:
    // The first frame standing at or past the time, kept a double as times may
    // lie beyond any frame count; the slack keeps a time of a whole number of
    // frames (0.1 s is 3.0000000000000004 frames) on its frame.
    static double FrameOfTime(double seconds) { return std::ceil(seconds * kFramesPerSecond - 1e-6); }

    int64_t m_Frame = 0;
};
