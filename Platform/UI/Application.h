#pragma once

// The application object and its life cycle.
//
// UIApplicationMain(options, delegate) runs the main run loop on the
// calling thread until the application terminates, with what the command
// line asked of it (ApplicationOptions; the player's option table fills them).
// Signals trigger the life cycle: SIGTERM resigns active (when active) and
// terminates, SIGUSR1 resigns active, SIGUSR2 becomes active.
//
// States: the application launches inactive, becomes active right after
// application:didFinishLaunchingWithOptions:, and every path out of the
// active state passes applicationWillResignActive: first, termination too.

#include "Platform/UI/Notifications.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Application;

// What the command line asks of the application.
struct ApplicationOptions
{
    // The application bundle (Info.plist, Data); empty for the current folder.
    std::string bundleFolder;
    // Where the caches, documents and user defaults live; empty for the default root (DataFolders.h).
    std::string dataRoot;
    // A device profile (see Device.h); empty for the default device.
    std::string deviceProfile;
    // Scripted input and life-cycle events (see InputScript.h); empty for none.
    std::string inputScript;
    // The input's times count the player's frames, not the wall clock (see
    // InputScriptPlayer.h and BeginFrame).
    bool frameClock = false;
};

// The life-cycle selectors of the application delegate; all run on the main thread.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool applicationDidFinishLaunchingWithOptions(Application& application, const LaunchOptions& options) = 0;
    virtual void applicationWillResignActive(Application& application);
    virtual void applicationDidBecomeActive(Application& application);
    virtual void applicationDidEnterBackground(Application& application);
    virtual void applicationWillEnterForeground(Application& application);
    virtual void applicationDidReceiveMemoryWarning(Application& application);
    // The GL driver lost the application's context and every object in it.
    virtual void applicationGraphicsContextLost(Application& application);
    virtual void applicationWillTerminate(Application& application);
    virtual void applicationDidReceiveLocalNotification(Application& application, const PlatformLocalNotification& notification);
    virtual void applicationDidReceiveRemoteNotification(Application& application, const RemoteNotificationPayload& payload);
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application& application, const std::vector<uint8_t>& deviceToken);
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application& application, const std::string& errorDescription);
};

enum class ApplicationState
{
    NotRunning,
    Inactive,
    Active,
    Background,
};

class Application
{
public:
    static Application& Shared();

    ApplicationDelegate* GetDelegate() const { return m_Delegate; }
    ApplicationState GetApplicationState() const { return m_State; }

    // Life-cycle transitions (main thread). Each one first takes the steps the
    // platform would take on the way (becoming active from the background
    // enters the foreground first, entering the background resigns first) and
    // does nothing from a state where it does not apply.
    void ResignActive();
    void BecomeActive();
    void EnterBackground();
    void EnterForeground();
    void ReceiveMemoryWarning();
    void LoseGraphicsContext();
    // Resigns when active, then applicationWillTerminate: once, then finishes
    // the main run loop: UIApplicationMain returns and calls still waiting
    // for the main thread are released.
    void Terminate();

    // The player calls it as each of its frames begins, on the main thread,
    // whether the application is active or not: the frame observers run, in
    // the order they were added. With --frame-clock the input script's events
    // due by the frame's time run here.
    void BeginFrame();
    // An observer stays, through launches, until removed or until it returns
    // false; one may remove another while it runs.
    uint64_t AddFrameObserver(std::function<bool()> observer);
    void RemoveFrameObserver(uint64_t observer);

    // Received notifications go to the delegate.
    void ReceiveLocalNotification(const PlatformLocalNotification& notification);
    void ReceiveRemoteNotification(const RemoteNotificationPayload& payload);
    void DeliverRemoteNotificationDeviceToken(const std::vector<uint8_t>& deviceToken);
    void DeliverRemoteNotificationRegistrationError(const std::string& errorDescription);

    // A scheduled notification fires at its fire date: an active application
    // receives it, otherwise it is presented to the user and kept in the
    // presented list. Repeat intervals of a second, minute, hour, day or week
    // schedule it again; longer calendar units fire once.
    void scheduleLocalNotification(const PlatformLocalNotification& notification);
    void presentLocalNotificationNow(const PlatformLocalNotification& notification);
    void cancelLocalNotification(const PlatformLocalNotification& notification);
    void cancelAllLocalNotifications();
    std::vector<PlatformLocalNotification> scheduledLocalNotifications() const;
    const std::vector<PlatformLocalNotification>& GetPresentedLocalNotifications() const { return m_Presented; }

    // The answer comes later from the push service; headless, from scripted input.
    void registerForRemoteNotificationTypes(int types);
    void unregisterForRemoteNotifications();
    int GetEnabledRemoteNotificationTypes() const { return m_RemoteNotificationTypes; }

    int GetApplicationIconBadgeNumber() const { return m_BadgeNumber; }
    void SetApplicationIconBadgeNumber(int number) { m_BadgeNumber = number; }
    bool IsIdleTimerDisabled() const { return m_IdleTimerDisabled; }
    void SetIdleTimerDisabled(bool disabled) { m_IdleTimerDisabled = disabled; }
    int GetStatusBarOrientation() const { return m_StatusBarOrientation; }
    void SetStatusBarOrientation(int orientation);
    // Headless there is no status bar to draw; whether it is asked for is kept.
    bool IsStatusBarHidden() const { return m_StatusBarHidden; }
    void SetStatusBarHidden(bool hidden) { m_StatusBarHidden = hidden; }

private:
    friend int UIApplicationMain(const ApplicationOptions& options, ApplicationDelegate& delegate);

    void Launch(ApplicationDelegate& delegate, const LaunchOptions& options);
    void Reset();
    void FireLocalNotification(uint64_t timer);

    ApplicationDelegate* m_Delegate = nullptr;
    std::map<uint64_t, std::function<bool()>> m_FrameObservers;
    uint64_t m_LastFrameObserver = 0;
    ApplicationState m_State = ApplicationState::NotRunning;
    std::map<uint64_t, PlatformLocalNotification> m_Scheduled;
    std::vector<PlatformLocalNotification> m_Presented;
    int m_RemoteNotificationTypes = 0;
    int m_BadgeNumber = 0;
    bool m_IdleTimerDisabled = false;
    int m_StatusBarOrientation = 1;
    bool m_StatusBarHidden = true;
};

// Runs the application with the delegate; returns 0 after termination, 1
// when the bundle folder is missing or a file the options name cannot be read.
int UIApplicationMain(const ApplicationOptions& options, ApplicationDelegate& delegate);
