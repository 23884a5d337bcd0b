// Camera rendering: one camera's render sequence (target, viewport,
// matrices, built-in values, clear, render loop, clean-up), rendering
// outside the render manager, and the render-state save and restore.

#include "Runtime/Camera/Camera.h"

#include <cmath>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/GLMatrixUtility.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderLayers/CameraOverlays.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ReplacementRenderLoop.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

extern MessageIdentifier kOnPreRender;
extern MessageIdentifier kOnPostRender;

namespace
{
// The built-in values the camera publishes, found by name once.
struct CameraShaderParams
{
    int worldSpaceCameraPos, projectionParams, screenParams, zBufferParams, time, sinTime, cosTime, piTime;
    int colorSpaceGrey;
    int worldToCamera, cameraToWorld;

    CameraShaderParams()
    {
        FindBuiltinVectorParam("_WorldSpaceCameraPos", worldSpaceCameraPos);
        FindBuiltinVectorParam("_ProjectionParams", projectionParams);
        FindBuiltinVectorParam("_ScreenParams", screenParams);
        FindBuiltinVectorParam("_ZBufferParams", zBufferParams);
        FindBuiltinVectorParam("_Time", time);
        FindBuiltinVectorParam("_SinTime", sinTime);
        FindBuiltinVectorParam("_CosTime", cosTime);
        FindBuiltinVectorParam("_PiTime", piTime);
        FindBuiltinVectorParam("zorvo_ColorSpaceGrey", colorSpaceGrey);
        FindBuiltinMatrixPropertyParam("_WorldToCamera", worldToCamera);
        FindBuiltinMatrixPropertyParam("_CameraToWorld", cameraToWorld);
    }
};

const CameraShaderParams& GetCameraShaderParams()
{
    static const CameraShaderParams params;
    return params;
}

Transform& TransformOf(const Camera& camera)
{
    return *static_cast<Transform*>(camera.GetGameObject().FindComponent(Transform::kClassID));
}

bool HasMultisampleAntiAliasing()
{
    return gGraphicsCaps.hasMultiSample && GetQualitySettings().GetCurrent().antiAliasing > 1;
}

void SetDeviceViewport(RectInt rect)
{
    GfxDevice& device = GetGfxDevice();
    FlipScreenRectIfNeeded(device, rect);
    device.SetViewport(rect.x, rect.y, rect.width, rect.height);
}

struct SavedRenderState
{
    int viewport[4];
    PPtr<Camera> camera;
    PPtr<RenderTexture> activeTexture;
    Matrix4x4f world, view, projection;
};

void SaveRenderState(SavedRenderState& state)
{
    GfxDevice& device = GetGfxDevice();
    device.GetViewport(state.viewport);
    state.activeTexture = RenderTexture::GetActive();
    state.camera = GetRenderManager().GetCurrentCamera();
    state.world = Matrix4x4f(device.GetWorldMatrix());
    state.view = Matrix4x4f(device.GetViewMatrix());
    state.projection = Matrix4x4f(device.GetProjectionMatrix());
}

void RestoreRenderState(const SavedRenderState& state)
{
    GfxDevice& device = GetGfxDevice();
    Camera* camera = state.camera;
    GetRenderManager().SetCurrentCamera(camera);
    if (camera != nullptr)
        camera->SetupRender(0);
    RenderTexture::SetActive(state.activeTexture);
    device.SetViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    device.SetViewMatrix(state.view.GetPtr());
    device.SetWorldMatrix(state.world.GetPtr());
    device.SetProjectionMatrix(state.projection.GetPtr());
}
} // namespace

bool Camera::NeedsIntermediateTarget() const
{
    // Image effects are not built, so nothing asks for an intermediate target.
    return GetActualRenderingPath() == kRenderPathPrePass;
}

bool Camera::IsDirectToScreen(bool needsIntermediate) const
{
    if (needsIntermediate || GetTargetTexture() != nullptr)
        return false;
    return HasMultisampleAntiAliasing() || m_ClearFlags == kCameraClearDepthOnly || m_ClearFlags == kCameraClearNothing;
}

