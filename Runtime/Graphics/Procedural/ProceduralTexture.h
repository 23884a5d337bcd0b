#pragma once

// ProceduralTexture: one texture output of a procedural material. This
// system has no generator: the texture uploads the pixels baked into it when
// the content was built, then drops them; they come back only by reading
// the object again from its file.

#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Procedural/ProceduralTypes.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/dynamic_array.h"

class ProceduralMaterial;

// Upload flags of a procedural texture.
enum ProceduralUploadFlags : uint32_t
{
    kProceduralBakedUploaded = 2,
    kProceduralUploadedOnce = 8
};

class ProceduralTexture : public Texture
{
    ZORVO_DECLARE_OBJECT_CLASS(ProceduralTexture, Texture, 186, false)
    ZORVO_DECLARE_SERIALIZE(ProceduralTexture)
public:
    explicit ProceduralTexture(MemoryLabel label) : Texture(label) {}
    ~ProceduralTexture() override;

    void AfterLoad(int mode) override;
    bool SkipsReferenceScan() const override { return false; }

    int GetDimension() const override { return kTexDim2D; }
    bool ReadImageCopy(ImageReference&, int) override { return false; }
    int GetImageWidth() const override { return m_TextureParameters.width; }
    int GetImageHeight() const override { return m_TextureParameters.height; }
    bool HasMipLevels() const override { return m_TextureParameters.mipLevels != 1; }
    // Uploads the baked pixels again, reading them from the file when they were dropped.
    void ReuploadToDevice() override;

    // Baked pixels shorter than their parameters describe are refused with a report.
    void UploadBakedTexture();

    uint32_t GetUploadFlags() const { return m_UploadFlags; }
    const dynamic_array<uint8_t>& GetBakedData() const { return m_BakedData; }
    void SetBakedData(const uint8_t* bytes, size_t count, const TextureParameters& parameters);
    const TextureParameters& GetTextureParameters() const { return m_TextureParameters; }
    int GetFormat() const { return m_Format; }
    ProceduralMaterial* GetSubstanceMaterial() const;

private:
    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    uint64_t m_SubstanceTextureUID = 0;
    int32_t m_Type = 0;
    int32_t m_AlphaSource = 0;
    uint32_t m_UploadFlags = 0;
    int32_t m_Format = 0;
    TextureParameters m_TextureParameters;
    dynamic_array<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
};

template<class TransferFunction>
void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    transfer.Transfer(m_SubstanceTextureUID, "m_SubstanceTextureUID");
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    // Only 0 and 1 mean something; anything else is stored and read as 0.
    if (m_Format != 0 && m_Format != 1)
        m_Format = 0;
    transfer.Transfer(m_Format, "Format");
    if (m_Format != 0 && m_Format != 1)
        m_Format = 0;
    transfer.Transfer(m_TextureParameters, "m_TextureParameters");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData", kAlignBytesFlag);
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    if constexpr (TransferFunction::IsReading())
    {
        if ((m_UploadFlags & kProceduralBakedUploaded) == 0)
        {
            m_TextureParameters.textureFormat = kTexFormatRGBA32;
            m_TextureParameters.width = 0;
        }
    }
}

ZORVO_DECLARE_CLASS_REGISTRATION(ProceduralTexture);
