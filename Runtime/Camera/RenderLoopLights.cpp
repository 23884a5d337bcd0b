#include "Runtime/Camera/RenderLoopLights.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightSetup.h"
#include "Runtime/Camera/MemoryBlock.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
// The light manager whose lights are culled for the camera being drawn;
// null outside a camera's loops or in a level without render settings.
LightManager* gCameraLightManager = nullptr;

// Without a culled manager objects get empty blocks from a manager with no lights.
const LightManager& CameraLights()
{
    static const LightManager noLights;
    return gCameraLightManager != nullptr ? *gCameraLightManager : noLights;
}

ShadowCullCamera MakeShadowCullCamera(Camera& camera)
{
    ShadowCullCamera out;
    out.camera = &camera;
    out.worldToClip = camera.GetWorldToClipMatrix();
    out.worldToCamera = camera.GetWorldToCameraMatrix();
    out.cameraToWorld = camera.GetCameraToWorldMatrix();
    out.implicitWorldToCamera = camera.IsImplicitWorldToCameraMatrix();
    const Rectf pixels = camera.GetPixelRect();
    out.viewWidth = pixels.width;
    out.viewHeight = pixels.height;
    camera.GetProjectionNearFar(out.projectionNear, out.projectionFar);
    out.nearClip = camera.GetNear();
    out.farClip = camera.GetFar();
    out.fieldOfView = camera.GetFov();
    out.orthographicSize = camera.GetOrthographicSize();
    out.aspect = camera.GetAspect();
    out.orthographic = camera.GetOrthographic();
    std::copy_n(camera.GetLayerCullDistances(), kLayerCount, out.layerCullDistances);
    out.sphericalLayerCulling = camera.GetLayerCullSpherical();
    return out;
}

ObjectLightingInfo MakeObjectLightingInfo(const VisibleNode& node)
{
    ObjectLightingInfo info;
    info.worldMatrix = node.worldMatrix;
    info.worldAABB = node.worldAABB;
    info.localAABB = node.localAABB;
    info.inverseScale = node.invScale;
    BaseRenderer& renderer = *node.renderer;
    info.layer = renderer.GetLayer();
    info.useLightProbes = renderer.GetRendererType() != kRendererIntermediate && renderer.GetUseLightProbes();
    if (info.useLightProbes)
    {
        info.lightProbePosition = renderer.GetLightProbeInterpolationPosition(&node);
        info.lightProbeCell = renderer.GetLastLightProbeCell();
    }
    return info;
}

const ForwardLightsBlock& ForwardBlock(const MemoryBlock& lightData, size_t offset)
{
    return *lightData.At<ForwardLightsBlock>(offset);
}

const VertexLightsBlock& VertexLitBlock(const MemoryBlock& lightData, size_t offset)
{
    return *lightData.At<VertexLightsBlock>(offset);
}

bool SameLights(const Light* const* a, const Light* const* b, int count)
{
    return std::equal(a, a + count, b);
}
}  // namespace

void BeginCameraLights(RenderLoopContext& context)
{
    Camera& camera = *context.camera;
    ComputeShadowCullData(MakeShadowCullCamera(camera), camera.GetPosition(), context.shadowCullData);
    RenderSettings* settings = GetRenderSettingsPtr();
    gCameraLightManager = settings != nullptr ? &settings->GetLightManager() : nullptr;
    if (gCameraLightManager != nullptr)
        gCameraLightManager->StartCullLights(context.shadowCullData, false);
}

void EndCameraLights()
{
    if (gCameraLightManager != nullptr)
        gCameraLightManager->EndCullLights();
    gCameraLightManager = nullptr;
}

int AddForwardObjectLights(const VisibleNode& node, bool lightmapped, bool dualLightmaps, bool vertexLitFallback,
                           int pixelLightLimit, bool noAddPass, const ColorRGBAf& ambient, MemoryBlock& lightData,
                           MemoryBlock& scratch)
{
    const size_t offset = lightData.GetUsed();
    CameraLights().SetupForwardObjectLights(MakeObjectLightingInfo(node), lightmapped, dualLightmaps,
                                            vertexLitFallback, pixelLightLimit, noAddPass, ambient, lightData,
                                            scratch);
    return ForwardBlock(lightData, offset).pixelLightCount;
}

void AddVertexLitObjectLights(const VisibleNode& node, bool lightmapped, MemoryBlock& lightData,
                              MemoryBlock& scratch)
{
    CameraLights().SetupVertexLitObjectLights(MakeObjectLightingInfo(node), lightmapped, lightData, scratch);
}

ColorRGBAf GetAmbientLight()
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetAmbientLight() : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
}

void SetupAmbient()
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetupAmbient();
}

void SetupUnlitPass()
{
    GetGfxDevice().DisableLights(0);
}

void SetupForwardVertexPass(const MemoryBlock& lightData, size_t offset)
{
    const ForwardLightsBlock& block = ForwardBlock(lightData, offset);
    SetupVertexLightsForPass(block.vertexLightCount, block.GetLights() + block.pixelLightCount);
}

void SetupVertexLitPass(const MemoryBlock& lightData, size_t offset)
{
    const VertexLightsBlock& block = VertexLitBlock(lightData, offset);
    SetupVertexLightsForPass(block.lightCount, block.GetLights());
}

void SetupForwardBasePass(const MemoryBlock& lightData, size_t offset)
{
    SetupForwardBaseLights(ForwardBlock(lightData, offset));
}

int GetForwardPixelLightCount(const MemoryBlock& lightData, size_t offset)
{
    return ForwardBlock(lightData, offset).pixelLightCount;
}

void SetupForwardAddPass(const MemoryBlock& lightData, size_t offset, int lightIndex)
{
    const ForwardLightsBlock& block = ForwardBlock(lightData, offset);
    const float fade = lightIndex == block.pixelLightCount - 1 ? block.lastPixelLightFade : 1.0f;
    SetupForwardAddLight(*block.GetLights()[lightIndex], fade);
}

bool ForwardLightsMatch(const MemoryBlock& lightData, size_t a, size_t b)
{
    const ForwardLightsBlock& x = ForwardBlock(lightData, a);
    const ForwardLightsBlock& y = ForwardBlock(lightData, b);
    return x.mainLight == y.mainLight && x.vertexLightCount == y.vertexLightCount &&
           x.pixelLightCount == y.pixelLightCount &&
           SameLights(x.GetLights(), y.GetLights(), x.pixelLightCount + x.vertexLightCount) &&
           std::memcmp(x.sh, y.sh, sizeof(x.sh)) == 0 &&
           std::fabs(x.lastPixelLightFade - y.lastPixelLightFade) < 1e-6f &&
           std::fabs(x.lastVertexLightFade - y.lastVertexLightFade) < 1e-6f;
}

bool VertexLitLightsMatch(const MemoryBlock& lightData, size_t a, size_t b)
{
    const VertexLightsBlock& x = VertexLitBlock(lightData, a);
    const VertexLightsBlock& y = VertexLitBlock(lightData, b);
    return x.lightCount == y.lightCount && SameLights(x.GetLights(), y.GetLights(), x.lightCount);
}
