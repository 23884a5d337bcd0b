#pragma once

// The detail (grass) settings a terrain's data holds, as a new terrain
// starts with them. Patches, prototypes and their refresh belong to the
// terrain code; the element types are completed there.

#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"

class TerrainData;
class TreeDatabase;
class Texture2D;

struct DetailPatch
{
};

struct DetailPrototype
{
};

class DetailDatabase
{
public:
    // Neither pointer is owned: both belong to the same terrain data, which
    // holds the detail database for its whole life. Allocates nothing.
    DetailDatabase(TerrainData* terrain, TreeDatabase* treeDatabase);

    bool ArePrototypesDirty() const { return m_PrototypesDirty; }
    void SetPrototypesDirty(bool dirty) { m_PrototypesDirty = dirty; }
    const std::vector<DetailPatch>& GetPatches() const { return m_Patches; }
    const std::vector<DetailPrototype>& GetDetailPrototypes() const { return m_DetailPrototypes; }
    TerrainData* GetTerrainData() const { return m_TerrainData; }
    TreeDatabase* GetTreeDatabase() const { return m_TreeDatabase; }
    int GetPatchCount() const { return m_PatchCount; }
    int GetPatchSamples() const { return m_PatchSamples; }
    const std::vector<Vector3f>& GetRandomRotations() const { return m_RandomRotations; }
    Texture2D* GetAtlasTexture() const { return m_AtlasTexture; }
    const ColorRGBAf& GetWavingGrassTint() const { return WavingGrassTint; }
    float GetWavingGrassStrength() const { return m_WavingGrassStrength; }
    float GetWavingGrassAmount() const { return m_WavingGrassAmount; }
    float GetWavingGrassSpeed() const { return m_WavingGrassSpeed; }
    Rand& GetRandom() { return m_Random; }
    const std::vector<PPtr<Texture2D>>& GetPreloadTextureAtlasData() const { return m_PreloadTextureAtlasData; }
    const std::vector<Rectf>& GetAtlasRects() const { return m_AtlasRects; }

private:
    bool m_PrototypesDirty;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    TerrainData* m_TerrainData;
    TreeDatabase* m_TreeDatabase;
    int m_PatchCount;
    int m_PatchSamples;
    std::vector<Vector3f> m_RandomRotations;
    Texture2D* m_AtlasTexture;
    ColorRGBAf WavingGrassTint;
    float m_WavingGrassStrength;
    float m_WavingGrassAmount;
    float m_WavingGrassSpeed;
    Rand m_Random;
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
    std::vector<Rectf> m_AtlasRects;
};
