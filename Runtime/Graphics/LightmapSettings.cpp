#include "Runtime/Graphics/LightmapSettings.h"

#include <algorithm>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(LightmapSettings, "Runtime/Graphics/LightmapSettings")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(LightmapSettings)

LightmapSettings* GetLightmapSettingsPtr()
{
    return static_cast<LightmapSettings*>(GetManagerFromContext(ManagerContext::kLightmapSettings));
}

LightmapSettings::LightmapSettings(MemoryLabel label) : LevelGameManager(label) {}

LightmapSettings::~LightmapSettings() = default;

void LightmapSettings::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    RebuildTextureIDTable();
    ::SetLightProbes(m_LightProbes);
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps = lightmaps;
    RebuildTextureIDTable();
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const int current = static_cast<int>(m_Lightmaps.size());
    const int offered = static_cast<int>(lightmaps.size());
    int count = offered;
    if (current + offered > kMaxLightmaps)
    {
        count = std::max(kMaxLightmaps - current, 0);
        ErrorString(FormatString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending "
                                 "only %i lightmaps. Objects that use lightmaps past that limit won't get proper "
                                 "lightmaps.",
                                 offered, kMaxLightmaps, count));
    }
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + count);
    RebuildTextureIDTable();
}

void LightmapSettings::RebuildTextureIDTable()
{
    auto idOf = [](const PPtr<Texture2D>& reference) {
        const Texture2D* texture = reference;
        return texture != nullptr ? texture->GetTextureID() : TextureID(0);
    };
    m_TextureIDs.clear();
    for (const LightmapData& data : m_Lightmaps)
        m_TextureIDs.push_back({idOf(data.lightmap), idOf(data.indirectLightmap), idOf(data.thirdLightmap)});
}

LightmapSettings::TextureIDs LightmapSettings::GetLightmapTextureIDs(int index) const
{
    if (index < 0 || index >= GetTextureIDTableSize())
        return {0, 0, 0};
    return m_TextureIDs[static_cast<size_t>(index)];
}

LightProbes* LightmapSettings::GetLightProbes() const
{
    return m_LightProbes;
}

void LightmapSettings::SetLightProbes(LightProbes* probes)
{
    m_LightProbes = PPtr<LightProbes>(probes);
    ::SetLightProbes(probes);
}
