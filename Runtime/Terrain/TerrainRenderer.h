#pragma once

// Draws one terrain's heightmap for one camera as a quadtree of patch meshes:
// step 1 picks each region's coarsest patch whose error stays under the pixel
// threshold, step 2 keeps neighbouring patches (also across linked terrains)
// within one level, step 3 builds or reuses the stitched meshes and hands
// them to the camera as one-frame renderers.

#include <memory>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Mesh;
namespace Zorvo
{
class Material;
}
class SplatMaterials;
class TerrainData;

enum TerrainPatchState
{
    kPatchNone = 0,
    kPatchSplit = 1,
    kPatchRender = 2,
};

struct TerrainPatch
{
    Mesh* mesh = nullptr;
    int edgeMask = -1;
    float error = 1.0f;
    int state = kPatchNone;
    int previousState = kPatchNone;
    int x = 0, z = 0, level = 0;
    AABB bounds;
    bool near = false;
};

class TerrainRenderer
{
public:
    enum Neighbor
    {
        kLeft = 0,   // -x
        kRight = 1,  // +x
        kTop = 2,    // +z
        kBottom = 3, // -z
    };

    TerrainRenderer(TerrainData& terrain, const Vector3f& position, int lightmapIndex);
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    void Dispose();
    void ReloadAll();
    void ReloadPrecomputedError();
    void ReloadBounds();
    void SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right, TerrainRenderer* bottom);
    TerrainRenderer* GetNeighbor(Neighbor side) const { return m_Neighbors[side]; }
    TerrainData* GetTerrainData() const;
    void SetTerrainData(TerrainData* terrain);
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

    void RenderStep1(Camera& camera, int maxLod, float pixelError, float basemapDistance);
    // Step 1 from the camera's world position and the factor that turns a patch's error into the
    // distance within which it must split.
    void SelectPatches(const Vector3f& cameraPosition, float lodFactor, int maxLod, float basemapDistance);
    void RenderStep2();
    void RenderStep3(Camera& camera, int layer, bool castShadows);

    // The patch (x, z) at a level, looked up across one neighbour link per axis; null when there is none.
    TerrainPatch* GetPatch(int x, int z, int level, TerrainRenderer** owner = nullptr);
    const std::vector<TerrainPatch>& GetPatches() const { return m_Patches; }
    int GetLevels() const { return m_Levels; }
    // How many patch meshes the renderer holds; each belongs to a rendered patch.
    int CountMeshes() const;

private:
    void BuildPatches();
    void ReleaseMeshes();
    TerrainPatch& Root() { return m_Patches.back(); }
    TerrainPatch* GetChild(const TerrainPatch& patch, int index, TerrainRenderer** owner = nullptr);
    TerrainPatch* GetParent(const TerrainPatch& patch, TerrainRenderer** owner = nullptr);
    TerrainPatch* GetNeighborPatch(const TerrainPatch& patch, int direction, TerrainRenderer** owner = nullptr);
    float DistanceSquared(const TerrainPatch& patch) const;
    void ClearDescendants(TerrainPatch& patch);
    void SelectLod(TerrainPatch& patch);
    void EnforceNeighborLevels(TerrainPatch& patch);
    void ForceSplit(TerrainPatch& patch);
    int CalculateEdgeMask(const TerrainPatch& patch);
    void UpdatePatches(TerrainPatch& patch);
    void ReleaseDescendantMeshes(TerrainPatch& patch);
    void ReleaseMesh(TerrainPatch& patch);
    void CreatePatchMesh(TerrainPatch& patch, int edgeMask);
    void DrawPatch(const TerrainPatch& patch);

    TerrainRenderer* m_Neighbors[4] = {};
    std::vector<TerrainPatch> m_Patches;
    int m_Levels = 0;
    std::unique_ptr<SplatMaterials> m_SplatMaterials;
    Vector3f m_Position;
    bool m_CastShadows = true;
    Vector3f m_CameraPosition;
    int m_MaxLod = 0;
    float m_LodFactor = 0.0f;
    float m_BasemapDistanceSquared = 0.0f;
    int m_Layer = 0;
    Camera* m_Camera = nullptr;
    Zorvo::Material* m_BasemapMaterial = nullptr;
    int m_SplatMaterialCount = 0;
    Zorvo::Material** m_SplatMaterialArray = nullptr;
    PPtr<TerrainData> m_TerrainData;
    int m_LightmapIndex = -1;
};
