#pragma once

// Hands the touches of one source (scripted input, a window's mouse) to the
// key window's root view (the view of its root view controller, else the
// window itself), or to the subview of it that takes touches in its place,
// with the previous location and every finger of that source still down; a
// view without multiple touch gets only the first finger down, the others
// not at all.

#include "Platform/UI/Touch.h"

#include <map>
#include <set>

class TouchDispatcher
{
public:
    enum class Result
    {
        Delivered,
        // Not for the view: it has no key window, or it takes one finger and another is down.
        NotTaken,
        // A finger that was not down did not begin, or a finger down began again.
        OutOfSequence,
    };

    // The touch's timestamp and previous location are set here.
    Result Deliver(Touch touch);

private:
    std::map<int32_t, Touch> m_TouchesDown;
    std::set<int32_t> m_UnseenTouches;
};

// Seconds since the first call, the clock of touch and acceleration timestamps.
double GetInputTimestamp();
