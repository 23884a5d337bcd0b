#include "Classes/ShellInput.h"

#include "Classes/iPhone_GlesSupport.h"
#include "Platform/UI/HardwareKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Player/Player.h"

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

// The character a key types: the printable ones their own, tab and return their control codes.
uint16_t KeyCharacter(const std::string& name)
{
    if (name == "tab")
        return '\t';
    if (name == "return")
        return '\n';
    if (name == "space")
        return ' ';
    return name.size() == 1 && name[0] > ' ' && name[0] < 127 ? static_cast<uint16_t>(name[0]) : 0;
}

// A hardware key reaches the GUI as a key event too, for its keyboard navigation and text editing.
void QueueGUIKeyEvent(const KeyChange& change)
{
    GUIEventManager* gui = GetGUIEventManagerPtr();
    const int keyCode = KeyCodeFromName(change.name);
    if (gui == nullptr || keyCode == 0)
        return;
    InputEventRecord event;
    event.type = change.down ? kEventKeyDown : kEventKeyUp;
    event.keyCode = static_cast<uint16_t>(keyCode);
    event.character = change.down ? KeyCharacter(change.name) : 0;
    const InputManager* input = GetInputManagerPtr();
    if (input != nullptr && (input->GetKey(KeyCodeFromName("left shift")) || input->GetKey(KeyCodeFromName("right shift"))))
        event.modifiers |= kEventModifierShift;
    gui->QueueEvent(event);
}
}

void StartShellInput()
{
    InitPlatformInput();
    // The player's clean-up stops what started here.
    SetPlatformInputShutdown(&ShutdownPlatformInput);
}

void UpdateShellInputPerFrame()
{
    UpdateMotionSensors();
    UpdateTouchesPerFrame();
    for (const KeyChange& change : HardwareKeyboard::Shared().TakeChanges())
    {
        ForwardKey(change.name, change.down);
        QueueGUIKeyEvent(change);
    }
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
