#include "Platform/UI/InputScriptPlayer.h"

#include "Platform/UI/Accelerometer.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <chrono>
#include <cstdio>

double GetInputTimestamp()
{
    static const RunLoop::Clock::time_point start = RunLoop::Clock::now();
    return std::chrono::duration<double>(RunLoop::Clock::now() - start).count();
}

InputScriptPlayer::InputScriptPlayer(RunLoop& loop, InputScript script)
    : m_Loop(loop)
    , m_Script(std::move(script))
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
    ScheduleNext();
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
    case ScriptedEventType::Terminate: application.Terminate(); break;
    case ScriptedEventType::LocalNotification: application.ReceiveLocalNotification(event.localNotification); break;
    case ScriptedEventType::RemoteNotification: application.ReceiveRemoteNotification(event.remotePayload); break;
    case ScriptedEventType::DeviceToken: application.DeliverRemoteNotificationDeviceToken(event.bytes); break;
    case ScriptedEventType::RegistrationError: application.DeliverRemoteNotificationRegistrationError(event.text); break;
    case ScriptedEventType::KeyboardText: Keyboard::Shared().TypeText(event.text); break;
    case ScriptedEventType::KeyboardReturn: Keyboard::Shared().PressReturn(); break;
    }
}

void InputScriptPlayer::DeliverTouch(const ScriptedEvent& event)
{
    Touch touch = event.touch;
    touch.timestamp = GetInputTimestamp();
    const bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    // A finger the view did not take stays unseen until it lifts.
    if (m_UnseenTouches.contains(touch.identity))
    {
        if (ends)
            m_UnseenTouches.erase(touch.identity);
        return;
    }
    const auto down = m_TouchesDown.find(touch.identity);
    // A finger that was not down can only begin; a finger down cannot begin again.
    if ((down == m_TouchesDown.end()) != (touch.phase == TouchPhase::Began))
    {
        std::fprintf(stderr, "input script: touch %d %s, ignored\n", touch.identity,
                     touch.phase == TouchPhase::Began ? "began while down" : "is not down");
        return;
    }
    Window* window = Window::GetKeyWindow();
    if (!window)
        return;
    ViewController* controller = window->GetRootViewController();
    View& view = controller && controller->GetView() ? *controller->GetView() : *window;
    // Without multiple touch a view sees only the first finger down.
    if (touch.phase == TouchPhase::Began && !view.IsMultipleTouchEnabled() && !m_TouchesDown.empty())
    {
        m_UnseenTouches.insert(touch.identity);
        return;
    }
    touch.previousLocation = down == m_TouchesDown.end() ? touch.location : down->second.location;

    TouchEvent touchEvent;
    touchEvent.timestamp = touch.timestamp;
    touchEvent.changedTouches.push_back(touch);
    m_TouchesDown[touch.identity] = touch;
    for (const auto& [identity, finger] : m_TouchesDown)
        touchEvent.allTouches.push_back(finger);
    if (ends)
        m_TouchesDown.erase(touch.identity);

    switch (touch.phase)
    {
    case TouchPhase::Began: view.touchesBegan(touchEvent); break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: view.touchesMoved(touchEvent); break;
    case TouchPhase::Ended: view.touchesEnded(touchEvent); break;
    case TouchPhase::Cancelled: view.touchesCancelled(touchEvent); break;
    }
}
