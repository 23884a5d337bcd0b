#include "Runtime/NavMesh/NavMesh.h"

#include <cmath>
#include <limits>

#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(NavMesh, "Runtime/NavMesh/NavMesh")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(NavMesh)

bool HeightmapData::GetHeight(const float* point, float& height) const
{
    const TerrainData* terrain = CastObject<TerrainData>(terrainData);
    if (terrain == nullptr)
        return false;
    const Heightmap& heightmap = terrain->GetHeightmap();
    const Vector3f size = heightmap.GetSize();
    const float u = (point[0] - position.x) / size.x;
    const float v = (point[2] - position.z) / size.z;
    // Written so that a NaN (a zero-sized terrain) falls outside too.
    if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1))
        return false;
    height = position.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

NavMesh::NavMesh(MemoryLabel label)
    : NamedObject(label), m_QueryExtents(1, 1, 1), m_MeshData(kMemNavigation), m_Mesh(nullptr), m_Query(nullptr)
{
}

NavMesh::~NavMesh()
{
    Cleanup();
}

void NavMesh::AfterLoad(int)
{
    Create();
}

void NavMesh::Cleanup()
{
    if (NavMeshManager* manager = GetNavMeshManagerPtr())
        manager->CleanupMeshDependencies(m_Mesh);
    dtFreeNavMesh(m_Mesh);
    dtFreeNavMeshQuery(m_Query);
    m_Mesh = nullptr;
    m_Query = nullptr;
}

void NavMesh::Create()
{
    Cleanup();
    if (m_MeshData.empty())
        return;
    m_Mesh = dtAllocNavMesh();
    m_Query = dtAllocNavMeshQuery();
    if (m_Mesh == nullptr || m_Query == nullptr || dtStatusFailed(m_Mesh->initFromSetData(m_MeshData.data(), m_MeshData.size())) ||
        dtStatusFailed(m_Query->init(m_Mesh, kQueryNodes)))
    {
        ErrorString("Creating NavMesh failed");
        Cleanup();
        return;
    }
    const dtMeshTile* tile = m_Mesh->getMaxTiles() > 0 ? m_Mesh->getTile(0) : nullptr;
    if (tile != nullptr && tile->header != nullptr)
        m_QueryExtents = Vector3f(tile->header->walkableRadius, tile->header->walkableHeight, tile->header->walkableRadius);
    else
        m_QueryExtents = Vector3f(1, 1, 1);
}

int NavMesh::CalculatePolygonPath(const Vector3f& source, const Vector3f& target, const dtQueryFilter& filter,
                                  NavMeshPathData& path) const
{
    if (m_Query == nullptr)
        return 0;
    dtPolyRef startRef = 0, endRef = 0;
    float startPoint[3], endPoint[3];
    m_Query->findNearestPoly(&target.x, &m_QueryExtents.x, &filter, &endRef, endPoint);
    if (endRef == 0)
        return 0;
    m_Query->findNearestPoly(&source.x, &m_QueryExtents.x, &filter, &startRef, startPoint);
    if (startRef == 0)
        return 0;

    // Paths always cost what the layers say, whatever the caller's filter carried.
    dtQueryFilter layered = filter;
    if (const NavMeshLayers* layers = GetNavMeshLayers())
        for (int area = 0; area < NavMeshLayers::kLayerCount; ++area)
            layered.setAreaCost(area, layers->GetLayer(area).cost);

    int count = 0;
    dtStatus status = m_Query->initSlicedFindPath(startRef, endRef, startPoint, endPoint, &layered);
    if (!dtStatusFailed(status))
        status = m_Query->updateSlicedFindPath(65535, nullptr);
    if (!dtStatusFailed(status))
        status = m_Query->finalizeSlicedFindPath(path.polygons, &count, NavMeshPathData::kMaxPolygons);

    path.timeStamp = m_Mesh->getLinkStateVersion();
    path.polygonCount = count;
    path.sourcePosition = Vector3f(startPoint[0], startPoint[1], startPoint[2]);
    path.targetPosition = Vector3f(endPoint[0], endPoint[1], endPoint[2]);
    if (dtStatusFailed(status))
    {
        path.status = kPathInvalid;
        return 0;
    }
    path.status = count >= 1 && path.polygons[count - 1] != endRef ? kPathPartial : kPathComplete;
    return count;
}

