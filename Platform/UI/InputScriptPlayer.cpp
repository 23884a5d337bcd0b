#include "Platform/UI/InputScriptPlayer.h"

#include "Platform/UI/Accelerometer.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/HardwareKeyboard.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/ViewController.h"

#include <chrono>
#include <cstdio>

InputScriptPlayer::InputScriptPlayer(RunLoop& loop, InputScript script, ScriptClock clock)
    : m_Loop(loop)
    , m_Script(std::move(script))
    , m_Clock(clock)
{
}

InputScriptPlayer::~InputScriptPlayer()
{
    if (m_Timer)
        m_Loop.CancelTimer(m_Timer);
}

void InputScriptPlayer::Start()
{
    m_Start = RunLoop::Clock::now();
    m_Next = 0;
    m_Frames.Restart();
    if (m_Clock == ScriptClock::Wall)
        ScheduleNext();
}

void InputScriptPlayer::BeginFrame()
{
    if (m_Clock != ScriptClock::Frames)
        return;
    // A time earlier than the one before it runs right after it, in the same frame.
    // Terminating finishes the loop: what follows it never runs, as on the wall clock.
    while (!IsDone() && !m_Loop.IsFinished() && m_Frames.IsDue(m_Script.events[m_Next].time))
        Deliver(m_Script.events[m_Next++]);
    m_Frames.Advance();
}

void InputScriptPlayer::ScheduleNext()
{
    m_Timer = 0;
    if (IsDone())
        return;
    const double elapsed = std::chrono::duration<double>(RunLoop::Clock::now() - m_Start).count();
    m_Timer = m_Loop.PerformAfterDelay(m_Script.events[m_Next].time - elapsed, [this] {
        m_Timer = 0;
        const ScriptedEvent& event = m_Script.events[m_Next++];
        Deliver(event);
        ScheduleNext();
    });
}

void InputScriptPlayer::Deliver(const ScriptedEvent& event)
{
    Application& application = Application::Shared();
    switch (event.type)
    {
    case ScriptedEventType::Touch: DeliverTouch(event); break;
    case ScriptedEventType::Acceleration:
    {
        Acceleration acceleration = event.acceleration;
        acceleration.timestamp = GetInputTimestamp();
        Accelerometer::Shared().Deliver(acceleration);
        break;
    }
    case ScriptedEventType::DeviceOrientation:
        Device::Current().SetOrientation(event.orientation);
        ViewController::attemptRotationToDeviceOrientation();
        break;
    case ScriptedEventType::ResignActive: application.ResignActive(); break;
    case ScriptedEventType::BecomeActive: application.BecomeActive(); break;
    case ScriptedEventType::EnterBackground: application.EnterBackground(); break;
    case ScriptedEventType::EnterForeground: application.EnterForeground(); break;
    case ScriptedEventType::MemoryWarning: application.ReceiveMemoryWarning(); break;
    case ScriptedEventType::GraphicsContextLost: application.LoseGraphicsContext(); break;
    case ScriptedEventType::Terminate: application.Terminate(); break;
    case ScriptedEventType::LocalNotification: application.ReceiveLocalNotification(event.localNotification); break;
    case ScriptedEventType::RemoteNotification: application.ReceiveRemoteNotification(event.remotePayload); break;
    case ScriptedEventType::DeviceToken: application.DeliverRemoteNotificationDeviceToken(event.bytes); break;
    case ScriptedEventType::RegistrationError: application.DeliverRemoteNotificationRegistrationError(event.text); break;
    case ScriptedEventType::KeyboardText: Keyboard::Shared().TypeText(event.text); break;
    case ScriptedEventType::KeyboardReturn: Keyboard::Shared().PressReturn(); break;
    case ScriptedEventType::HardwareKey: HardwareKeyboard::Shared().SetKey(event.text, event.keyDown); break;
    // The input script refuses them: the location file's provider delivers them.
    case ScriptedEventType::LocationFix:
    case ScriptedEventType::Heading:
    case ScriptedEventType::LocationError: break;
    }
}

void InputScriptPlayer::DeliverTouch(const ScriptedEvent& event)
{
    if (m_Touches.Deliver(event.touch) == TouchDispatcher::Result::OutOfSequence)
        std::fprintf(stderr, "input script: touch %d %s, ignored\n", event.touch.identity,
                     event.touch.phase == TouchPhase::Began ? "began while down" : "is not down");
}
