#include "Runtime/Graphics/BuiltinTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Math/Random.h"

namespace
{
constexpr int kAfterLoadFromCode = 4;
constexpr int kAttenuationWidth = 1024;
constexpr int k16BitSingleChannelFormat = 9;

bool s_Created = false;
int s_WhiteTexture = 0;
int s_BlackTexture = 0;
int s_AttenuationTexture = 0;
int s_FalloffTexture = 0;
// Every texture made here, for the tests' reset.
std::vector<int> s_CreatedTextures;
// Only the rotation texture draws from it.
Rand s_RotationRandom(0);

// z is the slice of a volume or the face of a cubemap, 0 for a 2D texture.
using PixelFill = void (*)(uint8_t* pixel, int x, int y, int z, int width, int height);

uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

template<uint8_t R, uint8_t G, uint8_t B, uint8_t A>
void FillSolid(uint8_t* pixel, int, int, int, int, int)
{
    pixel[0] = R;
    pixel[1] = G;
    pixel[2] = B;
    pixel[3] = A;
}

void FillRandomRotation(uint8_t* pixel, int, int, int, int, int)
{
    const float angle = static_cast<float>(s_RotationRandom.Get() & 0x7FFFFF) * (1.0f / 8388608.0f) * 2.0f *
                        std::numbers::pi_v<float>;
    const float cosine = std::cos(angle) * 0.5f;
    const float sine = std::sin(angle) * 0.5f;
    pixel[0] = ToByte(cosine + 0.5f);
    pixel[1] = ToByte(0.5f - sine);
    pixel[2] = ToByte(sine + 0.5f);
    pixel[3] = ToByte(cosine + 0.5f);
}

void FillRamp(uint8_t* pixel, int x, int, int, int, int)
{
    std::memset(pixel, x, 4);
}

void FillRoundFalloff(uint8_t* pixel, int x, int y, int, int width, int height)
{
    const float cx = static_cast<float>(width / 2);
    const float cy = static_cast<float>(height / 2);
    const float dx = (static_cast<float>(x) - cx) / cx;
    const float dy = (static_cast<float>(y) - cy) / cy;
    const float r2 = dx * dx + dy * dy;
    pixel[0] = r2 > 1.0f ? 0 : static_cast<uint8_t>((1.0f - r2) * 255.0f + 0.5f);
}

void FillAttenuationAlpha8(uint8_t* pixel, int x, int, int, int, int)
{
    pixel[0] = static_cast<uint8_t>(LightAttenuationFalloff(static_cast<float>(x) / kAttenuationWidth) * 255.0f + 0.5f);
}

void FillAttenuation16(uint8_t* pixel, int x, int, int, int, int)
{
    const uint16_t value =
        static_cast<uint16_t>(LightAttenuationFalloff(static_cast<float>(x) / kAttenuationWidth) * 65535.0f + 0.5f);
    std::memcpy(pixel, &value, sizeof(value));
}

// Slices 0..7 of the 4 x 4 x 16 mask cover the pixels whose rank is below
// the slice; slice 15 - i is the complement of slice i.
void FillDitherMask(uint8_t* pixel, int x, int y, int z, int, int)
{
    constexpr int kRanks[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
    const int rank = kRanks[x + 4 * y];
    const bool covered = z < 8 ? z > rank : 15 - z <= rank;
    pixel[0] = covered ? 255 : 0;
}

struct BuiltinTextureDesc
{
    int classID = Texture2D::kClassID;
    int width = 0;
    int height = 0;
    // Slices of a volume; a cubemap always has six faces.
    int depth = 1;
    int format = kTexFormatRGBA32;
    PixelFill fill = nullptr;
    bool mipMap = false;
    int wrap = kTexWrapRepeat;
    int filter = kTexFilterBilinear;
};

Texture2D* CreateBuiltinTexture(const BuiltinTextureDesc& desc)
{
    auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(desc.classID, 0, kMemTexture, CreateLocked));
    if (texture == nullptr)
        return nullptr;
    s_CreatedTextures.push_back(texture->GetInstanceID());
    texture->Reset();
    texture->AfterLoad(kAfterLoadFromCode);
    texture->SetHideFlags(HideAndDontSave);
    if (!texture->CreateImageStorage(desc.width, desc.height, desc.format, desc.mipMap ? kTextureCreateMipMap : 0,
                                     desc.depth))
        return texture;
    texture->GetSettings().m_Aniso = 0;
    texture->GetSettings().m_FilterMode = desc.filter;
    // Without mip maps the images lie one after the other.
    uint8_t* pixel = texture->GetRawImageData();
    const int pixelBytes = CalculateImageSize(1, 1, desc.format);
    for (int z = 0; z < texture->GetImageCount(); ++z)
        for (int y = 0; y < desc.height; ++y)
            for (int x = 0; x < desc.width; ++x, pixel += pixelBytes)
                desc.fill(pixel, x, y, z, desc.width, desc.height);
    if (desc.mipMap)
        texture->RebuildMipMapsAndUpload();
    else
        texture->UploadKeepMipMaps();
    texture->SetWrapMode(desc.wrap);
    return texture;
}

Texture2D* CreateBuiltinTexture2D(int width, int height, int format, PixelFill fill, bool mipMap, int wrap)
{
    return CreateBuiltinTexture({.width = width, .height = height, .format = format, .fill = fill, .mipMap = mipMap,
                                 .wrap = wrap});
}

// The device's built-in texture of that name shows the texture; its
// "_TexelSize" vector gets (1 / width, 1 / height, width, height).
void BindBuiltinTexture(const char* name, const Texture2D& texture)
{
    int textureIndex = -1;
    if (!IsGfxDevice() || !FindBuiltinTextureParam(name, textureIndex))
        return;
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    TexEnvData& data = values.texEnvs[textureIndex];
    data.textureID = texture.GetTextureID();
    data.dimension = texture.GetDimension();
    const std::string vectorName = std::string(name) + "_TexelSize";
    int vectorIndex = -1;
    if (FindBuiltinVectorParam(vectorName.c_str(), vectorIndex))
    {
        const float width = static_cast<float>(texture.GetGLWidth());
        const float height = static_cast<float>(texture.GetGLHeight());
        values.vectors[vectorIndex].Set(1.0f / width, 1.0f / height, width, height);
    }
}

void BindBuiltinTexture(std::initializer_list<const char*> names, const Texture2D* texture)
{
    if (texture == nullptr)
        return;
    for (const char* name : names)
        BindBuiltinTexture(name, *texture);
}

int InstanceIDOf(const Texture2D* texture)
{
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

TextureID TextureIDOf(const Texture2D* texture)
{
    return texture != nullptr ? texture->GetTextureID() : 0;
}

Texture2D* Resolve(int instanceID)
{
    return dynamic_cast<Texture2D*>(FindOrLoadObject(instanceID));
}
}

float LightAttenuationFalloff(float x)
{
    constexpr float kKnee = 0.64000005f;
    constexpr float kKneeToEnd = -0.35999995f;
    if (x > 1.0f)
        return 0.0f;
    const float a = 1.0f / (25.0f * x + 1.0f);
    if (x < kKnee)
        return a;
    return a * ((x - kKnee) / kKneeToEnd + 1.0f);
}

void CreateBuiltinTextures()
{
    if (s_Created)
        return;
    s_Created = true;
    BindBuiltinTexture({"bump"}, CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, FillSolid<127, 127, 255, 127>, false,
                                                        kTexWrapRepeat));
    Texture2D* white =
        CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, FillSolid<255, 255, 255, 255>, false, kTexWrapRepeat);
    BindBuiltinTexture({"white"}, white);
    s_WhiteTexture = InstanceIDOf(white);
    Texture2D* black = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, FillSolid<0, 0, 0, 0>, false, kTexWrapRepeat);
    BindBuiltinTexture({"black", "lightmap", "zorvo_Lightmap", "zorvo_LightmapInd", "zorvo_LightmapThird"}, black);
    s_BlackTexture = InstanceIDOf(black);
    BindBuiltinTexture({"zorvo_RandomRotation16"},
                       CreateBuiltinTexture2D(16, 16, kTexFormatRGBA32, FillRandomRotation, false, kTexWrapRepeat));
    BindBuiltinTexture({"red"},
                       CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, FillSolid<255, 0, 0, 0>, true, kTexWrapRepeat));
    BindBuiltinTexture({"gray", "grey"}, CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, FillSolid<127, 127, 127, 127>,
                                                                false, kTexWrapRepeat));
    BindBuiltinTexture({"grayscaleRamp", "greyscaleRamp"},
                       CreateBuiltinTexture2D(256, 2, kTexFormatRGBA32, FillRamp, false, kTexWrapClamp));
    s_FalloffTexture =
        InstanceIDOf(CreateBuiltinTexture2D(64, 64, kTexFormatAlpha8, FillRoundFalloff, false, kTexWrapClamp));
    const bool sixteenBit = gGraphicsCaps.supportsTextureFormat[k16BitSingleChannelFormat];
    s_AttenuationTexture = InstanceIDOf(CreateBuiltinTexture2D(
        kAttenuationWidth, 1, sixteenBit ? k16BitSingleChannelFormat : kTexFormatAlpha8,
        sixteenBit ? FillAttenuation16 : FillAttenuationAlpha8, false, kTexWrapClamp));
    Texture2D* grey =
        CreateBuiltinTexture2D(16, 16, kTexFormatRGBA32, FillSolid<128, 128, 128, 128>, false, kTexWrapRepeat);
    SetBuiltinTextureIDByIndex(kTexDim2D, TextureIDOf(grey));
    SetBuiltinTextureIDByIndex(kTexDimAny, TextureIDOf(grey));
    if (gGraphicsCaps.has3DTextures)
    {
        SetBuiltinTextureIDByIndex(kTexDim3D, TextureIDOf(CreateBuiltinTexture(
                                                  {.classID = Texture3D::kClassID, .width = 1, .height = 1,
                                                   .fill = FillSolid<128, 128, 128, 128>})));
    }
    if (gGraphicsCaps.hasRenderToCubemap)
    {
        SetBuiltinTextureIDByIndex(kTexDimCUBE, TextureIDOf(CreateBuiltinTexture(
                                                    {.classID = Cubemap::kClassID, .width = 1, .height = 1,
                                                     .depth = 6, .fill = FillSolid<128, 128, 128, 128>,
                                                     .wrap = kTexWrapClamp})));
    }
    if (gGraphicsCaps.has3DTextures)
    {
        BindBuiltinTexture({"_DitherMaskLOD"}, CreateBuiltinTexture({.classID = Texture3D::kClassID, .width = 4, .height = 4, .depth = 16,
                                  .format = kTexFormatAlpha8, .fill = FillDitherMask, .filter = kTexFilterNearest}));
    }
}

Texture2D* GetBuiltin4x4Texture()
{
    return Resolve(s_WhiteTexture);
}

TextureID GetBlackTextureID()
{
    const Texture2D* black = Resolve(s_BlackTexture);
    return black != nullptr ? black->GetTextureID() : 0;
}

Texture2D* GetBuiltin64x64Alpha8Texture()
{
    return Resolve(s_FalloffTexture);
}

Texture2D* GetBuiltin1024x1Texture()
{
    return Resolve(s_AttenuationTexture);
}

void ResetBuiltinTexturesForTests()
{
    for (auto id = s_CreatedTextures.rbegin(); id != s_CreatedTextures.rend(); ++id)
        if (Object* texture = Object::IDToPointer(*id))
            Object::Delete(texture);
    s_CreatedTextures.clear();
    s_Created = false;
    s_WhiteTexture = s_BlackTexture = s_AttenuationTexture = s_FalloffTexture = 0;
    ClearBuiltinTextureIDs();
    s_RotationRandom.SetSeed(0);
}
