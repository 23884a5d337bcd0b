#pragma once

// Native bodies of the ZorvoEngine.Shader internal calls: shaders by name,
// their support and levels of detail, the global shader state scripts set
// (global property sheet, global keywords) and property IDs.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"

// Null when no loaded shader has the name, also after the rename table of
// built-in shaders.
MonoObject* Shader_Find(MonoString* name);
MonoObject* Shader_FindBuiltin(MonoString* name);
MonoBoolean Shader_Get_IsSupported(MonoObject* self);
int Shader_Get_MaximumLOD(MonoObject* self);
void Shader_Set_MaximumLOD(MonoObject* self, int lod);
int Shader_Get_GlobalMaximumLOD();
void Shader_Set_GlobalMaximumLOD(int lod);
int Shader_Get_RenderQueue(MonoObject* self);

int Shader_PropertyToID(MonoString* name);
// A keyword without a bit (the 65th distinct name) changes nothing.
void Shader_EnableKeyword(MonoString* keyword);
void Shader_DisableKeyword(MonoString* keyword);
void Shader_SetGlobalFloat(MonoString* name, float value);
// Stored as a vector without colour-space conversion.
void Shader_INTERNAL_CALL_SetGlobalColor(MonoString* name, const ColorRGBAf* color);
void Shader_INTERNAL_CALL_SetGlobalMatrix(MonoString* name, const Matrix4x4f* matrix);
// A texture that does not resolve raises NullReferenceException.
void Shader_SetGlobalTexture(MonoString* name, MonoObject* texture);
// Both change nothing when the global sheet has no texture property of the name.
void Shader_SetGlobalTexGenMode(MonoString* name, int mode);
void Shader_SetGlobalTextureMatrixName(MonoString* textureName, MonoString* matrixName);
void Shader_WarmupAllShaders();

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_SHADER_CALLS(X) \
    X("ZorvoEngine.Shader::Find", Shader_Find) \
    X("ZorvoEngine.Shader::FindBuiltin", Shader_FindBuiltin) \
    X("ZorvoEngine.Shader::get_isSupported", Shader_Get_IsSupported) \
    X("ZorvoEngine.Shader::get_maximumLOD", Shader_Get_MaximumLOD) \
    X("ZorvoEngine.Shader::set_maximumLOD", Shader_Set_MaximumLOD) \
    X("ZorvoEngine.Shader::get_globalMaximumLOD", Shader_Get_GlobalMaximumLOD) \
    X("ZorvoEngine.Shader::set_globalMaximumLOD", Shader_Set_GlobalMaximumLOD) \
    X("ZorvoEngine.Shader::get_renderQueue", Shader_Get_RenderQueue) \
    X("ZorvoEngine.Shader::PropertyToID", Shader_PropertyToID) \
    X("ZorvoEngine.Shader::EnableKeyword", Shader_EnableKeyword) \
    X("ZorvoEngine.Shader::DisableKeyword", Shader_DisableKeyword) \
    X("ZorvoEngine.Shader::SetGlobalFloat", Shader_SetGlobalFloat) \
    X("ZorvoEngine.Shader::INTERNAL_CALL_SetGlobalColor", Shader_INTERNAL_CALL_SetGlobalColor) \
    X("ZorvoEngine.Shader::INTERNAL_CALL_SetGlobalMatrix", Shader_INTERNAL_CALL_SetGlobalMatrix) \
    X("ZorvoEngine.Shader::SetGlobalTexture", Shader_SetGlobalTexture) \
    X("ZorvoEngine.Shader::SetGlobalTexGenMode", Shader_SetGlobalTexGenMode) \
    X("ZorvoEngine.Shader::SetGlobalTextureMatrixName", Shader_SetGlobalTextureMatrixName) \
    X("ZorvoEngine.Shader::WarmupAllShaders", Shader_WarmupAllShaders)
