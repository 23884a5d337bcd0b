#pragma once

#include "Platform/Capture/CaptureFrameClock.h"

// The shared frame clock on for one test, and off again for the others whatever happens in it.
struct FrameClockOn
{
    Capture::FrameClock& clock;
    explicit FrameClockOn(Capture::FrameClock& c = Capture::FrameClock::Shared()) : clock(c) { clock.SetOn(true); }
    ~FrameClockOn() { clock.SetOn(false); }
};
