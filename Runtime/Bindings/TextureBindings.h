#pragma once

// Native bodies of the ZorvoEngine.Texture, Texture2D and Cubemap internal
// calls: texture creation from scripts, sampling settings, the global
// texture controls, pixel access of readable textures, and PNG encoding.

#include <cstddef>
#include <cstdint>

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class Texture2D;

// Scripts may read the screen until one takes a texture out of a download
// that lacked cross-domain authorization; then ReadPixels raises.
bool IsScreenReadAllowed();
void SetScreenReadAllowed(bool allowed);

// A new texture as scripts make one: a run-time ID, reset, finished as code
// creates objects; null when the object cannot be made.
Texture2D* NewTexture2DFromCode();
// Decodes a JPEG or PNG file into the texture (LoadImage and downloads),
// asking for compression when the texture is already DXT; outDecoded as for
// LoadMemoryBufferIntoTexture.
bool LoadImageIntoScriptTexture(Texture2D& texture, const uint8_t* data, size_t size, bool markNonReadable,
                                bool* outDecoded = nullptr);

int Texture_Get_MasterTextureLimit();
void Texture_Set_MasterTextureLimit(int limit);
int Texture_Get_AnisotropicFiltering();
void Texture_Set_AnisotropicFiltering(int mode);
int Texture_Internal_GetWidth(MonoObject* texture);
int Texture_Internal_GetHeight(MonoObject* texture);
int Texture_Get_FilterMode(MonoObject* self);
void Texture_Set_FilterMode(MonoObject* self, int mode);
int Texture_Get_AnisoLevel(MonoObject* self);
void Texture_Set_AnisoLevel(MonoObject* self, int level);
int Texture_Get_WrapMode(MonoObject* self);
void Texture_Set_WrapMode(MonoObject* self, int mode);
float Texture_Get_MipMapBias(MonoObject* self);
void Texture_Set_MipMapBias(MonoObject* self, float bias);
void Texture_Internal_GetTexelSize(MonoObject* texture, Vector2f* output);
int Texture_GetNativeTextureID(MonoObject* self);

// Raises ZorvoException for sizes outside 0..10000 or an invalid format.
void Texture2D_Internal_Create(MonoObject* mono, int width, int height, int format, MonoBoolean mipmap,
                               MonoBoolean linear);
int Texture2D_Get_MipmapCount(MonoObject* self);
int Texture2D_Get_Format(MonoObject* self);
// The members below raise ZorvoException on a texture that is not readable.
void Texture2D_INTERNAL_CALL_SetPixel(MonoObject* self, int x, int y, const ColorRGBAf* color);
ColorRGBAf Texture2D_GetPixel(MonoObject* self, int x, int y);
ColorRGBAf Texture2D_GetPixelBilinear(MonoObject* self, float u, float v);
void Texture2D_SetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight, MonoArray* colors,
                         int mipLevel);
// A shorter array than the level is refused with a report, not read past its end.
void Texture2D_SetPixels32(MonoObject* self, MonoArray* colors, int mipLevel);
// Null when the block's pixel count overflows 32 bits.
MonoArray* Texture2D_GetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight, int mipLevel);
MonoArray* Texture2D_GetPixels32(MonoObject* self, int mipLevel);
void Texture2D_Apply(MonoObject* self, MonoBoolean updateMipmaps, MonoBoolean makeNoLongerReadable);
MonoBoolean Texture2D_INTERNAL_CALL_Resize(MonoObject* self, int width, int height, int format, MonoBoolean mipmap);
MonoBoolean Texture2D_Internal_ResizeWH(MonoObject* self, int width, int height);
void Texture2D_INTERNAL_CALL_Compress(MonoObject* self, MonoBoolean highQuality);
MonoBoolean Texture2D_LoadImage(MonoObject* self, MonoArray* data);
// Raises SecurityException once screen reads are no longer allowed.
void Texture2D_INTERNAL_CALL_ReadPixels(MonoObject* self, const Rectf* source, int destX, int destY,
                                        MonoBoolean recalculateMipMaps);
// Unreadable inputs are reported and packed as empty rectangles; null when packing fails.
MonoArray* Texture2D_PackTextures(MonoObject* self, MonoArray* textures, int padding, int maximumAtlasSize,
                                  MonoBoolean makeNoLongerReadable);
// Null when the format cannot be encoded or the encoder fails.
MonoArray* Texture2D_EncodeToPNG(MonoObject* self);

