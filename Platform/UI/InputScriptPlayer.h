#pragma once

// Plays an input script on the main run loop: each event at its time after
// Start, strictly in file order. Touches go to the key window's root view
// (the view of its root view controller, else the window itself), with the
// previous location and every finger still down; a view without multiple
// touch gets only the first finger down, the others not at all; accelerations to the
// accelerometer; device orientations to the device, followed by an
// autorotation attempt; the rest to the application and the keyboard.

#include "Platform/UI/InputScript.h"
#include "Platform/UI/RunLoop.h"

#include <map>
#include <set>

class InputScriptPlayer
{
public:
    InputScriptPlayer(RunLoop& loop, InputScript script);
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    void Start();
    bool IsDone() const { return m_Next >= m_Script.events.size(); }

private:
    void ScheduleNext();
    void Deliver(const ScriptedEvent& event);
    void DeliverTouch(const ScriptedEvent& event);

    RunLoop& m_Loop;
    InputScript m_Script;
    size_t m_Next = 0;
    RunLoop::Clock::time_point m_Start;
    RunLoop::TimerId m_Timer = 0;
    std::map<int32_t, Touch> m_TouchesDown;
    std::set<int32_t> m_UnseenTouches;
};

// Seconds since the first call, the clock of touch and acceleration timestamps.
double GetInputTimestamp();
