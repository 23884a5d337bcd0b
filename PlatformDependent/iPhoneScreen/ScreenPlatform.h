#pragma once

// What the device screen manager needs of the platform (idle timer, screen
// density) and of the render manager (the window rectangle). The platform
// layer and the render manager install theirs; until then a device without
// an idle timer of its own answers.

#include "Runtime/Math/Rect.h"

class ScreenPlatform
{
public:
    virtual ~ScreenPlatform() = default;
    // The idle timer is enabled: the screen may darken.
    virtual bool GetScreenCanDarken() const = 0;
    virtual void SetScreenCanDarken(bool canDarken) = 0;
    virtual float GetScreenDPI() const = 0;
};

// Not owned; null puts back the built-in device.
void SetScreenPlatform(ScreenPlatform* platform);
ScreenPlatform& GetScreenPlatform();

// Sets the render manager's window rectangle and refreshes its cameras.
using WindowRectFunction = void (*)(const Rectf& rectangle);
// Null: no render manager, nothing to refresh.
void SetWindowRectFunction(WindowRectFunction function);
WindowRectFunction GetWindowRectFunction();