void Camera::Render(int flags, Shader* replacementShader, const std::string& replacementTag)
{
    if (!IsValid())
        return;
    const bool explicitReplacement = replacementShader != nullptr;
    Shader* shader = replacementShader;
    std::string tag = replacementTag;
    if (!explicitReplacement)
    {
        shader = m_ReplacementShader;
        tag = m_ReplacementTag;
    }

    SetInsideRendering(true);
    const Vector3f position = GetPosition();
    m_Velocity = (position - m_LastPosition) * GetTimeManager().GetInvDeltaTime();
    m_LastPosition = position;
    GetRenderManager().SetCurrentCamera(this);

    static const int softParticles = GetOrCreateShaderKeyword("SOFTPARTICLES_ON");
    DisableShaderKeyword(softParticles);

    SetupRender(flags | (explicitReplacement ? 0 : kRenderFlagPrepareImageFilters));
    // A camera rendered from inside another's render hands the grab passes back to it.
    const Vantrel::GrabPassCamera* outerGrabCamera = Vantrel::GetGrabPassCamera();
    const Vantrel::GrabPassCamera grabCamera{GetPixelRect(), GetCameraTargetRect(), GetProjectionMatrix(),
                                             IsHDRActive()};
    Vantrel::SetGrabPassCamera(&grabCamera);
    DoRender(explicitReplacement, shader, tag);
    const bool drawsOverlays = (flags & kRenderFlagExplicit) != 0 || GetEnabled();
    if (drawsOverlays && shader == nullptr)
        RenderCameraFlareLayer(*this);
    if (drawsOverlays && !explicitReplacement)
        RenderCameraGUILayer(*this);
    Vantrel::ReleaseGrabPassTextures();
    Vantrel::SetGrabPassCamera(outerGrabCamera);
    m_CurrentTargetTexture = GetTargetTexture();
    SetInsideRendering(false);

    ClearIntermediateRenderers(m_IntermediateRenderers, 0);
}

void Camera::DoRender(bool explicitReplacement, Shader* replacementShader, const std::string& replacementTag)
{
    if (!IsValid())
        return;
    if (!explicitReplacement)
        SendMessageToComponents(kOnPreRender);

    GfxDevice& device = GetGfxDevice();
    const RenderTexture* active = RenderTexture::GetActive();
    device.SetSRGBWrite(active != nullptr ? active->GetSRGB() : GetActiveColorSpace() == kLinearColorSpace);
    ClearTarget(m_ClearFlags, GetCameraTargetRect(), GammaToActiveColorSpace(m_BackGroundColor),
                replacementShader == nullptr && GetSkyboxMaterial() != nullptr);
    device.SetSRGBWrite(false);

    if (replacementShader != nullptr)
        RenderWithReplacementShader(m_VisibleNodes, *replacementShader, replacementTag);
    else
        DoRenderLoop(*m_RenderLoop, GetActualRenderingPath(), m_VisibleNodes, false);
    device.SetNormalizationBackface(0, false);

    if (!explicitReplacement)
        SendMessageToComponents(kOnPostRender);
}

void Camera::SetupRender(int flags)
{
    const bool needsIntermediate = NeedsIntermediateTarget();
    m_CurrentTargetTexture = IsDirectToScreen(needsIntermediate) ? nullptr : GetTargetTexture();

    RenderManager& manager = GetRenderManager();
    manager.SetCurrentViewport(RectfToRectInt(GetPixelRect()));
    GfxDevice& device = GetGfxDevice();
    if ((flags & kRenderFlagSetRenderTarget) != 0)
    {
        if (m_CurrentTargetTexture != nullptr)
        {
            RenderTexture::SetActive(m_CurrentTargetTexture);
            SetDeviceViewport(RectfToRectInt(GetCameraTargetRect()));
        }
        else
        {
            RenderTexture::SetActive(nullptr);
            SetDeviceViewport(manager.GetCurrentViewport());
        }
    }

    device.SetProjectionMatrix(GetProjectionMatrix().GetPtr());
    device.SetViewMatrix(GetWorldToCameraMatrix().GetPtr());
    SetCameraShaderProps();

    const int hdrFormat = device.GetDefaultHDRRTFormat();
    m_HDRActive = gGraphicsCaps.supportsRenderTextureFormat[hdrFormat] &&
                  (GetQualitySettings().GetCurrent().antiAliasing == 0 || GetActualRenderingPath() == kRenderPathPrePass);
}

void Camera::SetupCurrent()
{
    GetRenderManager().SetCurrentCamera(this);
    SetupRender(kRenderFlagExplicit | kRenderFlagSetRenderTarget);
}

