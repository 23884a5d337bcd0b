#include "Tools/GfxProbe/Scenes/SceneRenderTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"

bool BeginSceneRenderTexture(GfxDevice& device, int size, SceneRenderTexture& target, std::string& error)
{
    target.texture = device.CreateTextureID();
    target.color = device.CreateRenderColorSurface(target.texture, size, size, kRTFormatARGB32, 0);
    target.depth = device.CreateRenderDepthSurface(0, size, size, kDepthFormat16);
    if (target.color == nullptr || target.depth == nullptr)
    {
        error = "render surfaces were not created";
        ReleaseSceneRenderTexture(device, target);
        return false;
    }
    if (!device.SetRenderTargets(1, &target.color, target.depth, 0, 0))
    {
        error = "the render texture could not be made the target";
        ReleaseSceneRenderTexture(device, target);
        return false;
    }
    return true;
}

void ReleaseSceneRenderTexture(GfxDevice& device, SceneRenderTexture& target)
{
    if (target.color != nullptr)
        device.DestroyRenderSurface(target.color);
    else
        device.DeleteTexture(target.texture);
    if (target.depth != nullptr)
        device.DestroyRenderSurface(target.depth);
}
