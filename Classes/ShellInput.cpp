#include "Classes/ShellInput.h"

#include "Classes/iPhone_GlesSupport.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/Graphics/ScreenManager.h"

namespace
{
int ScreenHeight()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}
}

void StartShellInput()
{
    InitPlatformInput();
}

void UpdateShellInputPerFrame()
{
    UpdateMotionSensors();
    UpdateTouchesPerFrame();
}

void ForwardShellAcceleration(double x, double y, double z, double timestamp)
{
    ForwardAcceleration(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), timestamp);
}

void InstallShellInputHost(const ShellTouchView& view)
{
    PlatformInputHost host;
    host.getContentScale = &GetContentScale;
    host.getScreenHeight = &ScreenHeight;
    host.getMultipleTouchEnabled = view.isMultipleTouchEnabled;
    host.setMultipleTouchEnabled = view.setMultipleTouchEnabled;
    SetPlatformInputHost(host);
}

void ReportShellDeviceOrientation(int orientation)
{
    SetDeviceOrientation(orientation);
}
