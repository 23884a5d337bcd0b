#include "Runtime/Terrain/DetailDatabase.h"

namespace
{
// The detail-resolution setter's bounds.
constexpr int kMinimumPatchSamples = 8;
constexpr int kMaximumPatchSamples = 1000;
constexpr int kMaximumPatchCount = 10000;
}

DetailDatabase::DetailDatabase(TerrainData* terrain, TreeDatabase* treeDatabase)
    : m_PrototypesDirty(true),
      m_TerrainData(terrain),
      m_TreeDatabase(treeDatabase),
      m_PatchCount(0),
      m_PatchSamples(kMinimumPatchSamples),
      m_AtlasTexture(nullptr),
      WavingGrassTint(0.7f, 0.6f, 0.5f, 0.0f),
      m_WavingGrassStrength(0.5f),
      m_WavingGrassAmount(0.5f),
      m_WavingGrassSpeed(0.5f)
{
    m_Random.SetSeed(0);
}

bool DetailDatabase::IsConsistent() const
{
    if (m_PatchCount < 0 || m_PatchCount > kMaximumPatchCount || m_PatchSamples < kMinimumPatchSamples ||
        m_PatchSamples > kMaximumPatchSamples)
        return false;
    if (m_Patches.size() != static_cast<size_t>(m_PatchCount) * m_PatchCount)
        return false;
    const size_t samples = static_cast<size_t>(m_PatchSamples) * m_PatchSamples;
    for (const DetailPatch& patch : m_Patches)
    {
        if (patch.numberOfObjects.size() != patch.layerIndices.size() * samples)
            return false;
        for (uint8_t layer : patch.layerIndices)
            if (layer >= m_DetailPrototypes.size())
                return false;
    }
    return true;
}

void DetailDatabase::ResetToEmpty()
{
    m_Patches.clear();
    m_DetailPrototypes.clear();
    m_PatchCount = 0;
    m_PatchSamples = kMinimumPatchSamples;
    m_RandomRotations.clear();
    m_PreloadTextureAtlasData.clear();
    m_PrototypesDirty = true;
}
