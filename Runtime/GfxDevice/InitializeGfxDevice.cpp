#include "Runtime/GfxDevice/GfxDevice.h"

// Kept apart: CreateGraphicsDevice belongs to the application shell, which
// links this start-up step.
bool InitializeGfxDevice()
{
    GfxDevice* device = CreateGraphicsDevice();
    SetGfxDevice(device);
    return device != nullptr;
}