void Camera::SetCameraShaderProps()
{
    const CameraShaderParams& params = GetCameraShaderParams();
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    const Transform& transform = TransformOf(*this);

    const Vector3f position = transform.GetPosition();
    values.vectors[params.worldSpaceCameraPos] = Vector4f(position.x, position.y, position.z, 0.0f);
    const Matrix4x4f cameraToWorld = transform.GetLocalToWorldMatrixNoScale();
    values.matrices[params.worldToCamera] = transform.GetWorldToLocalMatrixNoScale();
    values.matrices[params.cameraToWorld] = cameraToWorld;

    const TimeManager& time = GetTimeManager();
    const float t = static_cast<float>(time.GetTimeSinceLevelLoad());
    values.vectors[params.time] = Vector4f(t / 20.0f, t, t * 2.0f, t * 3.0f);
    values.vectors[params.sinTime] = Vector4f(std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t));
    values.vectors[params.cosTime] = Vector4f(std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t));
    const float pi = 3.14159265358979f;
    values.vectors[params.piTime] = Vector4f(std::fmod(t, pi), std::fmod(t * 2.0f, pi), std::fmod(t * 3.0f, pi),
                                             std::fmod(t * 4.0f, pi));

    float zNear, zFar;
    GetProjectionNearFar(zNear, zFar);
    values.vectors[params.projectionParams] =
        Vector4f(GetGfxDevice().GetProjectionFlip() ? -1.0f : 1.0f, zNear, zFar, 1.0f / zFar);
    const Rectf rect = GetPixelRect();
    values.vectors[params.screenParams] =
        Vector4f(rect.width, rect.height, 1.0f + 1.0f / rect.width, 1.0f + 1.0f / rect.height);
    const double ratio = static_cast<double>(zFar) / static_cast<double>(zNear);
    values.vectors[params.zBufferParams] =
        Vector4f(static_cast<float>(1.0 - ratio), static_cast<float>(ratio), static_cast<float>((1.0 - ratio) / zFar),
                 static_cast<float>(ratio / zFar));
    const float grey = GetActiveColorSpace() == kLinearColorSpace ? GammaToLinearSpace(0.5f) : 0.5f;
    values.vectors[params.colorSpaceGrey] = Vector4f(grey, grey, grey, 0.5f);

    Matrix4x4f flipZ;
    flipZ.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    static const FastPropertyName reflection = FastPropertyName("_Reflection");
    Vantrel::GetGlobalProperties().SetMatrix(reflection, cameraToWorld * flipZ);
}

void Camera::ClearTarget(int clearFlags, const Rectf& rect, const ColorRGBAf& color, bool hasSkybox)
{
    int deviceFlags;
    switch (clearFlags)
    {
    case kCameraClearDepthOnly: deviceFlags = kGfxClearDepth | kGfxClearStencil; break;
    case kCameraClearNothing: return;
    case kCameraClearSkybox: deviceFlags = hasSkybox ? kGfxClearDepth | kGfxClearStencil : kGfxClearAll; break;
    default: deviceFlags = kGfxClearAll; break;
    }
    GfxDevice& device = GetGfxDevice();
    RectInt pixels = RectfToRectInt(rect);
    FlipScreenRectIfNeeded(device, pixels);
    device.SetScissorRect(pixels.x, pixels.y, pixels.width, pixels.height);
    const float clearColor[4] = {color.r, color.g, color.b, color.a};
    device.Clear(deviceFlags, clearColor, 1.0f, 0);
    device.DisableScissor();
}

void Camera::Clear()
{
    ClearTarget(m_ClearFlags, GetCameraTargetRect(), m_BackGroundColor, GetSkyboxMaterial() != nullptr);
    RenderSkyboxIfNeeded();
}

Zorvo::Material* Camera::GetSkyboxMaterial() const
{
    const Zorvo::GameObject* owner = GetGameObjectPtr();
    const auto* skybox = owner != nullptr ? static_cast<const Skybox*>(owner->FindComponent(Skybox::kClassID)) : nullptr;
    if (skybox != nullptr && skybox->GetEnabled())
        if (Zorvo::Material* material = skybox->GetMaterial())
            return material;
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? static_cast<Zorvo::Material*>(settings->GetSkyboxMaterial()) : nullptr;
}

void Camera::RenderSkyboxIfNeeded()
{
    if (m_ClearFlags != kCameraClearSkybox)
        return;
    Zorvo::Material* material = GetSkyboxMaterial();
    if (material == nullptr)
        return;
    SkyboxCamera view;
    view.position = GetPosition();
    view.nearClip = m_NearClip;
    view.farClip = m_FarClip;
    view.fieldOfView = m_FieldOfView;
    view.aspect = m_Aspect;
    view.orthographic = m_Orthographic;
    RenderSkybox(material, view);
}

void Camera::StandaloneRender(int flags, Shader* replacementShader, const std::string& replacementTag)
{
    Renderer::UpdateQueuedRenderers();
    SavedRenderState state;
    const bool restore = (flags & kRenderFlagDontRestoreRenderState) == 0;
    if (restore)
        SaveRenderState(state);
    GetRenderManager().SetCurrentCamera(this);
    UpdateAspect();
    CullExplicit();
    GfxDevice& device = GetGfxDevice();
    if (device.NeedsFrameBracket())
    {
        device.BeginFrame();
        Render(flags | kRenderFlagExplicit, replacementShader, replacementTag);
        device.EndFrame();
    }
    else
        Render(flags | kRenderFlagExplicit, replacementShader, replacementTag);
    if (restore)
        RestoreRenderState(state);
}
