#pragma once

// Native bodies of the ZorvoEngine.Camera internal calls: the camera's
// settings and matrices, point conversions and rays, rendering on demand,
// and the static queries for the main, current and registered cameras.

#include <mono/metadata/object.h>

#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"

float Camera_Get_NearClipPlane(MonoObject* self);
void Camera_Set_NearClipPlane(MonoObject* self, float value);
float Camera_Get_FarClipPlane(MonoObject* self);
void Camera_Set_FarClipPlane(MonoObject* self, float value);
float Camera_Get_FieldOfView(MonoObject* self);
void Camera_Set_FieldOfView(MonoObject* self, float value);
int Camera_Get_RenderingPath(MonoObject* self);
void Camera_Set_RenderingPath(MonoObject* self, int value);
int Camera_Get_ActualRenderingPath(MonoObject* self);
MonoBoolean Camera_Get_Hdr(MonoObject* self);
void Camera_Set_Hdr(MonoObject* self, MonoBoolean value);
float Camera_Get_OrthographicSize(MonoObject* self);
void Camera_Set_OrthographicSize(MonoObject* self, float value);
MonoBoolean Camera_Get_Orthographic(MonoObject* self);
void Camera_Set_Orthographic(MonoObject* self, MonoBoolean value);
int Camera_Get_TransparencySortMode(MonoObject* self);
void Camera_Set_TransparencySortMode(MonoObject* self, int value);
float Camera_Get_Depth(MonoObject* self);
void Camera_Set_Depth(MonoObject* self, float value);
float Camera_Get_Aspect(MonoObject* self);
void Camera_Set_Aspect(MonoObject* self, float value);
int Camera_Get_CullingMask(MonoObject* self);
void Camera_Set_CullingMask(MonoObject* self, int value);
void Camera_INTERNAL_Get_BackgroundColor(MonoObject* self, ColorRGBAf* value);
void Camera_INTERNAL_Set_BackgroundColor(MonoObject* self, const ColorRGBAf* value);
void Camera_INTERNAL_Get_Rect(MonoObject* self, Rectf* value);
void Camera_INTERNAL_Set_Rect(MonoObject* self, const Rectf* value);
void Camera_INTERNAL_Get_PixelRect(MonoObject* self, Rectf* value);
void Camera_INTERNAL_Set_PixelRect(MonoObject* self, const Rectf* value);
MonoObject* Camera_Get_TargetTexture(MonoObject* self);
void Camera_Set_TargetTexture(MonoObject* self, MonoObject* texture);
float Camera_Get_PixelWidth(MonoObject* self);
float Camera_Get_PixelHeight(MonoObject* self);
void Camera_INTERNAL_Get_CameraToWorldMatrix(MonoObject* self, Matrix4x4f* value);
void Camera_INTERNAL_Get_WorldToCameraMatrix(MonoObject* self, Matrix4x4f* value);
void Camera_INTERNAL_Set_WorldToCameraMatrix(MonoObject* self, const Matrix4x4f* value);
void Camera_INTERNAL_CALL_ResetWorldToCameraMatrix(MonoObject* self);
void Camera_INTERNAL_Get_ProjectionMatrix(MonoObject* self, Matrix4x4f* value);
void Camera_INTERNAL_Set_ProjectionMatrix(MonoObject* self, const Matrix4x4f* value);
void Camera_INTERNAL_CALL_ResetProjectionMatrix(MonoObject* self);
void Camera_INTERNAL_CALL_ResetAspect(MonoObject* self);
void Camera_INTERNAL_Get_Velocity(MonoObject* self, Vector3f* value);
int Camera_Get_ClearFlags(MonoObject* self);
void Camera_Set_ClearFlags(MonoObject* self, int value);
Vector3f Camera_INTERNAL_CALL_WorldToScreenPoint(MonoObject* self, const Vector3f* position);
Vector3f Camera_INTERNAL_CALL_WorldToViewportPoint(MonoObject* self, const Vector3f* position);
Vector3f Camera_INTERNAL_CALL_ViewportToWorldPoint(MonoObject* self, const Vector3f* position);
Vector3f Camera_INTERNAL_CALL_ScreenToWorldPoint(MonoObject* self, const Vector3f* position);
Vector3f Camera_INTERNAL_CALL_ScreenToViewportPoint(MonoObject* self, const Vector3f* position);
Vector3f Camera_INTERNAL_CALL_ViewportToScreenPoint(MonoObject* self, const Vector3f* position);
Ray Camera_INTERNAL_CALL_ViewportPointToRay(MonoObject* self, const Vector3f* position);
Ray Camera_INTERNAL_CALL_ScreenPointToRay(MonoObject* self, const Vector3f* position);
MonoObject* Camera_Get_Main();
MonoObject* Camera_Get_Current();
MonoArray* Camera_Get_AllCameras();
float Camera_GetScreenWidth();
float Camera_GetScreenHeight();
void Camera_DoClear(MonoObject* self);
void Camera_Render(MonoObject* self);
void Camera_RenderWithShader(MonoObject* self, MonoObject* shader, MonoString* replacementTag);
void Camera_SetReplacementShader(MonoObject* self, MonoObject* shader, MonoString* replacementTag);
void Camera_INTERNAL_CALL_ResetReplacementShader(MonoObject* self);
MonoBoolean Camera_Get_UseOcclusionCulling(MonoObject* self);
void Camera_Set_UseOcclusionCulling(MonoObject* self, MonoBoolean value);
void Camera_RenderDontRestore(MonoObject* self);
void Camera_SetupCurrent(MonoObject* camera);
MonoBoolean Camera_Internal_RenderToCubemapRT(MonoObject* self, MonoObject* cubemap, int faceMask);
MonoBoolean Camera_Internal_RenderToCubemapTexture(MonoObject* self, MonoObject* cubemap, int faceMask);
MonoArray* Camera_Get_LayerCullDistances(MonoObject* self);
void Camera_Set_LayerCullDistances(MonoObject* self, MonoArray* distances);
MonoBoolean Camera_Get_LayerCullSpherical(MonoObject* self);
void Camera_Set_LayerCullSpherical(MonoObject* self, MonoBoolean value);
void Camera_CopyFrom(MonoObject* self, MonoObject* other);
int Camera_Get_DepthTextureMode(MonoObject* self);
void Camera_Set_DepthTextureMode(MonoObject* self, int value);
MonoBoolean Camera_IsFiltered(MonoObject* gameObject);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_CAMERA_CALLS(X) \
    X("ZorvoEngine.Camera::get_nearClipPlane", Camera_Get_NearClipPlane) \
    X("ZorvoEngine.Camera::set_nearClipPlane", Camera_Set_NearClipPlane) \
    X("ZorvoEngine.Camera::get_farClipPlane", Camera_Get_FarClipPlane) \
    X("ZorvoEngine.Camera::set_farClipPlane", Camera_Set_FarClipPlane) \
    X("ZorvoEngine.Camera::get_fieldOfView", Camera_Get_FieldOfView) \
    X("ZorvoEngine.Camera::set_fieldOfView", Camera_Set_FieldOfView) \
    X("ZorvoEngine.Camera::get_renderingPath", Camera_Get_RenderingPath) \
    X("ZorvoEngine.Camera::set_renderingPath", Camera_Set_RenderingPath) \
    X("ZorvoEngine.Camera::get_actualRenderingPath", Camera_Get_ActualRenderingPath) \
    X("ZorvoEngine.Camera::get_hdr", Camera_Get_Hdr) \
    X("ZorvoEngine.Camera::set_hdr", Camera_Set_Hdr) \
    X("ZorvoEngine.Camera::get_orthographicSize", Camera_Get_OrthographicSize) \
    X("ZorvoEngine.Camera::set_orthographicSize", Camera_Set_OrthographicSize) \
    X("ZorvoEngine.Camera::get_orthographic", Camera_Get_Orthographic) \
    X("ZorvoEngine.Camera::set_orthographic", Camera_Set_Orthographic) \
    X("ZorvoEngine.Camera::get_transparencySortMode", Camera_Get_TransparencySortMode) \
    X("ZorvoEngine.Camera::set_transparencySortMode", Camera_Set_TransparencySortMode) \
    X("ZorvoEngine.Camera::get_depth", Camera_Get_Depth) \
    X("ZorvoEngine.Camera::set_depth", Camera_Set_Depth) \
    X("ZorvoEngine.Camera::get_aspect", Camera_Get_Aspect) \
    X("ZorvoEngine.Camera::set_aspect", Camera_Set_Aspect) \
    X("ZorvoEngine.Camera::get_cullingMask", Camera_Get_CullingMask) \
    X("ZorvoEngine.Camera::set_cullingMask", Camera_Set_CullingMask) \
    X("ZorvoEngine.Camera::INTERNAL_get_backgroundColor", Camera_INTERNAL_Get_BackgroundColor) \
    X("ZorvoEngine.Camera::INTERNAL_set_backgroundColor", Camera_INTERNAL_Set_BackgroundColor) \
    X("ZorvoEngine.Camera::INTERNAL_get_rect", Camera_INTERNAL_Get_Rect) \
    X("ZorvoEngine.Camera::INTERNAL_set_rect", Camera_INTERNAL_Set_Rect) \
    X("ZorvoEngine.Camera::INTERNAL_get_pixelRect", Camera_INTERNAL_Get_PixelRect) \
    X("ZorvoEngine.Camera::INTERNAL_set_pixelRect", Camera_INTERNAL_Set_PixelRect) \
    X("ZorvoEngine.Camera::get_targetTexture", Camera_Get_TargetTexture) \
    X("ZorvoEngine.Camera::set_targetTexture", Camera_Set_TargetTexture) \
    X("ZorvoEngine.Camera::get_pixelWidth", Camera_Get_PixelWidth) \
    X("ZorvoEngine.Camera::get_pixelHeight", Camera_Get_PixelHeight) \
    X("ZorvoEngine.Camera::INTERNAL_get_cameraToWorldMatrix", Camera_INTERNAL_Get_CameraToWorldMatrix) \
    X("ZorvoEngine.Camera::INTERNAL_get_worldToCameraMatrix", Camera_INTERNAL_Get_WorldToCameraMatrix) \
    X("ZorvoEngine.Camera::INTERNAL_set_worldToCameraMatrix", Camera_INTERNAL_Set_WorldToCameraMatrix) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_ResetWorldToCameraMatrix", Camera_INTERNAL_CALL_ResetWorldToCameraMatrix) \
    X("ZorvoEngine.Camera::INTERNAL_get_projectionMatrix", Camera_INTERNAL_Get_ProjectionMatrix) \
    X("ZorvoEngine.Camera::INTERNAL_set_projectionMatrix", Camera_INTERNAL_Set_ProjectionMatrix) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_ResetProjectionMatrix", Camera_INTERNAL_CALL_ResetProjectionMatrix) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_ResetAspect", Camera_INTERNAL_CALL_ResetAspect) \
    X("ZorvoEngine.Camera::INTERNAL_get_velocity", Camera_INTERNAL_Get_Velocity) \
    X("ZorvoEngine.Camera::get_clearFlags", Camera_Get_ClearFlags) \
    X("ZorvoEngine.Camera::set_clearFlags", Camera_Set_ClearFlags) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_WorldToScreenPoint", Camera_INTERNAL_CALL_WorldToScreenPoint) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_WorldToViewportPoint", Camera_INTERNAL_CALL_WorldToViewportPoint) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint", Camera_INTERNAL_CALL_ViewportToWorldPoint) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint", Camera_INTERNAL_CALL_ScreenToWorldPoint) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint", Camera_INTERNAL_CALL_ScreenToViewportPoint) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_ViewportToScreenPoint", Camera_INTERNAL_CALL_ViewportToScreenPoint) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_ViewportPointToRay", Camera_INTERNAL_CALL_ViewportPointToRay) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_ScreenPointToRay", Camera_INTERNAL_CALL_ScreenPointToRay) \
    X("ZorvoEngine.Camera::get_main", Camera_Get_Main) \
    X("ZorvoEngine.Camera::get_current", Camera_Get_Current) \
    X("ZorvoEngine.Camera::get_allCameras", Camera_Get_AllCameras) \
    X("ZorvoEngine.Camera::GetScreenWidth", Camera_GetScreenWidth) \
    X("ZorvoEngine.Camera::GetScreenHeight", Camera_GetScreenHeight) \
    X("ZorvoEngine.Camera::DoClear", Camera_DoClear) \
    X("ZorvoEngine.Camera::Render", Camera_Render) \
    X("ZorvoEngine.Camera::RenderWithShader", Camera_RenderWithShader) \
    X("ZorvoEngine.Camera::SetReplacementShader", Camera_SetReplacementShader) \
    X("ZorvoEngine.Camera::INTERNAL_CALL_ResetReplacementShader", Camera_INTERNAL_CALL_ResetReplacementShader) \
    X("ZorvoEngine.Camera::get_useOcclusionCulling", Camera_Get_UseOcclusionCulling) \
    X("ZorvoEngine.Camera::set_useOcclusionCulling", Camera_Set_UseOcclusionCulling) \
    X("ZorvoEngine.Camera::RenderDontRestore", Camera_RenderDontRestore) \
    X("ZorvoEngine.Camera::SetupCurrent", Camera_SetupCurrent) \
    X("ZorvoEngine.Camera::Internal_RenderToCubemapRT", Camera_Internal_RenderToCubemapRT) \
    X("ZorvoEngine.Camera::Internal_RenderToCubemapTexture", Camera_Internal_RenderToCubemapTexture) \
    X("ZorvoEngine.Camera::get_layerCullDistances", Camera_Get_LayerCullDistances) \
    X("ZorvoEngine.Camera::set_layerCullDistances", Camera_Set_LayerCullDistances) \
    X("ZorvoEngine.Camera::get_layerCullSpherical", Camera_Get_LayerCullSpherical) \
    X("ZorvoEngine.Camera::set_layerCullSpherical", Camera_Set_LayerCullSpherical) \
    X("ZorvoEngine.Camera::CopyFrom", Camera_CopyFrom) \
    X("ZorvoEngine.Camera::get_depthTextureMode", Camera_Get_DepthTextureMode) \
    X("ZorvoEngine.Camera::set_depthTextureMode", Camera_Set_DepthTextureMode) \
    X("ZorvoEngine.Camera::IsFiltered", Camera_IsFiltered)
