#pragma once

// Plays an input script on the main run loop: each event at its time after
// Start, strictly in file order. Touches go to the key window's root view
// through a touch dispatcher (see TouchDispatcher.h); accelerations to the
// accelerometer; device orientations to the device, followed by an
// autorotation attempt; the rest to the application and the keyboard.

#include "Platform/UI/InputScript.h"
#include "Platform/UI/RunLoop.h"
#include "Platform/UI/TouchDispatcher.h"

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
    TouchDispatcher m_Touches;
};
