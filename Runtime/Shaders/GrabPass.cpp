#include "Runtime/Shaders/GrabPass.h"

#include <utility>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/TexEnv.h"

namespace Vantrel
{
namespace
{
const GrabPassCamera* s_Camera = nullptr;
// Held by instance ID: the pool may destroy a texture while it is listed.
PPtr<RenderTexture> s_DefaultGrab;
std::vector<std::pair<FastPropertyName, PPtr<RenderTexture>>> s_NamedGrabs;

int RoundToPixels(float value)
{
    return static_cast<int>(value + 0.5f);
}

void ReturnToPool(RenderTexture* texture)
{
    RenderBufferManager* pool = GetRenderBufferManager();
    if (texture != nullptr && pool != nullptr)
        pool->ReleaseTempBuffer(texture);
}

RenderTexture* TakeGrabTexture(const GrabPassCamera& camera)
{
    RenderBufferManager* pool = GetRenderBufferManager();
    if (pool == nullptr)
        return nullptr;
    int width = RoundToPixels(camera.pixelRect.width);
    int height = RoundToPixels(camera.pixelRect.height);
    if (const RenderTexture* active = RenderTexture::GetActive())
    {
        width = active->GetWidth();
        height = active->GetHeight();
    }
    return pool->GetTempBuffer(width, height, kDepthFormat24, camera.hdr ? kRTFormatDefaultHDR : kRTFormatDefault,
                               false, false, kRTReadWriteDefault);
}

void Grab(RenderTexture& texture, const GrabPassCamera& camera)
{
    const Rectf& rect = camera.targetRect;
    texture.GrabPixels(RoundToPixels(rect.x), RoundToPixels(rect.y), RoundToPixels(rect.width),
                       RoundToPixels(rect.height));
    texture.CorrectVerticalTexelSize(false);
}

// Clip space to texture space, so that eye-linear texgen through the
// projection samples the grab where the fragment lies on screen. A grab on
// a GL device is stored the way up it was drawn, as the device samples it.
Matrix4x4f ClipToTexture()
{
    const GfxDevice& device = GetGfxDevice();
    const float flipY = device.GetProjectionFlip() || device.UsesOpenGLTextureCoords() ? 0.5f : -0.5f;
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(0.5f, flipY, 0.5f));
    matrix.SetPosition(Vector3f(0.5f, 0.5f, 0.5f));
    return matrix;
}
}

void SetGrabPassCamera(const GrabPassCamera* camera)
{
    s_Camera = camera;
}

const GrabPassCamera* GetGrabPassCamera()
{
    return s_Camera;
}

void ApplyGrabPass(const ShaderPass& pass)
{
    if (s_Camera == nullptr)
        return;
    const GrabPassCamera& camera = *s_Camera;
    const FastPropertyName name = pass.GetGrabTexture();
    RenderTexture* texture = nullptr;
    if (name.index == -1)
    {
        ReturnToPool(s_DefaultGrab);
        texture = TakeGrabTexture(camera);
        s_DefaultGrab = texture;
        if (texture != nullptr)
            Grab(*texture, camera);
    }
    else
    {
        auto listed = s_NamedGrabs.begin();
        while (listed != s_NamedGrabs.end() && listed->first != name)
            ++listed;
        if (listed != s_NamedGrabs.end())
            texture = listed->second;
        // A grab whose texture could not be made is not listed, so the next
        // pass of that name tries again instead of sampling an empty texture.
        else if ((texture = TakeGrabTexture(camera)) != nullptr)
        {
            s_NamedGrabs.emplace_back(name, texture);
            Grab(*texture, camera);
        }
    }
    if (texture == nullptr)
        return;

    texture->SetFilterMode(kTexFilterBilinear);
    const FastPropertyName bound = name.index == -1 ? FastPropertyName("_GrabTexture") : name;
    texture->SetGlobalShaderProperty(bound);
    TexEnv* environment = GetGlobalProperties().GetTexEnv(bound);
    environment->SetMatrix(ClipToTexture() * camera.projection);
    environment->SetTexGen(kTexGenEyeLinear);
}

void ReleaseGrabPassTextures()
{
    ReturnToPool(s_DefaultGrab);
    s_DefaultGrab = PPtr<RenderTexture>();
    for (const auto& grab : s_NamedGrabs)
        ReturnToPool(grab.second);
    s_NamedGrabs.clear();
}

void ResetGrabPassTextures()
{
    s_DefaultGrab = PPtr<RenderTexture>();
    s_NamedGrabs.clear();
}
}
