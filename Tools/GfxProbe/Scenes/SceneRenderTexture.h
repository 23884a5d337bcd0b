#pragma once

#include <string>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

// A square colour texture with a 16-bit depth surface, as the render-to-texture scenes draw into.
struct SceneRenderTexture
{
    TextureID texture = 0;
    RenderSurfaceHandle color = nullptr;
    RenderSurfaceHandle depth = nullptr;
};

// Creates the surfaces and makes them the target; false with the reason
// (and nothing left behind) when either step fails.
bool BeginSceneRenderTexture(GfxDevice& device, int size, SceneRenderTexture& target, std::string& error);
// The colour surface owns the texture and deletes it with itself.
void ReleaseSceneRenderTexture(GfxDevice& device, SceneRenderTexture& target);
