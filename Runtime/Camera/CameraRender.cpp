// Camera rendering: one camera's render sequence (target, viewport,
// matrices, built-in values, clear, render loop, clean-up), rendering
// outside the render manager, and the render-state save and restore.

#include "Runtime/Camera/Camera.h"

#include <cmath>
#include <functional>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/CameraGUIPass.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Matrices/GLMatrixUtility.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ReplacementRenderLoop.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Image/ImageBlit.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"

extern MessageIdentifier kOnPreRender;
extern MessageIdentifier kOnPostRender;

namespace
{
CameraGUIPass s_GUIPass = nullptr;
}

void SetCameraGUIPass(CameraGUIPass pass)
{
    s_GUIPass = pass;
}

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

// A cube face as the render-target flags carry it.
int CubeFaceFlags(int face)
{
    return ((face & 3) << 1) | ((face & 4) != 0 ? kRenderTargetFaceHighBit : 0);
}

RenderBufferManager& Pool()
{
    return *GetRenderBufferManager();
}

Shader* FindSupportedShader(const char* name)
{
    const ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

// Rows of the rotation of each cube face's world-to-camera matrix.
constexpr float kCubeFaceRows[6][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

Matrix4x4f CubeFaceWorldToCamera(int face, const Vector3f& position)
{
    Matrix4x4f rotation = Matrix4x4f::identity;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            rotation.Get(row, column) = kCubeFaceRows[face][row][column];
    Matrix4x4f translation;
    translation.SetTranslate(-position);
    return rotation * translation;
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
    if (GetActualRenderingPath() == kRenderPathPrePass)
        return true;
    if (HasMultisampleAntiAliasing())
        return false;
    return m_RenderLoop->imageFilters.HasOpaqueStage();
}

void Camera::AddImageFilter(const ImageFilterEntry& entry)
{
    m_RenderLoop->imageFilters.AddImageFilter(entry);
}

void Camera::RemoveImageFilter(const Zorvo::Component& effect, ImageFilterCallback callback)
{
    m_RenderLoop->imageFilters.RemoveImageFilter(effect, callback);
}

void Camera::RunImageEffects(RenderTexture* destination, bool opaqueStage)
{
    ImageFilters& filters = m_RenderLoop->imageFilters;
    const bool needsIntermediate = NeedsIntermediateTarget();
    const bool direct = filters.HasAny() && IsDirectToScreen(needsIntermediate);
    const bool fromFirst = filters.HasAny() && (!filters.HasOpaqueStage() ||
                                                (!filters.HasFinalStage() && !needsIntermediate));
    if (direct)
    {
        RenderTexture* grab = opaqueStage || fromFirst || !needsIntermediate ? filters.GetFirstTemporary()
                                                                             : filters.GetSecondTemporary();
        if (grab != nullptr)
        {
            const RectInt rect = RectfToRectInt(GetPixelRect());
            grab->GrabPixels(rect.x, rect.y, rect.width, rect.height);
            grab->CorrectVerticalTexelSize(false);
        }
    }
    filters.DoRender(destination, needsIntermediate, opaqueStage, direct, IsHDRActive());
    if (opaqueStage && !direct && filters.HasAny())
        m_CurrentTargetTexture = fromFirst ? filters.GetFirstTemporary() : filters.GetSecondTemporary();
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
    UpdateDepthTextures();
    SetupRender(flags | (explicitReplacement ? 0 : kRenderFlagPrepareImageFilters));
    // A camera rendered from inside another's render hands the grab passes back to it.
    const Vantrel::GrabPassCamera* outerGrabCamera = Vantrel::GetGrabPassCamera();
    const Vantrel::GrabPassCamera grabCamera{GetPixelRect(), GetCameraTargetRect(), GetProjectionMatrix(),
                                             IsHDRActive()};
    Vantrel::SetGrabPassCamera(&grabCamera);
    DoRender(explicitReplacement, shader, tag);
    // Flares, OnRenderObject and the final image effects, then the GUI layer
    // over the finished picture in the camera's own target.
    if ((flags & kRenderFlagExplicit) != 0 || GetEnabled())
    {
        if (shader == nullptr)
        {
            RenderCameraFlareLayer(*this);
            GetRenderManager().InvokeOnRenderObject();
        }
        if (!explicitReplacement)
        {
            RunImageEffects(GetTargetTexture(), false);
            if (s_GUIPass != nullptr)
                s_GUIPass(*this);
        }
    }
    Vantrel::ReleaseGrabPassTextures();
    Vantrel::SetGrabPassCamera(outerGrabCamera);
    m_CurrentTargetTexture = GetTargetTexture();
    SetInsideRendering(false);

    ClearIntermediateRenderers(m_IntermediateRenderers, 0);
    ReleaseDepthTextures();
    m_RenderLoop->imageFilters.ReleaseTemporaries();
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
    ImageFilters& filters = m_RenderLoop->imageFilters;
    if ((flags & kRenderFlagPrepareImageFilters) != 0)
        filters.Prepare(needsIntermediate, IsHDRActive());
    if (IsDirectToScreen(needsIntermediate))
        m_CurrentTargetTexture = nullptr;
    else
        m_CurrentTargetTexture =
            filters.GetFirstTemporary() != nullptr ? filters.GetFirstTemporary() : GetTargetTexture();

    RenderManager& manager = GetRenderManager();
    manager.SetCurrentViewport(RectfToRectInt(GetPixelRect()));
    GfxDevice& device = GetGfxDevice();
    if ((flags & kRenderFlagSetRenderTarget) != 0)
    {
        if (m_CurrentTargetTexture != nullptr)
        {
            RenderTexture::SetActive(m_CurrentTargetTexture, 0,
                                     m_CurrentTargetTexture->IsCubemap() ? CubeFaceFlags(m_CubeFace) : 0);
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
    RenderSkybox(material, GetSkyboxView());
}

void Camera::ClearWithSkybox(bool clearDepth)
{
    Zorvo::Material* material = GetSkyboxMaterial();
    if (material == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetProjectionMatrix(GetProjectionMatrix().GetPtr());
    device.SetViewMatrix(GetWorldToCameraMatrix().GetPtr());
    if (clearDepth)
    {
        const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        device.Clear(kGfxClearDepth | kGfxClearStencil, black, 1.0f, 0);
    }
    RenderSkybox(material, GetSkyboxView());
}

SkyboxCamera Camera::GetSkyboxView() const
{
    SkyboxCamera view;
    view.position = GetPosition();
    view.nearClip = m_NearClip;
    view.farClip = m_FarClip;
    view.fieldOfView = m_FieldOfView;
    view.aspect = m_Aspect;
    view.orthographic = m_Orthographic;
    return view;
}

void Camera::StandaloneRender(int flags, Shader* replacementShader, const std::string& replacementTag)
{
    BaseRenderer::UpdateQueuedRenderers();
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

void Camera::UpdateDepthTextures()
{
    static const int softParticles = GetOrCreateShaderKeyword("SOFTPARTICLES_ON");
    DisableShaderKeyword(softParticles);
    const int modes = m_DepthTextureMode;
    if (modes == 0 || gGraphicsCaps.shaderCaps < 20 || !gGraphicsCaps.supportsRenderTextureFormat[kRTFormatDepth])
        return;
    if (GetQualitySettings().GetCurrent().softParticles && (modes & 1) != 0)
        EnableShaderKeyword(softParticles);
    if (!IsValid())
        return;
    bool rendered = false;
    if ((modes & 1) != 0)
        rendered |= RenderDepthTexture(m_DepthTexture, kRTFormatDepth, FindSupportedShader("Hidden/Camera-DepthTexture"),
                                       ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), "_CameraDepthTexture");
    if ((modes & 2) != 0)
        rendered |= RenderDepthTexture(m_DepthNormalsTexture, kRTFormatARGB32,
                                       FindSupportedShader("Hidden/Camera-DepthNormalTexture"),
                                       ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f), "_CameraDepthNormalsTexture");
    if (rendered)
        RenderTexture::SetActive(nullptr);
}

bool Camera::RenderDepthTexture(RenderTexture*& slot, int colorFormat, Shader* shader, const ColorRGBAf& clearColor,
                                const char* property)
{
    if (shader == nullptr)
        return false;
    if (slot != nullptr)
        Pool().ReleaseTempBuffer(slot);
    slot = Pool().GetTempBuffer(-1, -1, kDepthFormat16, colorFormat, false, false, kRTReadWriteLinear);
    if (slot == nullptr)
        return false;
    RenderTexture::SetActive(slot);
    GfxDevice& device = GetGfxDevice();
    const float color[4] = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
    device.Clear(kGfxClearAll, color, 1.0f, 0);
    SetupRender(0);
    SetInsideRendering(true);
    RenderWithReplacementShader(m_VisibleNodes, *shader, "RenderType");
    SetInsideRendering(false);
    device.SetNormalizationBackface(0, false);
    slot->SetGlobalShaderProperty(FastPropertyName(property));
    return true;
}

void Camera::ReleaseDepthTextures()
{
    for (RenderTexture** slot : {&m_DepthTexture, &m_DepthNormalsTexture})
    {
        if (*slot != nullptr)
            Pool().ReleaseTempBuffer(*slot);
        *slot = nullptr;
    }
}

bool Camera::RenderToCubemap(RenderTexture& cube, int faceMask)
{
    if (!cube.IsCubemap())
    {
        ErrorString("Render texture must be a cubemap");
        return false;
    }
    if (!gGraphicsCaps.hasRenderToCubemap || !RenderTexture::IsEnabled() || !gGraphicsCaps.hasCubeMaps)
        return false;
    RenderCubeFaces(cube, faceMask, false, [&](int face, bool beforeRender) {
        if (beforeRender)
            RenderTexture::SetActive(&cube, 0, CubeFaceFlags(face));
    });
    return true;
}

bool Camera::RenderToCubemap(Cubemap* cubemap, int faceMask)
{
    if (cubemap == nullptr)
    {
        ErrorString("Cubemap is null");
        return false;
    }
    if (cubemap->GetTextureFormat() != kTexFormatARGB32 && cubemap->GetTextureFormat() != kTexFormatRGB24)
    {
        ErrorString("Unsupported cubemap format - needs to be ARGB32 or RGB24");
        return false;
    }
    if (!gGraphicsCaps.hasRenderToCubemap || !RenderTexture::IsEnabled())
        return false;
    BaseRenderer::UpdateQueuedRenderers();
    const int side = cubemap->GetImageWidth();
    RenderTexture* target = Pool().GetTempBuffer(side, side, kDepthFormat16, kRTFormatARGB32, false, true,
                                                 kRTReadWriteDefault);
    if (target == nullptr)
    {
        ErrorString("Error while rendering to cubemap - failed to get temporary render texture");
        return false;
    }
    GfxDevice& device = GetGfxDevice();
    RenderCubeFaces(*target, faceMask, true, [&](int face, bool beforeRender) {
        ImageReference image;
        if (beforeRender || !cubemap->GetImageReference(image, face, 0))
            return;
        device.ReadbackImage(image, 0, 0, side, side, 0, 0);
        if (device.GetProjectionFlip())
            FlipImageY(image);
    });
    Pool().ReleaseTempBuffer(target);
    cubemap->SetStoredColorSpace(1);
    cubemap->RebuildMipMapsAndUpload();
    return true;
}

void Camera::RenderCubeFaces(RenderTexture& target, int faceMask, bool activateOnce,
                             const std::function<void(int, bool)>& eachFace)
{
    SavedRenderState state;
    SaveRenderState(state);
    GetRenderManager().SetCurrentCamera(this);
    const PPtr<RenderTexture> savedTarget = m_TargetTexture;
    const int savedPath = m_RenderingPath;
    const float savedFov = m_FieldOfView;
    const float savedAspect = m_Aspect;
    const bool savedImplicitAspect = m_ImplicitAspect;
    m_TargetTexture = &target;
    m_ImplicitAspect = false;
    m_FieldOfView = 90.0f;
    m_Aspect = 1.0f;
    MarkProjectionDirty();
    if (activateOnce)
        RenderTexture::SetActive(&target);

    GfxDevice& device = GetGfxDevice();
    const Vector3f position = GetPosition();
    for (int face = 0; face < 6; ++face)
    {
        if ((faceMask & (1 << face)) == 0)
            continue;
        m_CubeFace = face;
        eachFace(face, true);
        device.SetInvertCulling(true);
        SetWorldToCameraMatrix(CubeFaceWorldToCamera(face, position));
        CullExplicit();
        Render(kRenderFlagExplicit, nullptr, std::string());
        eachFace(face, false);
    }

    m_CubeFace = 0;
    m_ImplicitWorldToCameraMatrix = true;
    m_DirtyWorldToCameraMatrix = true;
    m_DirtyWorldToClipMatrix = true;
    m_RenderingPath = savedPath;
    m_FieldOfView = savedFov;
    m_Aspect = savedAspect;
    m_ImplicitAspect = savedImplicitAspect;
    MarkProjectionDirty();
    m_TargetTexture = savedTarget;
    RestoreRenderState(state);
    device.SetInvertCulling(false);
}
