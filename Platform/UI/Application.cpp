#include "Platform/UI/Application.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/DataFolders.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/InputScriptPlayer.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/LifeCycleSignals.h"
#include "Platform/UI/RunLoop.h"

#include <memory>
#include <optional>

void ApplicationDelegate::applicationWillResignActive(Application&) {}
void ApplicationDelegate::applicationDidBecomeActive(Application&) {}
void ApplicationDelegate::applicationDidEnterBackground(Application&) {}
void ApplicationDelegate::applicationWillEnterForeground(Application&) {}
void ApplicationDelegate::applicationDidReceiveMemoryWarning(Application&) {}
void ApplicationDelegate::applicationGraphicsContextLost(Application&) {}
void ApplicationDelegate::applicationWillTerminate(Application&) {}
void ApplicationDelegate::applicationDidReceiveLocalNotification(Application&, const PlatformLocalNotification&) {}
void ApplicationDelegate::applicationDidReceiveRemoteNotification(Application&, const RemoteNotificationPayload&) {}
void ApplicationDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&, const std::vector<uint8_t>&) {}
void ApplicationDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(Application&, const std::string&) {}

namespace
{
// Seconds of the calendar units that have a fixed length; 0 for the others.
double FixedRepeatSeconds(int calendarUnit)
{
    switch (calendarUnit)
    {
    case 16: return 24.0 * 60.0 * 60.0;      // day
    case 32: return 60.0 * 60.0;             // hour
    case 64: return 60.0;                    // minute
    case 128: return 1.0;                    // second
    case 256: return 7.0 * 24.0 * 60.0 * 60.0; // week
    default: return 0.0;
    }
}

} // namespace

Application& Application::Shared()
{
    static Application application;
    return application;
}

void Application::Reset()
{
    cancelAllLocalNotifications();
    auto observers = std::move(m_FrameObservers);
    const uint64_t lastObserver = m_LastFrameObserver;
    *this = Application();
    m_FrameObservers = std::move(observers);
    m_LastFrameObserver = lastObserver;
}

void Application::Launch(ApplicationDelegate& delegate, const LaunchOptions& options)
{
    m_Delegate = &delegate;
    m_State = ApplicationState::Inactive;
    delegate.applicationDidFinishLaunchingWithOptions(*this, options);
    BecomeActive();
}

void Application::ResignActive()
{
    if (m_State != ApplicationState::Active)
        return;
    m_State = ApplicationState::Inactive;
    m_Delegate->applicationWillResignActive(*this);
}

void Application::BecomeActive()
{
    if (m_State == ApplicationState::Background)
        EnterForeground();
    if (m_State != ApplicationState::Inactive)
        return;
    m_State = ApplicationState::Active;
    m_Delegate->applicationDidBecomeActive(*this);
}

void Application::EnterBackground()
{
    ResignActive();
    if (m_State != ApplicationState::Inactive)
        return;
    m_State = ApplicationState::Background;
    m_Delegate->applicationDidEnterBackground(*this);
}

void Application::EnterForeground()
{
    if (m_State != ApplicationState::Background)
        return;
    m_State = ApplicationState::Inactive;
    m_Delegate->applicationWillEnterForeground(*this);
}

void Application::ReceiveMemoryWarning()
{
    if (m_State != ApplicationState::NotRunning)
        m_Delegate->applicationDidReceiveMemoryWarning(*this);
}

void Application::LoseGraphicsContext()
{
    if (m_State != ApplicationState::NotRunning)
        m_Delegate->applicationGraphicsContextLost(*this);
}

void Application::Terminate()
{
    if (m_State == ApplicationState::NotRunning)
        return;
    ResignActive();
    m_State = ApplicationState::NotRunning;
    m_Delegate->applicationWillTerminate(*this);
    RunLoop::Main().Finish();
}

void Application::ReceiveLocalNotification(const PlatformLocalNotification& notification)
{
    if (m_State != ApplicationState::NotRunning)
        m_Delegate->applicationDidReceiveLocalNotification(*this, notification);
}

void Application::ReceiveRemoteNotification(const RemoteNotificationPayload& payload)
{
    if (m_State != ApplicationState::NotRunning)
        m_Delegate->applicationDidReceiveRemoteNotification(*this, payload);
}

void Application::DeliverRemoteNotificationDeviceToken(const std::vector<uint8_t>& deviceToken)
{
    if (m_State != ApplicationState::NotRunning)
        m_Delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, deviceToken);
}

void Application::DeliverRemoteNotificationRegistrationError(const std::string& errorDescription)
{
    if (m_State != ApplicationState::NotRunning)
        m_Delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(*this, errorDescription);
}

