#include "Runtime/GfxDevice/DetailDatabase.h"

namespace
{
// The smallest patch resolution the terrain's detail-resolution setter accepts.
constexpr int kMinimumPatchSamples = 8;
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
