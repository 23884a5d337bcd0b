#pragma once

// LightmapSettings: the level's baked lighting: the lightmaps renderers
// address by their lightmap index, with a table of their device texture IDs
// for the render loops, the light-probe asset and the lightmap mode.

#include <array>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class LightProbes;
class Texture2D;

struct LightmapData
{
    PPtr<Texture2D> lightmap;
    PPtr<Texture2D> indirectLightmap;
    // Neither serialized nor set from scripts.
    PPtr<Texture2D> thirdLightmap;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(lightmap, "m_Lightmap");
        transfer.Transfer(indirectLightmap, "m_IndirectLightmap");
    }
    static const char* GetTypeString() { return "LightmapData"; }
};

// Index bytes 254 and 255 mean not lightmapped.
inline constexpr int kMaxLightmaps = 254;

class LightmapSettings : public LevelGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager, 157, false)
    ZORVO_DECLARE_SERIALIZE(LightmapSettings)
public:
    using TextureIDs = std::array<TextureID, 3>;

    explicit LightmapSettings(MemoryLabel label);
    ~LightmapSettings() override;

    void AfterLoad(int mode) override;

    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    // Appends what fits under the limit, reporting the rest.
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);
    // The device textures of a lightmap index; zeros at or past the table's end.
    TextureIDs GetLightmapTextureIDs(int index) const;
    int GetTextureIDTableSize() const { return static_cast<int>(m_TextureIDs.size()); }

    LightProbes* GetLightProbes() const;
    // Also hands the probes to the lighting.
    void SetLightProbes(LightProbes* probes);
    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    int GetBakedColorSpace() const { return m_BakedColorSpace; }
    bool GetUseDualLightmapsInForward() const { return m_UseDualLightmapsInForward; }

private:
    void RebuildTextureIDTable();

    std::vector<TextureIDs> m_TextureIDs;
    PPtr<LightProbes> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int m_LightmapsMode = 1;
    int m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;
};

template<class TransferFunction>
void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    transfer.Align();
}

// The level's manager (manager-context slot 21), or null.
LightmapSettings* GetLightmapSettingsPtr();

ZORVO_DECLARE_CLASS_REGISTRATION(LightmapSettings);
