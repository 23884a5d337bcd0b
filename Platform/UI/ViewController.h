#pragma once

// View controllers and interface orientation. Interface orientations:
// 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape right.
// A device turned to landscape left shows the interface in landscape right
// and the other way round (the home button ends up on the other side).

#include "Platform/UI/Geometry.h"

class View;

// The interface orientation for a device orientation; 0 for unknown, face up and face down.
int InterfaceOrientationForDeviceOrientation(int deviceOrientation);
bool IsLandscapeInterfaceOrientation(int orientation);

class ViewController
{
public:
    virtual ~ViewController();

    View* GetView() const { return m_View; }
    void SetView(View* view) { m_View = view; }
    bool WantsFullScreenLayout() const { return m_WantsFullScreenLayout; }
    void SetWantsFullScreenLayout(bool wants) { m_WantsFullScreenLayout = wants; }
    int GetInterfaceOrientation() const { return m_InterfaceOrientation; }

    virtual bool shouldAutorotateToInterfaceOrientation(int orientation);
    virtual void willRotateToInterfaceOrientation(int orientation, double duration);
    virtual void didRotateFromInterfaceOrientation(int fromOrientation);

    // Rotates to an orientation the controller accepts and is not in yet:
    // will-rotate, the view laid out for the screen in that orientation, the
    // status bar turned, did-rotate. False when nothing turned.
    bool RotateToInterfaceOrientation(int orientation);

    // Turns the key window's root view controller to the device orientation
    // when the controller accepts it.
    static void attemptRotationToDeviceOrientation();

    static constexpr double kRotationDuration = 0.3;

private:
    View* m_View = nullptr;
    int m_InterfaceOrientation = 1;
    bool m_WantsFullScreenLayout = false;
};
