#include "Runtime/Bindings/RenderTextureBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Bindings/ShaderPropertyNames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace
{
constexpr int kDepthFormatBits[] = {0, 16, 24};

void WriteBuffer(MonoObject* self, ScriptingRenderBuffer* buffer, bool color)
{
    *buffer = {nullptr, nullptr};
    RenderTexture* texture = ScriptingObjectToNative<RenderTexture>(self);
    if (texture == nullptr)
        return;
    if (!texture->IsCreated())
        texture->Create();
    buffer->renderTexture = self;
    buffer->surface = color ? texture->GetColorSurfaceHandle() : texture->GetDepthSurfaceHandle();
}
}

void RenderTexture_Internal_CreateRenderTexture(MonoObject* mono)
{
    auto* texture = static_cast<RenderTexture*>(
        CreateObjectFromClassID(RenderTexture::kClassID, 0, kMemTexture, CreateLocked));
    if (texture == nullptr)
        return;
    texture->SetDiscardHint(true);
    texture->Reset();
    CreateScriptingObjectForObject(mono, texture);
    texture->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
}

MonoObject* RenderTexture_GetTemporary(int width, int height, int depthBits, int format, int readWrite)
{
    RenderBufferManager* pool = GetRenderBufferManager();
    if (pool == nullptr)
        return nullptr;
    RenderTexture* texture =
        pool->GetTempBuffer(width, height, DepthBitsToDepthFormat(depthBits), format, false, false, readWrite);
    return ObjectToScriptingObject(texture);
}

void RenderTexture_ReleaseTemporary(MonoObject* texture)
{
    if (RenderBufferManager* pool = GetRenderBufferManager())
        pool->ReleaseTempBuffer(ScriptingObjectToNative<RenderTexture>(texture));
}

int RenderTexture_Internal_GetWidth(MonoObject* mono)
{
    RenderTexture* texture = ResolveSelf<RenderTexture>(mono);
    return texture != nullptr ? texture->GetWidth() : 0;
}

void RenderTexture_Internal_SetWidth(MonoObject* mono, int width)
{
    if (RenderTexture* texture = ResolveSelf<RenderTexture>(mono))
        texture->SetWidth(width);
}

int RenderTexture_Internal_GetHeight(MonoObject* mono)
{
    RenderTexture* texture = ResolveSelf<RenderTexture>(mono);
    return texture != nullptr ? texture->GetHeight() : 0;
}

void RenderTexture_Internal_SetHeight(MonoObject* mono, int height)
{
    if (RenderTexture* texture = ResolveSelf<RenderTexture>(mono))
        texture->SetHeight(height);
}

void RenderTexture_Internal_SetSRGBReadWrite(MonoObject* mono, MonoBoolean sRGB)
{
    if (RenderTexture* texture = ResolveSelf<RenderTexture>(mono))
        texture->SetSRGB(sRGB);
}

int RenderTexture_Get_Depth(MonoObject* self)
{
    RenderTexture* texture = ResolveSelf<RenderTexture>(self);
    if (texture == nullptr)
        return 0;
    const int format = texture->GetDepthFormat();
    return format >= 0 && format <= kDepthFormat24 ? kDepthFormatBits[format] : 0;
}

void RenderTexture_Set_Depth(MonoObject* self, int bits)
{
    if (RenderTexture* texture = ResolveSelf<RenderTexture>(self))
        texture->SetDepthFormat(DepthBitsToDepthFormat(bits));
}

MonoBoolean RenderTexture_Get_IsPowerOfTwo(MonoObject* self)
{
    RenderTexture* texture = ResolveSelf<RenderTexture>(self);
    return texture != nullptr && texture->IsPowerOfTwo();
}

void RenderTexture_Set_IsPowerOfTwo(MonoObject* self, MonoBoolean)
{
    ResolveSelf<RenderTexture>(self);
}

MonoBoolean RenderTexture_Get_SRGB(MonoObject* self)
{
    RenderTexture* texture = ResolveSelf<RenderTexture>(self);
    return texture != nullptr && texture->GetSRGB();
}