int NavMesh::CalculatePathCorners(const NavMeshPathData& path, Vector3f* corners, int capacity) const
{
    if (m_Query == nullptr)
        return 0;
    int count = 0;
    const dtStatus status = m_Query->findStraightPath(&path.sourcePosition.x, &path.targetPosition.x, path.polygons,
                                                      path.polygonCount, &corners[0].x, nullptr, nullptr, &count,
                                                      capacity);
    // A full corner buffer or any other detail makes the whole answer void.
    return status == DT_SUCCESS ? count : 0;
}

bool NavMesh::SamplePosition(const Vector3f& position, NavMeshHit& hit, const dtQueryFilter& filter,
                             float maxDistance) const
{
    if (m_Query == nullptr)
        return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    m_Query->findNearestPoly(&position.x, extents, &filter, &ref, nearest);
    hit.normal = Vector3f(0, 0, 0);
    const float distance = ref != 0 ? dtVdist(&position.x, nearest) : 0.0f;
    if (ref == 0 || distance > maxDistance)
    {
        const float infinity = std::numeric_limits<float>::infinity();
        hit.mask = 0;
        hit.hit = 0;
        hit.position = Vector3f(infinity, infinity, infinity);
        hit.distance = infinity;
        return false;
    }
    hit.mask = m_Query->getPolyFlags(ref);
    hit.distance = distance;
    hit.hit = 1;
    hit.position = Vector3f(nearest[0], nearest[1], nearest[2]);
    return true;
}

bool NavMesh::FindClosestEdge(const Vector3f& position, NavMeshHit& hit, const dtQueryFilter& filter) const
{
    if (m_Query == nullptr)
        return false;
    dtPolyRef ref = 0;
    float nearest[3];
    if (m_Query->findNearestPoly(&position.x, &m_QueryExtents.x, &filter, &ref, nearest) != DT_SUCCESS || ref == 0)
        return false;
    hit.distance = std::numeric_limits<float>::infinity();
    const dtStatus status = m_Query->findClosestEdge(ref, nearest, &filter, &hit.mask, &hit.normal.x, &hit.position.x);
    hit.hit = status == DT_SUCCESS ? 1 : 0;
    hit.distance = dtVdist(&position.x, &hit.position.x);
    return hit.hit != 0;
}

bool NavMesh::Raycast(const Vector3f& source, const Vector3f& target, NavMeshHit& hit, const dtQueryFilter& filter) const
{
    if (m_Query == nullptr)
        return false;
    dtPolyRef ref = 0;
    float start[3];
    if (m_Query->findNearestPoly(&source.x, &m_QueryExtents.x, &filter, &ref, start) != DT_SUCCESS || ref == 0)
        return false;
    float t = 0;
    uint32_t mask = 0;
    Vector3f normal(0, 0, 0);
    if (filter.getAgentRadius() <= 0)
    {
        float cost = 0;
        m_Query->raycastCost(ref, start, &target.x, &filter, &t, &normal.x, &mask, &cost);
    }
    else if (dtStatusFailed(m_Query->sweepCircle(ref, start, &target.x, filter.getAgentRadius(), &filter, &mask,
                                                 &normal.x, &t)))
    {
        return false;
    }
    if (t >= 1)
    {
        // Nothing in the way: the distance runs from the raw source.
        hit.mask = 0;
        hit.hit = 0;
        hit.position = target;
        hit.normal = Vector3f(0, 0, 0);
        hit.distance = dtVdist(&target.x, &source.x);
        return false;
    }
    hit.mask = mask;
    hit.hit = 1;
    dtVlerp(&hit.position.x, start, &target.x, t);
    hit.normal = normal;
    hit.distance = dtVdist(&hit.position.x, &source.x);
    return true;
}