void Cubemap_Internal_Create(MonoObject* mono, int size, int format, MonoBoolean mipmap);
int Cubemap_Get_Format(MonoObject* self);
void Cubemap_INTERNAL_CALL_SetPixel(MonoObject* self, int face, int x, int y, const ColorRGBAf* color);
ColorRGBAf Cubemap_GetPixel(MonoObject* self, int face, int x, int y);
MonoArray* Cubemap_GetPixels(MonoObject* self, int face, int mipLevel);
void Cubemap_SetPixels(MonoObject* self, MonoArray* colors, int face, int mipLevel);
void Cubemap_Apply(MonoObject* self, MonoBoolean updateMipmaps);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_TEXTURE_CALLS(X) \
    X("ZorvoEngine.Texture::get_masterTextureLimit", Texture_Get_MasterTextureLimit) \
    X("ZorvoEngine.Texture::set_masterTextureLimit", Texture_Set_MasterTextureLimit) \
    X("ZorvoEngine.Texture::get_anisotropicFiltering", Texture_Get_AnisotropicFiltering) \
    X("ZorvoEngine.Texture::set_anisotropicFiltering", Texture_Set_AnisotropicFiltering) \
    X("ZorvoEngine.Texture::Internal_GetWidth", Texture_Internal_GetWidth) \
    X("ZorvoEngine.Texture::Internal_GetHeight", Texture_Internal_GetHeight) \
    X("ZorvoEngine.Texture::get_filterMode", Texture_Get_FilterMode) \
    X("ZorvoEngine.Texture::set_filterMode", Texture_Set_FilterMode) \
    X("ZorvoEngine.Texture::get_anisoLevel", Texture_Get_AnisoLevel) \
    X("ZorvoEngine.Texture::set_anisoLevel", Texture_Set_AnisoLevel) \
    X("ZorvoEngine.Texture::get_wrapMode", Texture_Get_WrapMode) \
    X("ZorvoEngine.Texture::set_wrapMode", Texture_Set_WrapMode) \
    X("ZorvoEngine.Texture::get_mipMapBias", Texture_Get_MipMapBias) \
    X("ZorvoEngine.Texture::set_mipMapBias", Texture_Set_MipMapBias) \
    X("ZorvoEngine.Texture::Internal_GetTexelSize", Texture_Internal_GetTexelSize) \
    X("ZorvoEngine.Texture::GetNativeTextureID", Texture_GetNativeTextureID) \
    X("ZorvoEngine.Texture2D::Internal_Create", Texture2D_Internal_Create) \
    X("ZorvoEngine.Texture2D::get_mipmapCount", Texture2D_Get_MipmapCount) \
    X("ZorvoEngine.Texture2D::get_format", Texture2D_Get_Format) \
    X("ZorvoEngine.Texture2D::INTERNAL_CALL_SetPixel", Texture2D_INTERNAL_CALL_SetPixel) \
    X("ZorvoEngine.Texture2D::GetPixel", Texture2D_GetPixel) \
    X("ZorvoEngine.Texture2D::GetPixelBilinear", Texture2D_GetPixelBilinear) \
    X("ZorvoEngine.Texture2D::SetPixels", Texture2D_SetPixels) \
    X("ZorvoEngine.Texture2D::SetPixels32", Texture2D_SetPixels32) \
    X("ZorvoEngine.Texture2D::GetPixels", Texture2D_GetPixels) \
    X("ZorvoEngine.Texture2D::GetPixels32", Texture2D_GetPixels32) \
    X("ZorvoEngine.Texture2D::Apply", Texture2D_Apply) \
    X("ZorvoEngine.Texture2D::INTERNAL_CALL_Resize", Texture2D_INTERNAL_CALL_Resize) \
    X("ZorvoEngine.Texture2D::Internal_ResizeWH", Texture2D_Internal_ResizeWH) \
    X("ZorvoEngine.Texture2D::INTERNAL_CALL_Compress", Texture2D_INTERNAL_CALL_Compress) \
    X("ZorvoEngine.Texture2D::LoadImage", Texture2D_LoadImage) \
    X("ZorvoEngine.Texture2D::INTERNAL_CALL_ReadPixels", Texture2D_INTERNAL_CALL_ReadPixels) \
    X("ZorvoEngine.Texture2D::PackTextures", Texture2D_PackTextures) \
    X("ZorvoEngine.Texture2D::EncodeToPNG", Texture2D_EncodeToPNG) \
    X("ZorvoEngine.Cubemap::Internal_Create", Cubemap_Internal_Create) \
    X("ZorvoEngine.Cubemap::get_format", Cubemap_Get_Format) \
    X("ZorvoEngine.Cubemap::INTERNAL_CALL_SetPixel", Cubemap_INTERNAL_CALL_SetPixel) \
    X("ZorvoEngine.Cubemap::GetPixel", Cubemap_GetPixel) \
    X("ZorvoEngine.Cubemap::GetPixels", Cubemap_GetPixels) \
    X("ZorvoEngine.Cubemap::SetPixels", Cubemap_SetPixels) \
    X("ZorvoEngine.Cubemap::Apply", Cubemap_Apply)
