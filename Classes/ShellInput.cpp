#include "Classes/ShellInput.h"

#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"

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
