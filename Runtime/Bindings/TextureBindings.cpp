#include "Runtime/Bindings/TextureBindings.h"

// Index: shared helpers, Texture, Texture2D, Cubemap.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <mono/metadata/appdomain.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Bindings/ScriptingByteArray.h"
#include "Runtime/Geometry/TextureAtlas.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture2DAtlas.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr const char* kCreateFailed = "Failed to create texture because of invalid parameters.";

bool s_ScreenReadAllowed = true;

// Textures made from scripts: a run-time ID, reset, the new storage, bound to the managed object.
template<class T>
T* NewScriptTexture()
{
    auto* texture = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemTexture, CreateLocked));
    if (texture != nullptr)
        texture->Reset();
    return texture;
}

void FinishScriptTexture(MonoObject* mono, Texture2D& texture)
{
    CreateScriptingObjectForObject(mono, &texture);
    texture.AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
}

// The receiver of a member that needs the CPU copy; raises when there is none.
Texture2D* ResolveReadable(MonoObject* self)
{
    Texture2D* texture = ResolveSelf<Texture2D>(self);
    if (texture != nullptr && !texture->IsReadable())
    {
        RaiseZorvoException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                            "can make the texture readable in the Texture Import Settings.",
                            texture->GetName().c_str());
        return nullptr;
    }
    return texture;
}

MonoArray* NewArray(CommonScriptingEntry entry, size_t count)
{
    return mono_array_new(mono_domain_get(), GetMonoManager().GetCommonClasses().GetClass(entry), count);
}

int LevelSide(int side, int mipLevel)
{
    const int shift = mipLevel < 0 ? 0 : mipLevel;
    const int level = shift >= 32 ? 0 : side >> shift;
    return level < 1 ? 1 : level;
}
}

bool IsScreenReadAllowed()
{
    return s_ScreenReadAllowed;
}

void SetScreenReadAllowed(bool allowed)
{
    s_ScreenReadAllowed = allowed;
}

Texture2D* NewTexture2DFromCode()
{
    Texture2D* texture = NewScriptTexture<Texture2D>();
    if (texture != nullptr)
        texture->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
    return texture;
}

bool LoadImageIntoScriptTexture(Texture2D& texture, const uint8_t* data, size_t size, bool markNonReadable,
                                bool* outDecoded)
{
    const int format = texture.GetTextureFormat();
    const bool compress = format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5;
    return LoadMemoryBufferIntoTexture(texture, data, size, compress, markNonReadable, outDecoded);
}

// ---------------------------------------------------------------- Texture

int Texture_Get_MasterTextureLimit()
{
    return Texture::GetMasterTextureLimit();
}

void Texture_Set_MasterTextureLimit(int limit)
{
    Texture::SetMasterTextureLimit(limit, true);
}

int Texture_Get_AnisotropicFiltering()
{
    return Texture::GetAnisotropicFiltering();
}

void Texture_Set_AnisotropicFiltering(int mode)
{
    Texture::SetAnisotropicFiltering(mode);
}

int Texture_Internal_GetWidth(MonoObject* texture)
{
    Texture* native = ResolveSelf<Texture>(texture);
    return native != nullptr ? native->GetImageWidth() : 0;
}

int Texture_Internal_GetHeight(MonoObject* texture)
{
    Texture* native = ResolveSelf<Texture>(texture);
    return native != nullptr ? native->GetImageHeight() : 0;
}

int Texture_Get_FilterMode(MonoObject* self)
{
    Texture* texture = ResolveSelf<Texture>(self);
    return texture != nullptr ? texture->GetFilterMode() : 0;
}

void Texture_Set_FilterMode(MonoObject* self, int mode)
{
    if (Texture* texture = ResolveSelf<Texture>(self))
        texture->SetFilterMode(mode);
}

int Texture_Get_AnisoLevel(MonoObject* self)
{
    Texture* texture = ResolveSelf<Texture>(self);
    return texture != nullptr ? texture->GetAnisoLevel() : 0;
}

