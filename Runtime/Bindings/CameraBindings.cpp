#include "Runtime/Bindings/CameraBindings.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <mono/metadata/appdomain.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kLayerCullDistanceCount = 32;
// Rendering on demand: state saved and restored; 8 more leaves it as the render left it.
constexpr int kStandaloneRenderFlags = 2;
constexpr int kDontRestoreFlags = kStandaloneRenderFlags | 8;

// A conversion that yields (0, 0, 0) when it fails.
template<class Convert>
Vector3f ConvertPoint(MonoObject* self, Convert convert)
{
    return ReadSelf<Camera>(self, [&](const Camera& camera) {
        Vector3f result;
        return convert(camera, result) ? result : Vector3f::zero;
    });
}

void StandaloneRender(MonoObject* self, int flags, Shader* shader, const std::string& tag)
{
    WriteSelf<Camera>(self, [&](Camera& camera) { camera.StandaloneRender(flags, shader, tag); });
}

// The target is checked before the receiver, so a null target on a destroyed camera only logs.
template<class Target, class Render>
MonoBoolean RenderToCubemap(MonoObject* self, MonoObject* cubemap, Render render)
{
    Target* target = ScriptingObjectToNative<Target>(cubemap);
    if (target == nullptr)
    {
        ErrorString("Cubemap must not be null");
        return 0;
    }
    Camera* camera = ResolveSelf<Camera>(self);
    return camera != nullptr && render(*camera, *target);
}
} // namespace

float Camera_Get_NearClipPlane(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetNear(); });
}

void Camera_Set_NearClipPlane(MonoObject* self, float value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetNear(value); camera.CheckClipPlanesAfterEdit(); });
}

float Camera_Get_FarClipPlane(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetFar(); });
}

void Camera_Set_FarClipPlane(MonoObject* self, float value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetFar(value); camera.CheckClipPlanesAfterEdit(); });
}

float Camera_Get_FieldOfView(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetFov(); });
}

void Camera_Set_FieldOfView(MonoObject* self, float value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetFov(value); });
}

int Camera_Get_RenderingPath(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetRenderingPath(); });
}

void Camera_Set_RenderingPath(MonoObject* self, int value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetRenderingPath(value); });
}

int Camera_Get_ActualRenderingPath(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetActualRenderingPath(); });
}

MonoBoolean Camera_Get_Hdr(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.IsHDRActive(); });
}

void Camera_Set_Hdr(MonoObject* self, MonoBoolean value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetHDR(value != 0); });
}

float Camera_Get_OrthographicSize(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetOrthographicSize(); });
}

void Camera_Set_OrthographicSize(MonoObject* self, float value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetOrthographicSize(value); });
}

MonoBoolean Camera_Get_Orthographic(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetOrthographic(); });
}

void Camera_Set_Orthographic(MonoObject* self, MonoBoolean value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetOrthographic(value != 0); });
}

int Camera_Get_TransparencySortMode(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetTransparencySortMode(); });
}

void Camera_Set_TransparencySortMode(MonoObject* self, int value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetTransparencySortMode(value); });
}

float Camera_Get_Depth(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetDepth(); });
}

void Camera_Set_Depth(MonoObject* self, float value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetDepth(value); });
}

float Camera_Get_Aspect(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetAspect(); });
}

void Camera_Set_Aspect(MonoObject* self, float value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetAspect(value); });
}

int Camera_Get_CullingMask(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return static_cast<int>(camera.GetCullingMask()); });
}

void Camera_Set_CullingMask(MonoObject* self, int value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetCullingMask(static_cast<uint32_t>(value)); });
}

void Camera_INTERNAL_Get_BackgroundColor(MonoObject* self, ColorRGBAf* value)
{
    *value = ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetBackgroundColor(); });
}

void Camera_INTERNAL_Set_BackgroundColor(MonoObject* self, const ColorRGBAf* value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetBackgroundColor(*value); });
}

void Camera_INTERNAL_Get_Rect(MonoObject* self, Rectf* value)
{
    *value = ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetNormalizedViewportRect(); });
}