void Application::scheduleLocalNotification(const PlatformLocalNotification& notification)
{
    const double delay = notification.fireDate - CurrentTimeSinceReferenceDate();
    // The timer finds its notification by its own id, known only once it exists;
    // it cannot fire before this function returns to the loop.
    auto id = std::make_shared<uint64_t>(0);
    *id = RunLoop::Main().PerformAfterDelay(delay, [this, id] { FireLocalNotification(*id); });
    if (*id != 0)
        m_Scheduled.emplace(*id, notification);
}

void Application::FireLocalNotification(uint64_t timer)
{
    const auto found = m_Scheduled.find(timer);
    if (found == m_Scheduled.end())
        return;
    PlatformLocalNotification notification = found->second;
    m_Scheduled.erase(found);
    if (const double repeat = FixedRepeatSeconds(notification.repeatInterval); repeat > 0.0)
    {
        // Firings missed while the timer waited are skipped, not replayed.
        PlatformLocalNotification next = notification;
        const double now = CurrentTimeSinceReferenceDate();
        while (next.fireDate <= now)
            next.fireDate += repeat;
        scheduleLocalNotification(next);
    }
    presentLocalNotificationNow(notification);
}

void Application::presentLocalNotificationNow(const PlatformLocalNotification& notification)
{
    if (m_State == ApplicationState::Active)
        ReceiveLocalNotification(notification);
    else
        m_Presented.push_back(notification);
}

void Application::cancelLocalNotification(const PlatformLocalNotification& notification)
{
    for (auto entry = m_Scheduled.begin(); entry != m_Scheduled.end();)
    {
        if (entry->second == notification)
        {
            RunLoop::Main().CancelTimer(entry->first);
            entry = m_Scheduled.erase(entry);
        }
        else
            ++entry;
    }
}

void Application::cancelAllLocalNotifications()
{
    for (const auto& [timer, notification] : m_Scheduled)
        RunLoop::Main().CancelTimer(timer);
    m_Scheduled.clear();
}

std::vector<PlatformLocalNotification> Application::scheduledLocalNotifications() const
{
    std::vector<PlatformLocalNotification> scheduled;
    for (const auto& [timer, notification] : m_Scheduled)
        scheduled.push_back(notification);
    return scheduled;
}

void Application::BeginFrame()
{
    // Looked up afresh after each one, as an observer may remove others; a
    // copy runs, as it may remove itself.
    for (auto next = m_FrameObservers.begin(); next != m_FrameObservers.end();)
    {
        const uint64_t observer = next->first;
        const std::function<bool()> run = next->second;
        if (!run())
            m_FrameObservers.erase(observer);
        next = m_FrameObservers.upper_bound(observer);
    }
}

uint64_t Application::AddFrameObserver(std::function<bool()> observer)
{
    m_FrameObservers.emplace(++m_LastFrameObserver, std::move(observer));
    return m_LastFrameObserver;
}

void Application::RemoveFrameObserver(uint64_t observer)
{
    m_FrameObservers.erase(observer);
}

void Application::registerForRemoteNotificationTypes(int types)
{
    m_RemoteNotificationTypes = types;
}

void Application::unregisterForRemoteNotifications()
{
    m_RemoteNotificationTypes = 0;
}

void Application::SetStatusBarOrientation(int orientation)
{
    m_StatusBarOrientation = orientation >= 1 && orientation <= 4 ? orientation : 1;
    Keyboard::Shared().SetInterfaceOrientation(m_StatusBarOrientation);
}

int UIApplicationMain(const ApplicationOptions& options, ApplicationDelegate& delegate)
{
    if (!InitializeMainBundle(options.bundleFolder))
        return 1;
    if (!options.dataRoot.empty())
        SetDataRoot(options.dataRoot);

    DeviceProfile profile;
    if (!options.deviceProfile.empty() && !LoadDeviceProfile(options.deviceProfile, profile))
        return 1;
    Device::Current().ApplyProfile(profile);

    InputScript script;
    if (!options.inputScript.empty() && !ReadInputScriptFile(options.inputScript, script))
        return 1;

    RunLoop& loop = RunLoop::Main();
    loop.Reopen();
    Application& application = Application::Shared();
    application.Reset();

    const LifeCycleSignals signals;
    InputScriptPlayer player(loop, script, options.frameClock ? ScriptClock::Frames : ScriptClock::Wall);
    const uint64_t playerFrames = application.AddFrameObserver([&player] {
        player.BeginFrame();
        return true;
    });
    loop.PerformOnLoopThread([&] {
        application.Launch(delegate, script.launchOptions);
        player.Start();
    }, false);
    loop.Run();
    application.RemoveFrameObserver(playerFrames);
    return 0;
}
