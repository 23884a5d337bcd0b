#include "Classes/OrientationSupport.h"

#include <numbers>

#include "Classes/EAGLView.h"
#include "Classes/ZorvoViewController.h"
#include "Classes/iPhone_GlesSupport.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"

namespace
{
constexpr int kAutomaticRotation = 5;

int s_CurrentOrientation = 1;
bool s_AutorotationCheckRequested = false;
std::function<void()> s_PlayerLoopStep;

bool IsPortraitLandscapeSwitch(int first, int second)
{
    return IsLandscapeOrientation(first) != IsLandscapeOrientation(second);
}

void FinishRendering()
{
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
}

EAGLView* GetKeyWindowGLView()
{
    Window* window = Window::GetKeyWindow();
    ViewController* controller = window != nullptr ? window->GetRootViewController() : nullptr;
    return controller != nullptr ? dynamic_cast<EAGLView*>(controller->GetView()) : nullptr;
}
}

int ToScreenOrientation(int interfaceOrientation, int* allowedBit)
{
    int orientation = 1, bit = 1;
    switch (interfaceOrientation)
    {
    case 2: orientation = 2, bit = 2; break;
    case 3: orientation = 3, bit = 4; break;
    case 4: orientation = 4, bit = 8; break;
    default: break;
    }
    if (allowedBit != nullptr)
        *allowedBit = bit;
    return orientation;
}

int GetRequestedOrientation()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetRequestedOrientation() : 0;
}

bool IsOrientationAllowed(int bit)
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && (screen->GetAllowedOrientations() & bit) != 0;
}

void SetScreenOrientation(int orientation)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetScreenOrientation(orientation);
}

void RequestAutorotationCheck()
{
    s_AutorotationCheckRequested = true;
}

int GetCurrentInterfaceOrientation()
{
    return s_CurrentOrientation;
}

void SetCurrentInterfaceOrientation(int orientation)
{
    s_CurrentOrientation = orientation;
}

bool IsLandscapeOrientation(int orientation)
{
    return orientation == 3 || orientation == 4;
}

AffineTransform GetOrientationViewTransform(int orientation)
{
    const float quarterTurn = static_cast<float>(std::numbers::pi / 2.0);
    switch (orientation)
    {
    case 2: return AffineTransform::Rotation(2.0f * quarterTurn);
    case 3: return AffineTransform::Rotation(quarterTurn);
    case 4: return AffineTransform::Rotation(-quarterTurn);
    default: return AffineTransform::Identity();
    }
}

Rect GetOrientationViewBounds(int orientation)
{
    const Rect screen = Screen::Main().GetBounds();
    if (IsLandscapeOrientation(orientation))
        return Rect{Point{screen.origin.y, screen.origin.x}, Size{screen.size.height, screen.size.width}};
    return screen;
}

void SetRelayoutPlayerLoopStep(std::function<void()> step)
{
    s_PlayerLoopStep = std::move(step);
}

void RelayoutSurface(EAGLView* glView)
{
    GLViewSurface& surface = GetMainSurface();
    DestroySurfaceWithContext(&surface);
    CreateSurface(glView, &surface);
    if (!s_PlayerLoopStep)
        return;
    // Two frames at once, so the new layout shows without a blank frame.
    SetSuppressPresent(true);
    s_PlayerLoopStep();
    s_PlayerLoopStep();
    FinishRendering();
    SetSuppressPresent(false);
    PresentSurface(&surface);
}

void ApplyRequestedOrientation()
{
    const int requested = GetRequestedOrientation();
    if (requested == kAutomaticRotation)
    {
        const bool recheck = s_AutorotationCheckRequested || HaveOrientationSettingsChanged();
        if (recheck && CompareSystemVersions(Device::Current().GetSystemVersion(), "5.0") >= 0)
            ViewController::attemptRotationToDeviceOrientation();
        s_AutorotationCheckRequested = false;
        ClearOrientationSettingsChanged();
        return;
    }
    // No request (0) has no layout to apply: the tables hold only 1..4.
    if (requested == s_CurrentOrientation || requested < 1 || requested > 4)
        return;
    FinishRendering();
    if (EAGLView* glView = GetKeyWindowGLView())
    {
        glView->SetTransform(GetOrientationViewTransform(requested));
        glView->SetBounds(GetOrientationViewBounds(requested));
    }
    Application::Shared().SetStatusBarOrientation(requested);
    ZEDIZorvoPlayer::getInstance()->setOrientation(requested);
    SetScreenOrientation(requested);
    if (IsPortraitLandscapeSwitch(requested, s_CurrentOrientation))
        if (EAGLView* glView = GetKeyWindowGLView())
            RelayoutSurface(glView);
    s_CurrentOrientation = requested;
}

void ResetOrientationSupport()
{
    s_CurrentOrientation = 1;
    s_AutorotationCheckRequested = false;
    s_PlayerLoopStep = nullptr;
}
