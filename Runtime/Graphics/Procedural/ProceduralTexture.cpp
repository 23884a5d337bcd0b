#include "Runtime/Graphics/Procedural/ProceduralTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/ImageDecompression.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(ProceduralTexture, "Runtime/Graphics/Procedural/ProceduralTexture.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ProceduralTexture)

namespace
{
constexpr uint32_t kUploadNewTexture = 1;
}

ProceduralTexture::~ProceduralTexture()
{
    if ((m_UploadFlags & kProceduralBakedUploaded) != 0 && IsGfxDevice())
        GetGfxDevice().DeleteTexture(m_TexID);
}

ProceduralMaterial* ProceduralTexture::GetSubstanceMaterial() const
{
    return m_SubstanceMaterial;
}

void ProceduralTexture::SetBakedData(const uint8_t* bytes, size_t count, const TextureParameters& parameters)
{
    m_BakedData.assign(bytes, bytes + count);
    m_BakedParameters = parameters;
}

void ProceduralTexture::AfterLoad(int mode)
{
    Texture::AfterLoad(mode);
    // Loads the material when it is not in memory; a missing one is simply not there.
    static_cast<void>(GetSubstanceMaterial());
    if (m_BakedParameters.width != 0)
        UploadBakedTexture();
}

void ProceduralTexture::UploadBakedTexture()
{
    const TextureParameters& baked = m_BakedParameters;
    int64_t needed = 0;
    if (baked.width <= 0 || baked.height <= 0 || baked.width > kMaxTextureSide || baked.height > kMaxTextureSide ||
        baked.mipLevels < 1 || baked.mipLevels > CalculateMipMapCount(baked.width, baked.height) ||
        !IsValidTextureFormat(baked.textureFormat) ||
        !CalculateMipMapOffset(baked.width, baked.height, baked.textureFormat, baked.mipLevels, needed) ||
        needed > static_cast<int64_t>(m_BakedData.size()))
    {
        ErrorStringObject("Procedural texture's baked data does not hold the image its parameters describe",
                          GetInstanceID());
        return;
    }
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    if ((m_UploadFlags & kProceduralBakedUploaded) != 0)
        device.DeleteTexture(m_TexID);
    device.UploadTexture2D(m_TexID, kTexDim2D, m_BakedData.data(), baked.width, baked.height,
                           static_cast<TextureFormat>(baked.textureFormat), baked.mipLevels, kUploadNewTexture,
                           GetMasterTextureLimit());
    m_UploadFlags |= kProceduralBakedUploaded | kProceduralUploadedOnce;
    m_TextureSettings.Apply(m_TexID, kTexDim2D, baked.mipLevels != 1, GetActiveTextureColorSpace());
    m_BakedData.clear();
}

void ProceduralTexture::ReuploadToDevice()
{
    if (m_BakedParameters.width == 0)
        return;
    if (m_BakedData.empty())
        GetPersistentManager().ReloadFromDisk(*this);
    else
        UploadBakedTexture();
}
