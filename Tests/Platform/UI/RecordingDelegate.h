#pragma once

// An application delegate that sets up a window, a root view controller and
// its view at launch, and records every selector it receives as one line.

#include "Platform/UI/Accelerometer.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingView : public View
{
public:
    explicit RecordingView(std::vector<std::string>& log) : View(Screen::Main().GetBounds()), m_Log(log) {}

    void touchesBegan(const TouchEvent& event) override { Record("began", event); }
    void touchesMoved(const TouchEvent& event) override { Record("moved", event); }
    void touchesEnded(const TouchEvent& event) override { Record("ended", event); }
    void touchesCancelled(const TouchEvent& event) override { Record("cancelled", event); }

private:
    void Record(const char* phase, const TouchEvent& event)
    {
        const Touch& touch = event.changedTouches.at(0);
        char line[160];
        std::snprintf(line, sizeof(line), "touch %s %d at %g,%g from %g,%g taps %d fingers %zu", phase, touch.identity,
                      touch.location.x, touch.location.y, touch.previousLocation.x, touch.previousLocation.y,
                      touch.tapCount, event.allTouches.size());
        m_Log.push_back(line);
    }

    std::vector<std::string>& m_Log;
};

class RecordingDelegate : public ApplicationDelegate, public AccelerometerDelegate
{
public:
    std::vector<std::string> log;
    // Runs at the end of launching, for tests that act from inside the application.
    std::function<void(Application&)> onLaunch;
    std::function<void(Application&)> onBecomeActive;
    // The view's multiple-touch property when launching.
    bool multipleTouch = true;

    bool applicationDidFinishLaunchingWithOptions(Application& application, const LaunchOptions& options) override
    {
        std::string line = "launch";
        if (options.localNotification)
            line += " local:" + options.localNotification->alertBody.value_or("");
        if (options.remoteNotification)
            line += " remote";
        log.push_back(line);
        m_Window = std::make_unique<Window>(Screen::Main().GetBounds());
        m_View = std::make_unique<RecordingView>(log);
        m_View->SetMultipleTouchEnabled(multipleTouch);
        m_Controller.SetView(m_View.get());
        m_Window->SetRootViewController(&m_Controller);
        m_Window->makeKeyAndVisible();
        Accelerometer::Shared().SetDelegate(this);
        if (onLaunch)
            onLaunch(application);
        return false;
    }
    void applicationWillResignActive(Application&) override { log.push_back("resign"); }
    void applicationDidBecomeActive(Application& application) override
    {
        log.push_back("active");
        if (onBecomeActive)
            onBecomeActive(application);
    }
    void applicationDidEnterBackground(Application&) override { log.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { log.push_back("foreground"); }
    void applicationDidReceiveMemoryWarning(Application&) override { log.push_back("memory"); }
    void applicationGraphicsContextLost(Application&) override { log.push_back("context lost"); }
    void applicationWillTerminate(Application&) override
    {
        log.push_back("terminate");
        Accelerometer::Shared().SetDelegate(nullptr);
    }
    void applicationDidReceiveLocalNotification(Application&, const PlatformLocalNotification& notification) override
    {
        log.push_back("local " + notification.alertBody.value_or("(none)"));
    }
    void applicationDidReceiveRemoteNotification(Application&, const RemoteNotificationPayload& payload) override
    {
        const PropertyListValue aps(payload.count("aps") ? payload.at("aps") : PropertyListValue());
        const PropertyListValue* alert = aps.Find("alert");
        log.push_back("remote " + (alert ? alert->AsString() : std::string("(none)")));
    }
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&, const std::vector<uint8_t>& token) override
    {
        log.push_back("token " + std::to_string(token.size()) + " bytes, first " + std::to_string(token.at(0)));
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&, const std::string& error) override
    {
        log.push_back("registration error " + error);
    }
    void accelerometerDidAccelerate(const Acceleration& acceleration) override
    {
        char line[96];
        std::snprintf(line, sizeof(line), "accel %g %g %g", acceleration.x, acceleration.y, acceleration.z);
        log.push_back(line);
    }

    ViewController& Controller() { return m_Controller; }

private:
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<RecordingView> m_View;
    ViewController m_Controller;
};
