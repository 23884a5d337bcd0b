#pragma once

// Native bodies of the ZorvoEngine.TrailRenderer, LineRenderer and Projector
// internal calls: nearly all read or write one field of the component.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

float TrailRenderer_Get_Time(MonoObject* self);
void TrailRenderer_Set_Time(MonoObject* self, float value);
float TrailRenderer_Get_StartWidth(MonoObject* self);
void TrailRenderer_Set_StartWidth(MonoObject* self, float value);
float TrailRenderer_Get_EndWidth(MonoObject* self);
void TrailRenderer_Set_EndWidth(MonoObject* self, float value);
MonoBoolean TrailRenderer_Get_Autodestruct(MonoObject* self);
void TrailRenderer_Set_Autodestruct(MonoObject* self, MonoBoolean value);

void LineRenderer_INTERNAL_CALL_SetWidth(MonoObject* self, float start, float end);
void LineRenderer_INTERNAL_CALL_SetColors(MonoObject* self, const ColorRGBAf* start, const ColorRGBAf* end);
void LineRenderer_INTERNAL_CALL_SetVertexCount(MonoObject* self, int count);
void LineRenderer_INTERNAL_CALL_SetPosition(MonoObject* self, int index, const Vector3f* position);
MonoBoolean LineRenderer_Get_UseWorldSpace(MonoObject* self);
void LineRenderer_Set_UseWorldSpace(MonoObject* self, MonoBoolean value);

float Projector_Get_NearClipPlane(MonoObject* self);
void Projector_Set_NearClipPlane(MonoObject* self, float value);
float Projector_Get_FarClipPlane(MonoObject* self);
void Projector_Set_FarClipPlane(MonoObject* self, float value);
float Projector_Get_FieldOfView(MonoObject* self);
void Projector_Set_FieldOfView(MonoObject* self, float value);
float Projector_Get_AspectRatio(MonoObject* self);
void Projector_Set_AspectRatio(MonoObject* self, float value);
MonoBoolean Projector_Get_Orthographic(MonoObject* self);
void Projector_Set_Orthographic(MonoObject* self, MonoBoolean value);
float Projector_Get_OrthographicSize(MonoObject* self);
void Projector_Set_OrthographicSize(MonoObject* self, float value);
int Projector_Get_IgnoreLayers(MonoObject* self);
void Projector_Set_IgnoreLayers(MonoObject* self, int value);
MonoObject* Projector_Get_Material(MonoObject* self);
// Stores the handle's instance ID unresolved.
void Projector_Set_Material(MonoObject* self, MonoObject* material);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_RENDERER_FAMILY_CALLS(X) \
    X("ZorvoEngine.TrailRenderer::get_time", TrailRenderer_Get_Time) \
    X("ZorvoEngine.TrailRenderer::set_time", TrailRenderer_Set_Time) \
    X("ZorvoEngine.TrailRenderer::get_startWidth", TrailRenderer_Get_StartWidth) \
    X("ZorvoEngine.TrailRenderer::set_startWidth", TrailRenderer_Set_StartWidth) \
    X("ZorvoEngine.TrailRenderer::get_endWidth", TrailRenderer_Get_EndWidth) \
    X("ZorvoEngine.TrailRenderer::set_endWidth", TrailRenderer_Set_EndWidth) \
    X("ZorvoEngine.TrailRenderer::get_autodestruct", TrailRenderer_Get_Autodestruct) \
    X("ZorvoEngine.TrailRenderer::set_autodestruct", TrailRenderer_Set_Autodestruct) \
    X("ZorvoEngine.LineRenderer::INTERNAL_CALL_SetWidth", LineRenderer_INTERNAL_CALL_SetWidth) \
    X("ZorvoEngine.LineRenderer::INTERNAL_CALL_SetColors", LineRenderer_INTERNAL_CALL_SetColors) \
    X("ZorvoEngine.LineRenderer::INTERNAL_CALL_SetVertexCount", LineRenderer_INTERNAL_CALL_SetVertexCount) \
    X("ZorvoEngine.LineRenderer::INTERNAL_CALL_SetPosition", LineRenderer_INTERNAL_CALL_SetPosition) \
    X("ZorvoEngine.LineRenderer::get_useWorldSpace", LineRenderer_Get_UseWorldSpace) \
    X("ZorvoEngine.LineRenderer::set_useWorldSpace", LineRenderer_Set_UseWorldSpace) \
    X("ZorvoEngine.Projector::get_nearClipPlane", Projector_Get_NearClipPlane) \
    X("ZorvoEngine.Projector::set_nearClipPlane", Projector_Set_NearClipPlane) \
    X("ZorvoEngine.Projector::get_farClipPlane", Projector_Get_FarClipPlane) \
    X("ZorvoEngine.Projector::set_farClipPlane", Projector_Set_FarClipPlane) \
    X("ZorvoEngine.Projector::get_fieldOfView", Projector_Get_FieldOfView) \
    X("ZorvoEngine.Projector::set_fieldOfView", Projector_Set_FieldOfView) \
    X("ZorvoEngine.Projector::get_aspectRatio", Projector_Get_AspectRatio) \
    X("ZorvoEngine.Projector::set_aspectRatio", Projector_Set_AspectRatio) \
    X("ZorvoEngine.Projector::get_orthographic", Projector_Get_Orthographic) \
    X("ZorvoEngine.Projector::set_orthographic", Projector_Set_Orthographic) \
    X("ZorvoEngine.Projector::get_orthographicSize", Projector_Get_OrthographicSize) \
    X("ZorvoEngine.Projector::set_orthographicSize", Projector_Set_OrthographicSize) \
    X("ZorvoEngine.Projector::get_ignoreLayers", Projector_Get_IgnoreLayers) \
    X("ZorvoEngine.Projector::set_ignoreLayers", Projector_Set_IgnoreLayers) \
    X("ZorvoEngine.Projector::get_material", Projector_Get_Material) \
    X("ZorvoEngine.Projector::set_material", Projector_Set_Material)