void Texture_Set_AnisoLevel(MonoObject* self, int level)
{
    if (Texture* texture = ResolveSelf<Texture>(self))
        texture->SetAnisoLevel(level);
}

int Texture_Get_WrapMode(MonoObject* self)
{
    Texture* texture = ResolveSelf<Texture>(self);
    return texture != nullptr ? texture->GetWrapMode() : 0;
}

void Texture_Set_WrapMode(MonoObject* self, int mode)
{
    if (Texture* texture = ResolveSelf<Texture>(self))
        texture->SetWrapMode(mode);
}

float Texture_Get_MipMapBias(MonoObject* self)
{
    Texture* texture = ResolveSelf<Texture>(self);
    return texture != nullptr ? texture->GetMipMapBias() : 0.0f;
}

void Texture_Set_MipMapBias(MonoObject* self, float bias)
{
    if (Texture* texture = ResolveSelf<Texture>(self))
        texture->SetMipMapBias(bias);
}

void Texture_Internal_GetTexelSize(MonoObject* texture, Vector2f* output)
{
    if (Texture* native = ResolveSelf<Texture>(texture))
        *output = Vector2f(native->GetTexelSizeX(), native->GetTexelSizeY());
}

int Texture_GetNativeTextureID(MonoObject* self)
{
    Texture* texture = ResolveSelf<Texture>(self);
    return texture != nullptr ? texture->GetTextureID() : 0;
}

// ---------------------------------------------------------------- Texture2D

void Texture2D_Internal_Create(MonoObject* mono, int width, int height, int format, MonoBoolean mipmap,
                               MonoBoolean linear)
{
    Texture2D* texture = NewScriptTexture<Texture2D>();
    if (texture == nullptr ||
        !texture->CreateImageStorage(width, height, format, mipmap ? kTextureCreateMipMap : 0, 1))
    {
        DestroySingleObject(texture);
        RaiseZorvoException("%s", kCreateFailed);
        return;
    }
    texture->SetStoredColorSpace(linear ? 0 : 1);
    FinishScriptTexture(mono, *texture);
}

int Texture2D_Get_MipmapCount(MonoObject* self)
{
    Texture2D* texture = ResolveSelf<Texture2D>(self);
    return texture != nullptr ? texture->GetMipmapCount() : 0;
}

int Texture2D_Get_Format(MonoObject* self)
{
    Texture2D* texture = ResolveSelf<Texture2D>(self);
    return texture != nullptr ? texture->GetTextureFormat() : 0;
}

void Texture2D_INTERNAL_CALL_SetPixel(MonoObject* self, int x, int y, const ColorRGBAf* color)
{
    if (Texture2D* texture = ResolveReadable(self))
        texture->SetPixel(0, x, y, *color);
}

ColorRGBAf Texture2D_GetPixel(MonoObject* self, int x, int y)
{
    Texture2D* texture = ResolveReadable(self);
    return texture != nullptr ? texture->GetPixel(0, x, y) : ColorRGBAf();
}

ColorRGBAf Texture2D_GetPixelBilinear(MonoObject* self, float u, float v)
{
    Texture2D* texture = ResolveReadable(self);
    return texture != nullptr ? texture->GetPixelBilinear(0, u, v) : ColorRGBAf();
}

void Texture2D_SetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight, MonoArray* colors,
                         int mipLevel)
{
    Texture2D* texture = ResolveReadable(self);
    if (texture == nullptr)
        return;
    if (colors == nullptr)
    {
        RaiseNullExceptionWithMessage("colors");
        return;
    }
    texture->SetPixels(x, y, blockWidth, blockHeight, mono_array_addr(colors, ColorRGBAf, 0),
                       static_cast<int>(mono_array_length(colors)), mipLevel);
}

void Texture2D_SetPixels32(MonoObject* self, MonoArray* colors, int mipLevel)
{
    Texture2D* texture = ResolveReadable(self);
    if (texture == nullptr)
        return;
    if (colors == nullptr)
    {
        RaiseNullExceptionWithMessage("colors");
        return;
    }
    texture->SetPixels32(mipLevel, mono_array_addr(colors, ColorRGBA32, 0), static_cast<int>(mono_array_length(colors)));
}