int RenderTexture_Get_Format(MonoObject* self)
{
    RenderTexture* texture = ResolveSelf<RenderTexture>(self);
    return texture != nullptr ? texture->GetColorFormat() : 0;
}

void RenderTexture_Set_Format(MonoObject* self, int format)
{
    if (RenderTexture* texture = ResolveSelf<RenderTexture>(self))
        texture->SetColorFormat(format);
}

MonoBoolean RenderTexture_Get_UseMipMap(MonoObject* self)
{
    RenderTexture* texture = ResolveSelf<RenderTexture>(self);
    return texture != nullptr && texture->GetMipMap();
}

void RenderTexture_Set_UseMipMap(MonoObject* self, MonoBoolean mipMap)
{
    if (RenderTexture* texture = ResolveSelf<RenderTexture>(self))
        texture->SetMipMap(mipMap);
}

MonoBoolean RenderTexture_Get_IsCubemap(MonoObject* self)
{
    RenderTexture* texture = ResolveSelf<RenderTexture>(self);
    return texture != nullptr && texture->IsCubemap();
}

void RenderTexture_Set_IsCubemap(MonoObject* self, MonoBoolean cubemap)
{
    if (RenderTexture* texture = ResolveSelf<RenderTexture>(self))
        texture->SetCubemap(cubemap);
}

MonoBoolean RenderTexture_INTERNAL_CALL_Create(MonoObject* self)
{
    RenderTexture* texture = ResolveSelf<RenderTexture>(self);
    return texture != nullptr && texture->Create();
}

void RenderTexture_INTERNAL_CALL_Release(MonoObject* self)
{
    if (RenderTexture* texture = ResolveSelf<RenderTexture>(self))
        texture->Release();
}

MonoBoolean RenderTexture_INTERNAL_CALL_IsCreated(MonoObject* self)
{
    RenderTexture* texture = ResolveSelf<RenderTexture>(self);
    return texture != nullptr && texture->IsCreated();
}

void RenderTexture_INTERNAL_CALL_DiscardContents(MonoObject* self)
{
    if (RenderTexture* texture = ResolveSelf<RenderTexture>(self))
        texture->DiscardContents();
}

void RenderTexture_GetColorBuffer(MonoObject* self, ScriptingRenderBuffer* buffer)
{
    WriteBuffer(self, buffer, true);
}

void RenderTexture_GetDepthBuffer(MonoObject* self, ScriptingRenderBuffer* buffer)
{
    WriteBuffer(self, buffer, false);
}

void RenderTexture_SetGlobalShaderProperty(MonoObject* self, MonoString* propertyName)
{
    if (RenderTexture* texture = ResolveSelf<RenderTexture>(self))
        texture->SetGlobalShaderProperty(ScriptingStringToPropertyName(propertyName));
}

MonoObject* RenderTexture_Get_Active()
{
    return ObjectToScriptingObject(RenderTexture::GetActive());
}

void RenderTexture_Set_Active(MonoObject* texture)
{
    RenderTexture* native = ScriptingObjectToNative<RenderTexture>(texture);
    RenderTexture::SetActive(native, -1, 0);
    RenderTexture::SetSRGBWrite(native);
}

MonoBoolean RenderTexture_Get_Enabled()
{
    return RenderTexture::IsEnabled();
}

void RenderTexture_Set_Enabled(MonoBoolean enabled)
{
    RenderTexture::SetEnabled(enabled);
}

void RenderTexture_Internal_GetTexelOffset(MonoObject* texture, Vector2f* output)
{
    *output = Vector2f(0.0f, 0.0f);
    if (!GetGfxDevice().UsesHalfTexelOffset())
        return;
    if (RenderTexture* native = ResolveSelf<RenderTexture>(texture))
        *output = Vector2f(native->GetTexelSizeX() * 0.5f, native->GetTexelSizeY() * 0.5f);
}
