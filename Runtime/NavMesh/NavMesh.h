#pragma once

// NavMesh: the asset that carries a level's baked navigation mesh as one
// blob of tiles, builds the run-time mesh and its query from it on loading,
// and answers the scripts' path and position queries.

#include <cstdint>
#include <vector>

#include "External/NavMeshLib/Core/Include/NavMesh.h"
#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavMeshTypes.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/dynamic_array.h"

// A terrain whose heightmap refines heights on the mesh.
struct HeightmapData
{
    // World position of the terrain's corner with the smallest x and z.
    Vector3f position = {0, 0, 0};
    PPtr<Object> terrainData;

    static const char* GetTypeString() { return "HeightmapData"; }
    // The terrain's surface height under the position; false when the reference is no terrain data
    // or the position lies outside the terrain.
    bool GetHeight(const float* position, float& height) const;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(position, "position");
        transfer.Transfer(terrainData, "terrainData");
    }
};

class NavMesh : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(NavMesh, NamedObject, 194, false)
    ZORVO_DECLARE_SERIALIZE(NavMesh)
public:
    static constexpr int kQueryNodes = 2048;

    explicit NavMesh(MemoryLabel label);
    ~NavMesh() override;

    // Rebuilds mesh and query from the blob; a bad blob logs "Creating NavMesh failed" and leaves neither.
    void AfterLoad(int mode) override;
    void Create();
    void Cleanup();

    void SetMeshData(const uint8_t* bytes, size_t count) { m_MeshData.assign(bytes, bytes + count); }
    const dynamic_array<uint8_t>& GetMeshData() const { return m_MeshData; }
    std::vector<HeightmapData>& GetHeightmaps() { return m_Heightmaps; }

    dtNavMesh* GetInternalNavMesh() const { return m_Mesh; }
    dtNavMeshQuery* GetInternalNavMeshQuery() const { return m_Query; }
    const Vector3f& GetQueryExtents() const { return m_QueryExtents; }

    // The corridor between the polygons nearest source and target; the area costs are always the layers'.
    int CalculatePolygonPath(const Vector3f& source, const Vector3f& target, const dtQueryFilter& filter,
                             NavMeshPathData& path) const;
    // 0 unless the corners fit below capacity.
    int CalculatePathCorners(const NavMeshPathData& path, Vector3f* corners, int capacity) const;
    bool SamplePosition(const Vector3f& position, NavMeshHit& hit, const dtQueryFilter& filter,
                        float maxDistance) const;
    // The wall nearest the position; false with the hit untouched when no polygon is near.
    bool FindClosestEdge(const Vector3f& position, NavMeshHit& hit, const dtQueryFilter& filter) const;
    // True when something is hit between source and target; a filter radius above 0 sweeps a circle.
    bool Raycast(const Vector3f& source, const Vector3f& target, NavMeshHit& hit, const dtQueryFilter& filter) const;

private:
    Vector3f m_QueryExtents;
    dynamic_array<uint8_t> m_MeshData;
    std::vector<HeightmapData> m_Heightmaps;
    dtNavMesh* m_Mesh;
    dtNavMeshQuery* m_Query;
};

template<class TransferFunction>
void NavMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MeshData, "m_MeshData", kAlignBytesFlag);
    transfer.Transfer(m_Heightmaps, "m_Heightmaps");
}

ZORVO_DECLARE_CLASS_REGISTRATION(NavMesh);