void Camera_INTERNAL_Set_Rect(MonoObject* self, const Rectf* value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetNormalizedViewportRect(*value); });
}

void Camera_INTERNAL_Get_PixelRect(MonoObject* self, Rectf* value)
{
    *value = ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetPixelRect(); });
}

void Camera_INTERNAL_Set_PixelRect(MonoObject* self, const Rectf* value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetPixelRect(*value); });
}

MonoObject* Camera_Get_TargetTexture(MonoObject* self)
{
    return ReadSelf<Camera>(self,
                            [](const Camera& camera) { return ObjectToScriptingObject(camera.GetTargetTexture()); });
}

void Camera_Set_TargetTexture(MonoObject* self, MonoObject* texture)
{
    RenderTexture* target = ScriptingObjectToNative<RenderTexture>(texture);
    WriteSelf<Camera>(self, [target](Camera& camera) { camera.SetTargetTexture(target); });
}

float Camera_Get_PixelWidth(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetPixelRect().width; });
}

float Camera_Get_PixelHeight(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetPixelRect().height; });
}

void Camera_INTERNAL_Get_CameraToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    *value = ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetCameraToWorldMatrix(); });
}

namespace
{
// A matrix a camera renders and unprojects with: finite and invertible, else
// the camera's view and every screen-to-world answer are undefined.
bool AcceptCameraMatrix(const Camera& camera, const Matrix4x4f& matrix, const char* property)
{
    Matrix4x4f inverse;
    bool finite = true;
    for (int i = 0; i < 16; ++i)
        finite = finite && std::isfinite(matrix.GetPtr()[i]);
    if (finite && Matrix4x4f::InvertWithPivoting(matrix, inverse))
        return true;
    ErrorStringObject(FormatString("Camera.%s must be an invertible matrix of finite numbers; it keeps its value.",
                                   property),
                      camera.GetInstanceID());
    return false;
}
} // namespace

void Camera_INTERNAL_Get_WorldToCameraMatrix(MonoObject* self, Matrix4x4f* value)
{
    *value = ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetWorldToCameraMatrix(); });
}

void Camera_INTERNAL_Set_WorldToCameraMatrix(MonoObject* self, const Matrix4x4f* value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) {
        if (AcceptCameraMatrix(camera, *value, "worldToCameraMatrix"))
            camera.SetWorldToCameraMatrix(*value);
    });
}

void Camera_INTERNAL_CALL_ResetWorldToCameraMatrix(MonoObject* self)
{
    WriteSelf<Camera>(self, [](Camera& camera) { camera.ResetWorldToCameraMatrix(); });
}

void Camera_INTERNAL_Get_ProjectionMatrix(MonoObject* self, Matrix4x4f* value)
{
    *value = ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetProjectionMatrix(); });
}

void Camera_INTERNAL_Set_ProjectionMatrix(MonoObject* self, const Matrix4x4f* value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) {
        if (AcceptCameraMatrix(camera, *value, "projectionMatrix"))
            camera.SetProjectionMatrix(*value);
    });
}

void Camera_INTERNAL_CALL_ResetProjectionMatrix(MonoObject* self)
{
    WriteSelf<Camera>(self, [](Camera& camera) { camera.ResetProjectionMatrix(); });
}

void Camera_INTERNAL_CALL_ResetAspect(MonoObject* self)
{
    WriteSelf<Camera>(self, [](Camera& camera) { camera.ResetAspect(); });
}

void Camera_INTERNAL_Get_Velocity(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetVelocity(); });
}

int Camera_Get_ClearFlags(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetClearFlags(); });
}

void Camera_Set_ClearFlags(MonoObject* self, int value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetClearFlags(value); });
}

Vector3f Camera_INTERNAL_CALL_WorldToScreenPoint(MonoObject* self, const Vector3f* position)
{
    return ConvertPoint(self, [position](const Camera& camera, Vector3f& out) {
        return camera.WorldToScreenPoint(*position, out);
    });
}

