#pragma once

// Native bodies of the ZorvoEngine.Material internal calls.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"

void Material_Internal_CreateWithString(MonoObject* self, MonoString* shaderText);
// A shader or source that does not resolve raises NullReferenceException and
// leaves the managed object bound to no material.
void Material_Internal_CreateWithShader(MonoObject* self, MonoObject* shader);
void Material_Internal_CreateWithMaterial(MonoObject* self, MonoObject* source);
MonoObject* Material_Get_Shader(MonoObject* self);
void Material_Set_Shader(MonoObject* self, MonoObject* shader);
int Material_Get_RenderQueue(MonoObject* self);
void Material_Set_RenderQueue(MonoObject* self, int queue);
int Material_Get_PassCount(MonoObject* self);
// A pass outside 0 .. passCount - 1 is reported and gives false.
MonoBoolean Material_SetPass(MonoObject* self, int pass);
MonoString* Material_GetTag(MonoObject* self, MonoString* tag, MonoBoolean searchFallbacks, MonoString* defaultValue);
MonoBoolean Material_HasProperty(MonoObject* self, MonoString* name);
float Material_GetFloat(MonoObject* self, MonoString* name);
void Material_SetFloat(MonoObject* self, MonoString* name, float value);
ColorRGBAf Material_GetColor(MonoObject* self, MonoString* name);
void Material_INTERNAL_CALL_SetColor(MonoObject* self, MonoString* name, const ColorRGBAf* color);
Matrix4x4f Material_GetMatrix(MonoObject* self, MonoString* name);
void Material_INTERNAL_CALL_SetMatrix(MonoObject* self, MonoString* name, const Matrix4x4f* matrix);
MonoObject* Material_GetTexture(MonoObject* self, MonoString* name);
// A texture that does not resolve clears the property's texture.
void Material_SetTexture(MonoObject* self, MonoString* name, MonoObject* texture);
void Material_Internal_GetTextureOffset(MonoObject* self, MonoString* name, Vector2f* output);
void Material_Internal_GetTextureScale(MonoObject* self, MonoString* name, Vector2f* output);
void Material_Internal_GetTexturePivot(MonoObject* self, MonoString* name, Vector2f* output);
void Material_INTERNAL_CALL_SetTextureOffset(MonoObject* self, MonoString* name, const Vector2f* offset);
void Material_INTERNAL_CALL_SetTextureScale(MonoObject* self, MonoString* name, const Vector2f* scale);
// A source that does not resolve is reported in the log; nothing raises.
void Material_CopyPropertiesFromMaterial(MonoObject* self, MonoObject* source);
void Material_Lerp(MonoObject* self, MonoObject* start, MonoObject* end, float t);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_MATERIAL_CALLS(X) \
    X("ZorvoEngine.Material::Internal_CreateWithString", Material_Internal_CreateWithString) \
    X("ZorvoEngine.Material::Internal_CreateWithShader", Material_Internal_CreateWithShader) \
    X("ZorvoEngine.Material::Internal_CreateWithMaterial", Material_Internal_CreateWithMaterial) \
    X("ZorvoEngine.Material::get_shader", Material_Get_Shader) \
    X("ZorvoEngine.Material::set_shader", Material_Set_Shader) \
    X("ZorvoEngine.Material::get_renderQueue", Material_Get_RenderQueue) \
    X("ZorvoEngine.Material::set_renderQueue", Material_Set_RenderQueue) \
    X("ZorvoEngine.Material::get_passCount", Material_Get_PassCount) \
    X("ZorvoEngine.Material::SetPass", Material_SetPass) \
    X("ZorvoEngine.Material::GetTag", Material_GetTag) \
    X("ZorvoEngine.Material::HasProperty", Material_HasProperty) \
    X("ZorvoEngine.Material::GetFloat", Material_GetFloat) \
    X("ZorvoEngine.Material::SetFloat", Material_SetFloat) \
    X("ZorvoEngine.Material::GetColor", Material_GetColor) \
    X("ZorvoEngine.Material::INTERNAL_CALL_SetColor", Material_INTERNAL_CALL_SetColor) \
    X("ZorvoEngine.Material::GetMatrix", Material_GetMatrix) \
    X("ZorvoEngine.Material::INTERNAL_CALL_SetMatrix", Material_INTERNAL_CALL_SetMatrix) \
    X("ZorvoEngine.Material::GetTexture", Material_GetTexture) \
    X("ZorvoEngine.Material::SetTexture", Material_SetTexture) \
    X("ZorvoEngine.Material::Internal_GetTextureOffset", Material_Internal_GetTextureOffset) \
    X("ZorvoEngine.Material::Internal_GetTextureScale", Material_Internal_GetTextureScale) \
    X("ZorvoEngine.Material::Internal_GetTexturePivot", Material_Internal_GetTexturePivot) \
    X("ZorvoEngine.Material::INTERNAL_CALL_SetTextureOffset", Material_INTERNAL_CALL_SetTextureOffset) \
    X("ZorvoEngine.Material::INTERNAL_CALL_SetTextureScale", Material_INTERNAL_CALL_SetTextureScale) \
    X("ZorvoEngine.Material::CopyPropertiesFromMaterial", Material_CopyPropertiesFromMaterial) \
    X("ZorvoEngine.Material::Lerp", Material_Lerp)
