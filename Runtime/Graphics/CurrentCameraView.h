#pragma once

// What the textures follow of the cameras, which build on them: the screen
// target takes back the viewport of the camera being set up, temporary
// buffers of size -1 take the current camera's size, and screen pixels are
// read relative to the window. The render manager provides it.

#include "Runtime/Camera/Matrices/RectInt.h"
#include "Runtime/Math/Rect.h"

class CurrentCameraView
{
public:
    virtual ~CurrentCameraView() = default;
    virtual const RectInt& GetCurrentViewport() const = 0;
    // Where the window lies on the screen.
    virtual const Rectf& GetWindowRectOnScreen() const = 0;
    // False when no camera is current.
    virtual bool GetCurrentCameraPixelRect(Rectf& outRect) const = 0;
};

// The render manager of the manager context; null before it is loaded.
const CurrentCameraView* GetCurrentCameraView();