Vector3f Camera_INTERNAL_CALL_WorldToViewportPoint(MonoObject* self, const Vector3f* position)
{
    return ConvertPoint(self, [position](const Camera& camera, Vector3f& out) {
        return camera.WorldToViewportPoint(*position, out);
    });
}

Vector3f Camera_INTERNAL_CALL_ViewportToWorldPoint(MonoObject* self, const Vector3f* position)
{
    return ConvertPoint(self, [position](const Camera& camera, Vector3f& out) {
        return camera.ViewportToWorldPoint(*position, out);
    });
}

Vector3f Camera_INTERNAL_CALL_ScreenToWorldPoint(MonoObject* self, const Vector3f* position)
{
    return ConvertPoint(self, [position](const Camera& camera, Vector3f& out) {
        return camera.ScreenToWorldPoint(*position, out);
    });
}

Vector3f Camera_INTERNAL_CALL_ScreenToViewportPoint(MonoObject* self, const Vector3f* position)
{
    return ReadSelf<Camera>(self, [position](const Camera& camera) { return camera.ScreenToViewportPoint(*position); });
}

Vector3f Camera_INTERNAL_CALL_ViewportToScreenPoint(MonoObject* self, const Vector3f* position)
{
    return ReadSelf<Camera>(self, [position](const Camera& camera) { return camera.ViewportToScreenPoint(*position); });
}

Ray Camera_INTERNAL_CALL_ViewportPointToRay(MonoObject* self, const Vector3f* position)
{
    return ReadSelf<Camera>(self, [position](const Camera& camera) {
        return camera.ViewportPointToRay(Vector2f(position->x, position->y));
    });
}

Ray Camera_INTERNAL_CALL_ScreenPointToRay(MonoObject* self, const Vector3f* position)
{
    return ReadSelf<Camera>(self, [position](const Camera& camera) {
        return camera.ScreenPointToRay(Vector2f(position->x, position->y));
    });
}

MonoObject* Camera_Get_Main()
{
    return ObjectToScriptingObject(FindMainCamera());
}

MonoObject* Camera_Get_Current()
{
    return ObjectToScriptingObject(GetRenderManager().GetCurrentCamera());
}

MonoArray* Camera_Get_AllCameras()
{
    const RenderManager& manager = GetRenderManager();
    const RenderManager::CameraList* lists[] = {&manager.GetScreenCameras(), &manager.GetOffscreenCameras()};
    // Straight into the managed array: scripts ask for it every frame.
    ScriptingArrayFiller cameras(GetMonoManager().GetCommonClasses().GetClass(kCommonCamera),
                                 lists[0]->size() + lists[1]->size());
    for (const RenderManager::CameraList* list : lists)
        for (const PPtr<Camera>& camera : *list)
            if (MonoObject* wrapper = ObjectToScriptingObject(camera))
                cameras.Add(wrapper);
    return cameras.Finish();
}

float Camera_GetScreenWidth()
{
    return static_cast<float>(GetScreenManager().GetWidth());
}

float Camera_GetScreenHeight()
{
    return static_cast<float>(GetScreenManager().GetHeight());
}

void Camera_DoClear(MonoObject* self)
{
    WriteSelf<Camera>(self, [](Camera& camera) { camera.Clear(); });
}

void Camera_Render(MonoObject* self)
{
    StandaloneRender(self, kStandaloneRenderFlags, nullptr, std::string());
}

void Camera_RenderWithShader(MonoObject* self, MonoObject* shader, MonoString* replacementTag)
{
    StandaloneRender(self, kStandaloneRenderFlags, ScriptingObjectToNative<Shader>(shader),
                     ScriptingStringToCpp(replacementTag));
}

void Camera_SetReplacementShader(MonoObject* self, MonoObject* shader, MonoString* replacementTag)
{
    Shader* replacement = ScriptingObjectToNative<Shader>(shader);
    const std::string tag = ScriptingStringToCpp(replacementTag);
    WriteSelf<Camera>(self, [&](Camera& camera) { camera.SetReplacementShader(replacement, tag); });
}

