#include "Platform/UI/ViewController.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"

#include <numbers>

int InterfaceOrientationForDeviceOrientation(int deviceOrientation)
{
    switch (deviceOrientation)
    {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 3;
    default: return 0;
    }
}

bool IsLandscapeInterfaceOrientation(int orientation)
{
    return orientation == 3 || orientation == 4;
}

ViewController::~ViewController() = default;

bool ViewController::shouldAutorotateToInterfaceOrientation(int orientation)
{
    return orientation == 1;
}

void ViewController::willRotateToInterfaceOrientation(int, double) {}

void ViewController::didRotateFromInterfaceOrientation(int) {}

bool ViewController::RotateToInterfaceOrientation(int orientation)
{
    if (orientation < 1 || orientation > 4 || orientation == m_InterfaceOrientation ||
        !shouldAutorotateToInterfaceOrientation(orientation))
        return false;
    willRotateToInterfaceOrientation(orientation, kRotationDuration);
    const int from = m_InterfaceOrientation;
    m_InterfaceOrientation = orientation;
    if (m_View)
    {
        const Rect screen = Screen::Main().GetBounds();
        const bool landscape = IsLandscapeInterfaceOrientation(orientation);
        const Size size = landscape ? Size{screen.size.height, screen.size.width} : screen.size;
        const float quarterTurn = static_cast<float>(std::numbers::pi / 2.0);
        const float angle = orientation == 2 ? 2.0f * quarterTurn : orientation == 3 ? quarterTurn : orientation == 4 ? -quarterTurn : 0.0f;
        m_View->SetBounds(Rect{Point{}, size});
        m_View->SetCenter(Point{screen.size.width * 0.5f, screen.size.height * 0.5f});
        m_View->SetTransform(orientation == 1 ? AffineTransform::Identity() : AffineTransform::Rotation(angle));
    }
    Application::Shared().SetStatusBarOrientation(orientation);
    didRotateFromInterfaceOrientation(from);
    return true;
}

void ViewController::attemptRotationToDeviceOrientation()
{
    Window* window = Window::GetKeyWindow();
    if (!window || !window->GetRootViewController())
        return;
    const int orientation = InterfaceOrientationForDeviceOrientation(Device::Current().GetOrientation());
    if (orientation != 0)
        window->GetRootViewController()->RotateToInterfaceOrientation(orientation);
}
