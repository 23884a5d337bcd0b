#pragma once

// Native bodies of the ZorvoEngine.RenderTexture internal calls: render
// textures made from scripts, their settings and surfaces, the temporary
// pool, the active render target and the global switch.

#include <mono/metadata/object.h>

#include "Runtime/Math/Vector2.h"

// The managed RenderBuffer: the texture's managed object and one surface.
struct ScriptingRenderBuffer
{
    MonoObject* renderTexture;
    void* surface;
};

void RenderTexture_Internal_CreateRenderTexture(MonoObject* mono);
// Null without a pool or for an impossible request.
MonoObject* RenderTexture_GetTemporary(int width, int height, int depthBits, int format, int readWrite);
void RenderTexture_ReleaseTemporary(MonoObject* texture);
int RenderTexture_Internal_GetWidth(MonoObject* mono);
void RenderTexture_Internal_SetWidth(MonoObject* mono, int width);
int RenderTexture_Internal_GetHeight(MonoObject* mono);
void RenderTexture_Internal_SetHeight(MonoObject* mono, int height);
void RenderTexture_Internal_SetSRGBReadWrite(MonoObject* mono, MonoBoolean sRGB);
// 0, 16 or 24 bits.
int RenderTexture_Get_Depth(MonoObject* self);
void RenderTexture_Set_Depth(MonoObject* self, int bits);
MonoBoolean RenderTexture_Get_IsPowerOfTwo(MonoObject* self);
// Has no effect: the flag follows the size.
void RenderTexture_Set_IsPowerOfTwo(MonoObject* self, MonoBoolean value);
MonoBoolean RenderTexture_Get_SRGB(MonoObject* self);
int RenderTexture_Get_Format(MonoObject* self);
void RenderTexture_Set_Format(MonoObject* self, int format);
MonoBoolean RenderTexture_Get_UseMipMap(MonoObject* self);
void RenderTexture_Set_UseMipMap(MonoObject* self, MonoBoolean mipMap);
MonoBoolean RenderTexture_Get_IsCubemap(MonoObject* self);
void RenderTexture_Set_IsCubemap(MonoObject* self, MonoBoolean cubemap);
MonoBoolean RenderTexture_INTERNAL_CALL_Create(MonoObject* self);
void RenderTexture_INTERNAL_CALL_Release(MonoObject* self);
MonoBoolean RenderTexture_INTERNAL_CALL_IsCreated(MonoObject* self);
void RenderTexture_INTERNAL_CALL_DiscardContents(MonoObject* self);
// A missing texture writes nulls instead of raising.
void RenderTexture_GetColorBuffer(MonoObject* self, ScriptingRenderBuffer* buffer);
void RenderTexture_GetDepthBuffer(MonoObject* self, ScriptingRenderBuffer* buffer);
void RenderTexture_SetGlobalShaderProperty(MonoObject* self, MonoString* propertyName);
MonoObject* RenderTexture_Get_Active();
// A destroyed texture counts as null: the back buffer.
void RenderTexture_Set_Active(MonoObject* texture);
MonoBoolean RenderTexture_Get_Enabled();
void RenderTexture_Set_Enabled(MonoBoolean enabled);
void RenderTexture_Internal_GetTexelOffset(MonoObject* texture, Vector2f* output);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_RENDERTEXTURE_CALLS(X) \
    X("ZorvoEngine.RenderTexture::Internal_CreateRenderTexture", RenderTexture_Internal_CreateRenderTexture) \
    X("ZorvoEngine.RenderTexture::GetTemporary", RenderTexture_GetTemporary) \
    X("ZorvoEngine.RenderTexture::ReleaseTemporary", RenderTexture_ReleaseTemporary) \
    X("ZorvoEngine.RenderTexture::Internal_GetWidth", RenderTexture_Internal_GetWidth) \
    X("ZorvoEngine.RenderTexture::Internal_SetWidth", RenderTexture_Internal_SetWidth) \
    X("ZorvoEngine.RenderTexture::Internal_GetHeight", RenderTexture_Internal_GetHeight) \
    X("ZorvoEngine.RenderTexture::Internal_SetHeight", RenderTexture_Internal_SetHeight) \
    X("ZorvoEngine.RenderTexture::Internal_SetSRGBReadWrite", RenderTexture_Internal_SetSRGBReadWrite) \
    X("ZorvoEngine.RenderTexture::get_depth", RenderTexture_Get_Depth) \
    X("ZorvoEngine.RenderTexture::set_depth", RenderTexture_Set_Depth) \
    X("ZorvoEngine.RenderTexture::get_isPowerOfTwo", RenderTexture_Get_IsPowerOfTwo) \
    X("ZorvoEngine.RenderTexture::set_isPowerOfTwo", RenderTexture_Set_IsPowerOfTwo) \
    X("ZorvoEngine.RenderTexture::get_sRGB", RenderTexture_Get_SRGB) \
    X("ZorvoEngine.RenderTexture::get_format", RenderTexture_Get_Format) \
    X("ZorvoEngine.RenderTexture::set_format", RenderTexture_Set_Format) \
    X("ZorvoEngine.RenderTexture::get_useMipMap", RenderTexture_Get_UseMipMap) \
    X("ZorvoEngine.RenderTexture::set_useMipMap", RenderTexture_Set_UseMipMap) \
    X("ZorvoEngine.RenderTexture::get_isCubemap", RenderTexture_Get_IsCubemap) \
    X("ZorvoEngine.RenderTexture::set_isCubemap", RenderTexture_Set_IsCubemap) \
    X("ZorvoEngine.RenderTexture::INTERNAL_CALL_Create", RenderTexture_INTERNAL_CALL_Create) \
    X("ZorvoEngine.RenderTexture::INTERNAL_CALL_Release", RenderTexture_INTERNAL_CALL_Release) \
    X("ZorvoEngine.RenderTexture::INTERNAL_CALL_IsCreated", RenderTexture_INTERNAL_CALL_IsCreated) \
    X("ZorvoEngine.RenderTexture::INTERNAL_CALL_DiscardContents", RenderTexture_INTERNAL_CALL_DiscardContents) \
    X("ZorvoEngine.RenderTexture::GetColorBuffer", RenderTexture_GetColorBuffer) \
    X("ZorvoEngine.RenderTexture::GetDepthBuffer", RenderTexture_GetDepthBuffer) \
    X("ZorvoEngine.RenderTexture::SetGlobalShaderProperty", RenderTexture_SetGlobalShaderProperty) \
    X("ZorvoEngine.RenderTexture::get_active", RenderTexture_Get_Active) \
    X("ZorvoEngine.RenderTexture::set_active", RenderTexture_Set_Active) \
    X("ZorvoEngine.RenderTexture::get_enabled", RenderTexture_Get_Enabled) \
    X("ZorvoEngine.RenderTexture::set_enabled", RenderTexture_Set_Enabled) \
    X("ZorvoEngine.RenderTexture::Internal_GetTexelOffset", RenderTexture_Internal_GetTexelOffset)
