#include "Runtime/Camera/RenderLoopLights.h"

#include "Runtime/GfxDevice/GfxDevice.h"

// Scenes are drawn without lights: no object gathers any, every pass gets
// the lights switched off and the device's ambient as it is.

void BeginCameraLights(RenderLoopContext&) {}

void EndCameraLights() {}

int AddForwardObjectLights(const VisibleNode&, bool, bool, bool, int, bool, const ColorRGBAf&, MemoryBlock&,
                           MemoryBlock&)
{
    return 0;
}

void AddVertexLitObjectLights(const VisibleNode&, bool, MemoryBlock&, MemoryBlock&) {}

ColorRGBAf GetAmbientLight()
{
    return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
}

void SetupAmbient() {}

void SetupUnlitPass()
{
    GetGfxDevice().DisableLights(0);
}

void SetupForwardVertexPass(const MemoryBlock&, size_t)
{
    GetGfxDevice().DisableLights(0);
}

void SetupVertexLitPass(const MemoryBlock&, size_t)
{
    GetGfxDevice().DisableLights(0);
}

void SetupForwardBasePass(const MemoryBlock&, size_t)
{
    GetGfxDevice().DisableLights(0);
}

int GetForwardPixelLightCount(const MemoryBlock&, size_t)
{
    return 0;
}

void SetupForwardAddPass(const MemoryBlock&, size_t, int) {}

bool ForwardLightsMatch(const MemoryBlock&, size_t, size_t)
{
    return true;
}

bool VertexLitLightsMatch(const MemoryBlock&, size_t, size_t)
{
    return true;
}