MonoArray* Texture2D_GetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight, int mipLevel)
{
    Texture2D* texture = ResolveReadable(self);
    if (texture == nullptr)
        return nullptr;
    const int64_t count = int64_t(blockWidth) * blockHeight;
    if (blockWidth < 0 || blockHeight < 0 || count > INT32_MAX)
        return nullptr;
    MonoArray* result = NewArray(kCommonColor, static_cast<size_t>(count));
    texture->GetPixels(x, y, blockWidth, blockHeight, mipLevel, mono_array_addr(result, ColorRGBAf, 0));
    return result;
}

MonoArray* Texture2D_GetPixels32(MonoObject* self, int mipLevel)
{
    Texture2D* texture = ResolveReadable(self);
    if (texture == nullptr)
        return nullptr;
    const int64_t count =
        int64_t(LevelSide(texture->GetImageWidth(), mipLevel)) * LevelSide(texture->GetImageHeight(), mipLevel);
    MonoArray* result = NewArray(kCommonColor32, static_cast<size_t>(count));
    texture->GetPixels32(mipLevel, mono_array_addr(result, ColorRGBA32, 0));
    return result;
}

void Texture2D_Apply(MonoObject* self, MonoBoolean updateMipmaps, MonoBoolean makeNoLongerReadable)
{
    if (Texture2D* texture = ResolveReadable(self))
        texture->Apply(updateMipmaps, makeNoLongerReadable);
}

MonoBoolean Texture2D_INTERNAL_CALL_Resize(MonoObject* self, int width, int height, int format, MonoBoolean mipmap)
{
    Texture2D* texture = ResolveSelf<Texture2D>(self);
    return texture != nullptr && texture->ResizeWithFormat(width, height, format, mipmap);
}

MonoBoolean Texture2D_Internal_ResizeWH(MonoObject* self, int width, int height)
{
    Texture2D* texture = ResolveReadable(self);
    return texture != nullptr &&
           texture->ResizeWithFormat(width, height, texture->GetTextureFormat(), texture->HasMipLevels());
}

void Texture2D_INTERNAL_CALL_Compress(MonoObject* self, MonoBoolean highQuality)
{
    if (Texture2D* texture = ResolveSelf<Texture2D>(self))
        texture->Compress(highQuality);
}

MonoBoolean Texture2D_LoadImage(MonoObject* self, MonoArray* data)
{
    Texture2D* texture = ResolveSelf<Texture2D>(self);
    if (texture == nullptr)
        return false;
    if (data == nullptr)
    {
        RaiseNullExceptionWithMessage("data");
        return false;
    }
    // The texture shows the placeholder either way; the script hears whether its bytes were an image.
    bool decoded = false;
    return LoadImageIntoScriptTexture(*texture, mono_array_addr(data, uint8_t, 0), mono_array_length(data), false,
                                      &decoded) &&
           decoded;
}

void Texture2D_INTERNAL_CALL_ReadPixels(MonoObject* self, const Rectf* source, int destX, int destY,
                                        MonoBoolean recalculateMipMaps)
{
    Texture2D* texture = ResolveReadable(self);
    if (texture == nullptr)
        return;
    if (!s_ScreenReadAllowed)
    {
        RaiseSecurityException("Reading from the screen is not allowed when you have used a downloaded texture "
                               "without proper crossdomain.xml authorization");
        return;
    }
    texture->ReadPixels(*source, destX, destY, recalculateMipMaps);
}

