#pragma once

// Native bodies of the ZorvoEngine.Shader internal calls: the global shader
// state scripts set (global property sheet, global keywords) and property IDs.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"

int Shader_PropertyToID(MonoString* name);
// A keyword without a bit (the 65th distinct name) changes nothing.
void Shader_EnableKeyword(MonoString* keyword);
void Shader_DisableKeyword(MonoString* keyword);
void Shader_SetGlobalFloat(MonoString* name, float value);
// Stored as a vector without colour-space conversion.
void Shader_INTERNAL_CALL_SetGlobalColor(MonoString* name, const ColorRGBAf* color);
void Shader_INTERNAL_CALL_SetGlobalMatrix(MonoString* name, const Matrix4x4f* matrix);
// Both change nothing when the global sheet has no texture property of the name.
void Shader_SetGlobalTexGenMode(MonoString* name, int mode);
void Shader_SetGlobalTextureMatrixName(MonoString* textureName, MonoString* matrixName);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_SHADER_CALLS(X) \
    X("ZorvoEngine.Shader::PropertyToID", Shader_PropertyToID) \
    X("ZorvoEngine.Shader::EnableKeyword", Shader_EnableKeyword) \
    X("ZorvoEngine.Shader::DisableKeyword", Shader_DisableKeyword) \
    X("ZorvoEngine.Shader::SetGlobalFloat", Shader_SetGlobalFloat) \
    X("ZorvoEngine.Shader::INTERNAL_CALL_SetGlobalColor", Shader_INTERNAL_CALL_SetGlobalColor) \
    X("ZorvoEngine.Shader::INTERNAL_CALL_SetGlobalMatrix", Shader_INTERNAL_CALL_SetGlobalMatrix) \
    X("ZorvoEngine.Shader::SetGlobalTexGenMode", Shader_SetGlobalTexGenMode) \
    X("ZorvoEngine.Shader::SetGlobalTextureMatrixName", Shader_SetGlobalTextureMatrixName)
