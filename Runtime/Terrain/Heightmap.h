#pragma once

// The height grid of a terrain: square, 16-bit samples in 0..32766 stored
// x-major (index x * height + z), cut into a quadtree of 17 x 17 patches
// whose level-of-detail error and height range are kept per patch.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/LinkedList.h"

class Mesh;
class TerrainCollider;
class TerrainData;
class TerrainRenderer;
namespace PhysicsKit
{
class HeightField;
}

class Heightmap
{
public:
    static constexpr int kPatchSamples = 17;
    static constexpr float kMaxSample = 32766.0f;
    // Requests above this resolution are clamped: larger grids overflow the
    // 32-bit sample count and nothing bounds the allocation otherwise.
    static constexpr int kMaxLevels = 8;

    explicit Heightmap(TerrainData* owner);
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    static int GetAdjustedSize(int requested);
    static int LevelsForResolution(int requested);
    void SetResolution(int requested);
    // True when width, height, levels and the array sizes agree; loading checks it.
    bool IsConsistent() const;

    Vector3f GetSize() const;
    void SetSize(const Vector3f& size);
    const Vector3f& GetScale() const { return m_Scale; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetLevels() const { return m_Levels; }

    int16_t GetRawHeight(int x, int z) const { return m_Heights[static_cast<size_t>(x) * m_Height + z]; }
    // World height of a sample, coordinates clamped to the grid.
    float GetHeight(int x, int z) const;
    void GetHeights(int xBase, int zBase, int width, int height, float* output) const;
    void SetHeights(int xBase, int zBase, int width, int height, const float* input, bool delayLod);

    float GetInterpolatedHeight(float u, float v) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;
    Vector3f CalculateNormalSobel(int x, int z) const;
    float GetSteepness(float u, float v) const;

    // Patches of every level one after another, finest first; the root is the last.
    static int PatchIndex(int levels, int px, int pz, int level);
    int GetPatchIndex(int px, int pz, int level) const { return PatchIndex(m_Levels, px, pz, level); }
    int GetPatchCount() const { return GetPatchIndex(0, 0, m_Levels) + 1; }
    float GetPrecomputedError(int px, int pz, int level) const { return m_PrecomputedError[GetPatchIndex(px, pz, level)]; }
    float GetPatchMinimum(int index) const { return m_MinMaxPatchHeights[2 * index]; }
    float GetPatchMaximum(int index) const { return m_MinMaxPatchHeights[2 * index + 1]; }
    AABB GetPatchBounds(int px, int pz, int level) const;
    // The world heights of a patch at its own level's spacing, grid[i * 17 + j].
    void GetPatchHeights(int px, int pz, int level, float* grid) const;
    float ComputeMaximumHeightError(int px, int pz, int level) const;
    void RecomputeDelayedPatches(std::vector<int>& computed);
    void UpdatePatchErrors(int x0, int z0, int width, int height, bool delayLod);

    // Patch meshes of the renderer: 17 x 17 vertices with normals that look into neighbouring terrains.
    void UpdatePatchMesh(Mesh& mesh, int px, int pz, int level, TerrainRenderer* renderer) const;
    static void SetPatchIndexStrip(Mesh& mesh, int edgeMask);
    // World height of a sample that may lie one step outside the terrain, read from the linked neighbour.
    static float GetHeightAcrossNeighbors(const Heightmap* map, int x, int z, TerrainRenderer* renderer);
    Vector3f CalculateNormalAcrossNeighbors(int x, int z, TerrainRenderer* renderer) const;

    // The physics kit's height field of the samples, made on first use; null when the kit refuses it.
    PhysicsKit::HeightField* GetNxHeightField();
    void CreateOrReloadNxHeightField();
    void ReloadNxHeightField();
    void ReleaseNxHeightField();
    // Creates or reloads the height field, then rebuilds every collider made on it.
    void UpdateNx();
    void RecreateColliders();
    // Hands a written block to the height field, then rebuilds the colliders.
    void UpdateNxBlock(int xBase, int zBase, int width, int height);
    void AddCollider(ListNode<TerrainCollider>& node) { m_Colliders.push_front(node); }
    // The kit material index of the samples: that of the default physic material, 0 without one.
    int GetMaterialIndex() const;

    PPtr<PhysicMaterial>& GetDefaultPhysicMaterial() { return m_DefaultPhysicMaterial; }

    static const char* GetTypeString() { return "Heightmap"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    // The cell under a normalised position (truncated toward zero) and the position within it.
    struct CellPosition
    {
        int ix, iz;
        float tx, tz;
    };
    CellPosition LocateCell(float u, float v) const;
    // Sample (i, j) of a patch's 17 x 17 grid, at its level's spacing.
    int16_t GetPatchSample(int px, int pz, int level, int i, int j) const;
    void UpdateWorldHeights();
    template<class HeightAt> Vector3f SobelNormal(int x, int z, HeightAt height) const;
    void RecalculateMinMaxHeight(int px, int pz, int level);
    void Notify(int flags) const;

    TerrainData* m_Owner;
    std::vector<int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    int m_Width;
    int m_Height;
    int m_Levels;
    Vector3f m_Scale;
    // m_Scale.y / kMaxSample, and the samples times it: height queries need no conversions.
    float m_HeightToWorld = 1.0f / kMaxSample;
    std::vector<float> m_WorldHeights;
    PPtr<PhysicMaterial> m_DefaultPhysicMaterial;
    List<TerrainCollider> m_Colliders;
    PhysicsKit::HeightField* m_NxHeightField = nullptr;
};

// Height queries run per detail object, tree and script call: inline, so callers' loops keep them in registers.
[[gnu::always_inline]] inline Heightmap::CellPosition Heightmap::LocateCell(float u, float v) const
{
    const float fx = u * (m_Width - 1);
    const float fz = v * (m_Height - 1);
    const int ix = static_cast<int>(fx);
    const int iz = static_cast<int>(fz);
    return {ix, iz, fx - ix, fz - iz};
}

[[gnu::always_inline]] inline float Heightmap::GetInterpolatedHeight(float u, float v) const
{
    const auto [ix, iz, tx, tz] = LocateCell(u, v);
    const size_t x0 = static_cast<size_t>(std::clamp(ix, 0, m_Width - 1)) * m_Height;
    const size_t x1 = static_cast<size_t>(std::clamp(ix + 1, 0, m_Width - 1)) * m_Height;
    const size_t z0 = static_cast<size_t>(std::clamp(iz, 0, m_Height - 1));
    const size_t z1 = static_cast<size_t>(std::clamp(iz + 1, 0, m_Height - 1));
    // Both halves of a cell share its diagonal from (ix, iz) to (ix+1, iz+1), as the patch meshes do. The half
    // picks the third corner and which step goes with which axis by index, not by a branch that random
    // positions mispredict half the time.
    const bool lower = tx > tz;
    const float h00 = m_WorldHeights[x0 + z0];
    const float middle = m_WorldHeights[lower ? x1 + z0 : x0 + z1];
    const float h11 = m_WorldHeights[x1 + z1];
    const float steps[2] = {middle - h00, h11 - middle};
    return h00 + tx * steps[!lower] + tz * steps[lower];
}

template<class TransferFunction>
void Heightmap::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Heights, "m_Heights", kAlignBytesFlag);
    transfer.Transfer(m_PrecomputedError, "m_PrecomputedError");
    transfer.Transfer(m_MinMaxPatchHeights, "m_MinMaxPatchHeights");
    transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial");
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Levels, "m_Levels");
    transfer.Transfer(m_Scale, "m_Scale");
    if constexpr (TransferFunction::IsReading())
        UpdateWorldHeights();
}