MonoArray* Texture2D_PackTextures(MonoObject* self, MonoArray* textures, int padding, int maximumAtlasSize,
                                  MonoBoolean makeNoLongerReadable)
{
    if (textures == nullptr)
    {
        RaiseNullExceptionWithMessage("textures");
        return nullptr;
    }
    if (padding < 0 || maximumAtlasSize < 1)
    {
        ErrorStringMsg("Texture2D.PackTextures needs a padding of 0 or more and a maximum atlas size of 1 or more, not "
                       "%d and %d; nothing is packed.",
                       padding, maximumAtlasSize);
        return nullptr;
    }
    const int count = static_cast<int>(mono_array_length(textures));
    std::vector<Texture2D*> inputs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        inputs[i] = ScriptingObjectToNative<Texture2D>(mono_array_get(textures, MonoObject*, i));
    MonoArray* rects = NewArray(kCommonRect, static_cast<size_t>(count));
    Texture2D* atlas = ResolveSelf<Texture2D>(self);
    if (atlas == nullptr)
        return nullptr;
    if (!PackTexture2DAtlas(*atlas, inputs, maximumAtlasSize, padding, true, makeNoLongerReadable,
                            mono_array_addr(rects, Rectf, 0)))
    {
        ErrorStringObject(FormatString("Texture2D.PackTextures could not pack %d textures into an atlas of at most "
                                       "%d x %d; it returns null.",
                                       count, maximumAtlasSize, maximumAtlasSize),
                          atlas->GetInstanceID());
        return nullptr;
    }
    return rects;
}

MonoArray* Texture2D_EncodeToPNG(MonoObject* self)
{
    Texture2D* texture = ResolveReadable(self);
    if (texture == nullptr)
        return nullptr;
    std::vector<uint8_t> bytes;
    if (!texture->EncodeToPNG(bytes))
        return nullptr;
    return BytesToScriptingArray(bytes.data(), bytes.size());
}

// ---------------------------------------------------------------- Cubemap

void Cubemap_Internal_Create(MonoObject* mono, int size, int format, MonoBoolean mipmap)
{
    Cubemap* cubemap = NewScriptTexture<Cubemap>();
    if (cubemap == nullptr || !cubemap->CreateImageStorage(size, size, format, mipmap ? kTextureCreateMipMap : 0, 6))
    {
        DestroySingleObject(cubemap);
        RaiseZorvoException("%s", kCreateFailed);
        return;
    }
    FinishScriptTexture(mono, *cubemap);
}

int Cubemap_Get_Format(MonoObject* self)
{
    Cubemap* cubemap = ResolveSelf<Cubemap>(self);
    return cubemap != nullptr ? cubemap->GetTextureFormat() : 0;
}

void Cubemap_INTERNAL_CALL_SetPixel(MonoObject* self, int face, int x, int y, const ColorRGBAf* color)
{
    if (Cubemap* cubemap = ResolveSelf<Cubemap>(self))
        cubemap->SetPixel(face, x, y, *color);
}

ColorRGBAf Cubemap_GetPixel(MonoObject* self, int face, int x, int y)
{
    Cubemap* cubemap = ResolveSelf<Cubemap>(self);
    return cubemap != nullptr ? cubemap->GetPixel(face, x, y) : ColorRGBAf();
}

MonoArray* Cubemap_GetPixels(MonoObject* self, int face, int mipLevel)
{
    Cubemap* cubemap = ResolveSelf<Cubemap>(self);
    if (cubemap == nullptr)
        return nullptr;
    const int side = cubemap->GetFaceSide(mipLevel);
    MonoArray* result = NewArray(kCommonColor, static_cast<size_t>(side) * side);
    cubemap->GetFacePixels(face, mipLevel, mono_array_addr(result, ColorRGBAf, 0));
    return result;
}

void Cubemap_SetPixels(MonoObject* self, MonoArray* colors, int face, int mipLevel)
{
    Cubemap* cubemap = ResolveSelf<Cubemap>(self);
    if (cubemap == nullptr)
        return;
    if (colors == nullptr)
    {
        RaiseNullExceptionWithMessage("colors");
        return;
    }
    cubemap->SetFacePixels(face, mipLevel, mono_array_addr(colors, ColorRGBAf, 0),
                           static_cast<int>(mono_array_length(colors)));
}

void Cubemap_Apply(MonoObject* self, MonoBoolean updateMipmaps)
{
    Cubemap* cubemap = ResolveSelf<Cubemap>(self);
    if (cubemap == nullptr)
        return;
    if (updateMipmaps)
        cubemap->RebuildMipMapsAndUpload();
    else
        cubemap->UploadImageToDevice(false);
}
