#include "Classes/ShellInput.h"

#include "Classes/iPhone_GlesSupport.h"
#include "Platform/UI/HardwareKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/Graphics/ScreenManager.h"

namespace
{
int ScreenHeight()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}

void QueueGUIMouseEvent(const EmulatedMouseEvent& mouse)
{
    GUIEventManager* gui = GetGUIEventManagerPtr();
    if (gui == nullptr)
        return;
    InputEventRecord event;
    event.type = mouse.type;
    event.mousePosition = mouse.mousePosition;
    event.delta = mouse.delta;
    event.button = mouse.button;
    event.modifiers = static_cast<uint32_t>(mouse.modifiers);
    event.pressure = mouse.pressure;
    event.clickCount = mouse.clickCount;
    event.character = mouse.character;
    event.keyCode = mouse.keyCode;
    gui->QueueEvent(event);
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
    for (const KeyChange& change : HardwareKeyboard::Shared().TakeChanges())
        ForwardKey(change.name, change.down);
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
    host.queueMouseEvent = &QueueGUIMouseEvent;
    SetPlatformInputHost(host);
}

void ReportShellDeviceOrientation(int orientation)
{
    SetDeviceOrientation(orientation);
}