void Camera_INTERNAL_CALL_ResetReplacementShader(MonoObject* self)
{
    WriteSelf<Camera>(self, [](Camera& camera) { camera.SetReplacementShader(nullptr, std::string()); });
}

MonoBoolean Camera_Get_UseOcclusionCulling(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetUseOcclusionCulling(); });
}

void Camera_Set_UseOcclusionCulling(MonoObject* self, MonoBoolean value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetUseOcclusionCulling(value != 0); });
}

void Camera_RenderDontRestore(MonoObject* self)
{
    StandaloneRender(self, kDontRestoreFlags, nullptr, std::string());
}

void Camera_SetupCurrent(MonoObject* camera)
{
    if (Camera* resolved = ScriptingObjectToNative<Camera>(camera))
    {
        resolved->SetupCurrent();
        return;
    }
    GetRenderManager().SetCurrentCamera(nullptr);
    RenderTexture::SetActive(nullptr);
}

MonoBoolean Camera_Internal_RenderToCubemapRT(MonoObject* self, MonoObject* cubemap, int faceMask)
{
    return RenderToCubemap<RenderTexture>(self, cubemap, [faceMask](Camera& camera, RenderTexture& target) {
        return camera.RenderToCubemap(target, faceMask);
    });
}

MonoBoolean Camera_Internal_RenderToCubemapTexture(MonoObject* self, MonoObject* cubemap, int faceMask)
{
    return RenderToCubemap<Cubemap>(self, cubemap, [faceMask](Camera& camera, Cubemap& target) {
        return camera.RenderToCubemap(&target, faceMask);
    });
}

MonoArray* Camera_Get_LayerCullDistances(MonoObject* self)
{
    Camera* camera = ResolveSelf<Camera>(self);
    if (camera == nullptr)
        return nullptr;
    MonoClass* floatClass = GetMonoManager().GetCommonClasses().GetClass(kCommonSystemSingle);
    MonoArray* array = mono_array_new(mono_domain_get(), floatClass, kLayerCullDistanceCount);
    std::memcpy(mono_array_addr_with_size(array, sizeof(float), 0), camera->GetLayerCullDistances(),
                sizeof(float) * kLayerCullDistanceCount);
    return array;
}

void Camera_Set_LayerCullDistances(MonoObject* self, MonoArray* distances)
{
    if (distances == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return;
    }
    if (mono_array_length(distances) != kLayerCullDistanceCount)
    {
        RaiseZorvoException(" Array needs to contain exactly 32 floats for layerCullDistances.");
        return;
    }
    Camera* camera = ResolveSelf<Camera>(self);
    if (camera == nullptr)
        return;
    std::memcpy(camera->GetLayerCullDistances(), mono_array_addr_with_size(distances, sizeof(float), 0),
                sizeof(float) * kLayerCullDistanceCount);
}

MonoBoolean Camera_Get_LayerCullSpherical(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetLayerCullSpherical(); });
}

void Camera_Set_LayerCullSpherical(MonoObject* self, MonoBoolean value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetLayerCullSpherical(value != 0); });
}

void Camera_CopyFrom(MonoObject* self, MonoObject* other)
{
    const Camera* source = ScriptingObjectToNative<Camera>(other);
    if (source == nullptr)
    {
        ErrorString("Camera to copy from must not be null");
        return;
    }
    WriteSelf<Camera>(self, [source](Camera& camera) { camera.CopyFrom(*source); });
}

int Camera_Get_DepthTextureMode(MonoObject* self)
{
    return ReadSelf<Camera>(self, [](const Camera& camera) { return camera.GetDepthTextureMode(); });
}

void Camera_Set_DepthTextureMode(MonoObject* self, int value)
{
    WriteSelf<Camera>(self, [value](Camera& camera) { camera.SetDepthTextureMode(value); });
}

MonoBoolean Camera_IsFiltered(MonoObject*)
{
    return 1;
}
