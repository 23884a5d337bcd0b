#pragma once

// Plays an input script on the main run loop, strictly in file order.
// Touches go to the key window's root view through a touch dispatcher (see
// TouchDispatcher.h); accelerations to the accelerometer; device orientations
// to the device, followed by an autorotation attempt; the rest to the
// application and the keyboard.
//
// On the wall clock an event runs from a timer at its time after Start. On
// the player's frame clock it runs as the frame its time falls due in begins
// (see FrameClock.h), the first frame after Start being frame 0.

#include "Platform/UI/FrameClock.h"
#include "Platform/UI/InputScript.h"
#include "Platform/UI/RunLoop.h"
#include "Platform/UI/TouchDispatcher.h"

class InputScriptPlayer
{
public:
    InputScriptPlayer(RunLoop& loop, InputScript script, ScriptClock clock = ScriptClock::Wall);
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    void Start();
    // On the frame clock: a frame begins, and the events due by its time run
    // before it. Does nothing on the wall clock.
    void BeginFrame();
    bool IsDone() const { return m_Next >= m_Script.events.size(); }

private:
    void ScheduleNext();
    void Deliver(const ScriptedEvent& event);
    void DeliverTouch(const ScriptedEvent& event);

    RunLoop& m_Loop;
    InputScript m_Script;
    ScriptClock m_Clock;
    size_t m_Next = 0;
    FrameClockCount m_Frames;
    RunLoop::Clock::time_point m_Start;
    RunLoop::TimerId m_Timer = 0;
    TouchDispatcher m_Touches;
};
