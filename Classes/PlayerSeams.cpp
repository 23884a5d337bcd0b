#include "Classes/PlayerSeams.h"

#include <string>

#include "Classes/AppController.h"
#include "Classes/EAGLView.h"
#include "Classes/ScriptMessageSending.h"
#include "Classes/ShellInput.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Screen.h"
#include "PlatformDependent/iPhoneScreen/ScreenPlatform.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Camera/ScreenshotTiles.h"
#include "Runtime/Input/TimeManagerDelayedCallSource.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/Player.h"

namespace
{
constexpr float kTabletDotsPerScale = 130.0f;
constexpr float kPhoneDotsPerScale = 160.0f;

bool IsGLViewMultipleTouchEnabled()
{
    const EAGLView* view = GetEAGLView();
    return view != nullptr && view->IsMultipleTouchEnabled();
}

void SetGLViewMultipleTouchEnabled(bool enabled)
{
    if (EAGLView* view = GetEAGLView())
        view->SetMultipleTouchEnabled(enabled);
}

// The application's idle timer and the main screen of the device profile.
class DeviceScreenPlatform final : public ScreenPlatform
{
public:
    bool GetScreenCanDarken() const override { return !Application::Shared().IsIdleTimerDisabled(); }
    void SetScreenCanDarken(bool canDarken) override { Application::Shared().SetIdleTimerDisabled(!canDarken); }
    float GetScreenDPI() const override
    {
        const bool tablet = Device::Current().GetModel().starts_with("iPad");
        return Screen::Main().GetScale() * (tablet ? kTabletDotsPerScale : kPhoneDotsPerScale);
    }
};
DeviceScreenPlatform s_ScreenPlatform;

void ReportDeviceOrientation()
{
    ReportShellDeviceOrientation(Device::Current().GetOrientation());
}
}

void InstallPlayerSeams()
{
    // Delayed calls (Invoke, coroutine waits, timed destruction) run on the
    // time manager's clock, and a finished operation finds the object whose
    // coroutine waits for it.
    SetDelayedCallTimeSource(&GetTimeManagerDelayedCallSource());
    AsyncOperation::SetInstanceIDResolver(&Object::IDToPointer);

    InstallShellInputHost(ShellTouchView{&IsGLViewMultipleTouchEnabled, &SetGLViewMultipleTouchEnabled});

    ReportDeviceOrientation();
    // One observer for the process, however often the seams are installed.
    static const NotificationCenter::ObserverId orientationObserver = NotificationCenter::Default().AddObserver(
        kDeviceOrientationDidChangeNotification, [](const std::string&, const void*) { ReportDeviceOrientation(); });
    static_cast<void>(orientationObserver);

    SetScreenPlatform(&s_ScreenPlatform);
    // Super-sized screenshots render the cameras once per tile.
    SetScreenshotTileRenderer(&RenderScreenshotTile);
    GetScriptMessageQueue().SetSender(&SendScriptMessage);
}

void CleanupPlayer()
{
    WaitForScreenshotWriter();
    PlayerCleanup(true, true);
}
