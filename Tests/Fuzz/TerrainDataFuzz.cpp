// libFuzzer target: any bytes as a stored TerrainData asset, read with its
// own transfer and loaded, then height, normal and steepness queries inside
// and outside the grid, a corner block read, and every level's
// patch bounds. Sizes that
// disagree with the data must leave an empty terrain, never a read past an
// array.
//
// With ZORVO_TERRAIN_FUZZ_SEEDS=DIR the target writes its seed corpus there
// (a flat 33 x 33 terrain, a 65 x 65 Perlin terrain with a splat, a tree and
// a detail patch) and exits.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
constexpr int kLargestFuzzedAlphamap = 32;

TerrainData* NewTerrain()
{
    return static_cast<TerrainData*>(CreateObjectFromClassID(TerrainData::kClassID, 0, kMemTerrain, CreateLocked));
}

void WriteSeeds(const std::string& folder)
{
    TerrainData* flat = NewTerrain();
    flat->GetHeightmap().SetResolution(Heightmap::GetAdjustedSize(0));
    WriteSeedFile(folder + "/flat", *flat);
    Object::Delete(flat);

    TerrainData* hills = NewTerrain();
    Heightmap& map = hills->GetHeightmap();
    map.SetResolution(65);
    std::vector<float> heights(65 * 65);
    for (int z = 0; z < 65; ++z)
        for (int x = 0; x < 65; ++x)
            heights[z * 65 + x] = PerlinNoise::Noise01(x * 0.1f, z * 0.1f);
    map.SetHeights(0, 0, 65, 65, heights.data(), false);
    hills->GetSplatDatabase().GetSplatPrototypes().emplace_back();
    hills->GetTreeDatabase().GetTreePrototypes().emplace_back();
    hills->GetTreeDatabase().GetInstances().push_back(TreeInstance{});
    hills->GetDetailDatabase().GetDetailPrototypesForEditing().emplace_back();
    WriteSeedFile(folder + "/hills", *hills);
    Object::Delete(hills);
}

void Query(TerrainData& terrain)
{
    Heightmap& map = terrain.GetHeightmap();
    float sum = 0;
    // Outside, inside and past the far edge along each axis.
    for (float u : {-0.25f, 0.4f, 1.25f})
        for (float v : {-0.25f, 0.6f, 1.25f})
        {
            sum += map.GetInterpolatedHeight(u, v) + map.GetSteepness(u, v) + map.GetInterpolatedNormal(u, v).y;
        }
    // The corner block of every loaded grid, which has at least 33 samples a side.
    float block[4];
    map.GetHeights(map.GetWidth() - 2, map.GetHeight() - 2, 2, 2, block);
    volatile float read = sum + block[0];
    (void)read;
    for (int level = 0; level <= map.GetLevels(); ++level)
        map.GetPatchBounds(0, 0, level);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterClass_TerrainData();
    RegisterClass_Texture2D();
    StartRegisteredClasses();
    if (const char* seeds = getenv("ZORVO_TERRAIN_FUZZ_SEEDS"))
    {
        WriteSeeds(seeds);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TerrainData* terrain = NewTerrain();
    ReadStoredObject(data, size, *terrain);
    // Loading makes missing alpha maps and the base map at the stored resolutions: filling large ones finds
    // nothing small ones do not.
    SplatDatabase& splats = terrain->GetSplatDatabase();
    splats.SetStoredResolutions(std::min(splats.GetAlphamapResolution(), kLargestFuzzedAlphamap),
                                std::min(splats.GetBaseMapResolution(), kLargestFuzzedAlphamap));
    terrain->AfterLoad(0);
    Query(*terrain);
    // The alpha maps loading made are assets of their own, as in a level.
    for (const PPtr<Texture2D>& alphamap : splats.GetAlphaTextures())
        if (Texture2D* texture = alphamap)
            Object::Delete(texture);
    Object::Delete(terrain);
    return 0;
}
