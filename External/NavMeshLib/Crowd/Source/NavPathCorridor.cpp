#include "External/NavMeshLib/Crowd/Include/NavPathCorridor.h"

#include <cstring>

#include "External/NavMeshLib/Core/Include/NavAlloc.h"

namespace
{
// The first (or, fromEnd, the last) path index that matches any visited polygon, with the smallest visited
// index matching it.
bool FindMatch(const dtPolyRef* path, int count, const dtPolyRef* visited, int visitedCount, bool fromEnd,
               int& pathIndex, int& visitedIndex)
{
    for (int k = 0; k < count; ++k)
    {
        const int i = fromEnd ? count - 1 - k : k;
        for (int j = 0; j < visitedCount; ++j)
            if (path[i] == visited[j])
            {
                pathIndex = i;
                visitedIndex = j;
                return true;
            }
    }
    return false;
}
} // namespace

int dtMergeCorridorStartMoved(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited, int visitedCount)
{
    int furthestPath = -1, furthestVisited = -1;
    if (!FindMatch(path, count, visited, visitedCount, true, furthestPath, furthestVisited))
        return count;
    const int req = visitedCount - furthestVisited;
    const int orig = dtMin(furthestPath + 1, count);
    int size = dtMax(0, count - orig);
    if (req + size > capacity)
        size = capacity - req;
    if (size > 0)
        std::memmove(path + req, path + orig, sizeof(dtPolyRef) * size);
    for (int i = 0; i < req; ++i)
        path[i] = visited[visitedCount - 1 - i];
    return req + size;
}

int dtMergeCorridorEndMoved(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited, int visitedCount)
{
    int furthestPath = -1, furthestVisited = -1;
    if (!FindMatch(path, count, visited, visitedCount, false, furthestPath, furthestVisited))
        return count;
    const int ppos = furthestPath + 1;
    const int vpos = furthestVisited + 1;
    const int copied = dtMax(0, dtMin(visitedCount - vpos, capacity - ppos));
    if (copied > 0)
        std::memcpy(path + ppos, visited + vpos, sizeof(dtPolyRef) * copied);
    return ppos + copied;
}

int dtMergeCorridorStartShortcut(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited,
                                 int visitedCount)
{
    int furthestPath = -1, furthestVisited = -1;
    if (!FindMatch(path, count, visited, visitedCount, true, furthestPath, furthestVisited) || furthestVisited <= 0)
        return count;
    const int req = furthestVisited;
    int size = dtMax(0, count - furthestPath);
    if (req + size > capacity)
        size = capacity - req;
    if (size > 0)
        std::memmove(path + req, path + furthestPath, sizeof(dtPolyRef) * size);
    for (int i = 0; i < req; ++i)
        path[i] = visited[i];
    return req + size;
}

dtPathCorridor::~dtPathCorridor()
{
    release();
}

dtPathCorridor& dtPathCorridor::operator=(dtPathCorridor&& other) noexcept
{
    if (this == &other)
        return *this;
    release();
    dtVcopy(m_Position, other.m_Position);
    dtVcopy(m_Target, other.m_Target);
    m_Mesh = other.m_Mesh;
    m_Path = other.m_Path;
    m_PathCount = other.m_PathCount;
    m_Capacity = other.m_Capacity;
    m_Flags = other.m_Flags;
    m_Stamp = other.m_Stamp;
    other.m_Path = nullptr;
    other.m_PathCount = 0;
    other.m_Capacity = 0;
    return *this;
}

bool dtPathCorridor::init(const dtNavMesh* mesh, int capacity)
{
    release();
    m_Path = static_cast<dtPolyRef*>(dtAlloc(sizeof(dtPolyRef) * capacity));
    if (m_Path == nullptr)
        return false;
    m_Mesh = mesh;
    m_Capacity = capacity;
    m_PathCount = 0;
    m_Flags = kValid;
    m_Stamp = currentVersion();
    return true;
}

void dtPathCorridor::release()
{
    dtFree(m_Path);
    m_Path = nullptr;
    m_PathCount = 0;
    m_Capacity = 0;
}

void dtPathCorridor::reset(dtPolyRef ref, const float* position)
{
    dtVcopy(m_Position, position);
    dtVcopy(m_Target, position);
    if (m_Capacity > 0)
    {
        m_Path[0] = ref;
        m_PathCount = 1;
    }
    m_Flags = kValid;
    m_Stamp = currentVersion();
}

void dtPathCorridor::setCorridor(const float* target, const dtPolyRef* path, int count, bool partial)
{
    dtVcopy(m_Target, target);
    m_PathCount = dtMin(count, m_Capacity);
    if (m_PathCount > 0)
        std::memmove(m_Path, path, sizeof(dtPolyRef) * m_PathCount);
    m_Flags = kValid;
    setPartial(partial);
}

int dtPathCorridor::findCorners(float* points, uint8_t* flags, dtPolyRef* refs, int maxCorners,
                                const dtNavMeshQuery* query, const dtQueryFilter*) const
{
    int count = 0;
    query->findStraightPath(m_Position, m_Target, m_Path, m_PathCount, points, flags, refs, &count, maxCorners);
    // A corner the agent already stands on is no direction to walk in.
    constexpr float kMinDistance = 0.01f;
    while (count > 0 && (flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) == 0 &&
           dtVdist2DSqr(points, m_Position) <= dtSqr(kMinDistance))
    {
        --count;
        if (count > 0)
        {
            std::memmove(flags, flags + 1, sizeof(uint8_t) * count);
            std::memmove(refs, refs + 1, sizeof(dtPolyRef) * count);
            std::memmove(points, points + 3, sizeof(float) * 3 * count);
        }
    }
    for (int i = 0; i < count; ++i)
        if ((flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0)
            return i + 1;
    return count;
}

void dtPathCorridor::optimizePathVisibility(const float* next, float range, const dtNavMeshQuery* query,
                                            const dtQueryFilter* filter)
{
    float distance = dtVdist2D(m_Position, next);
    if (distance < 0.01f)
        return;
    distance = dtMin(distance + 0.01f, range);
    float delta[3];
    dtVsub(delta, next, m_Position);
    float goal[3];
    dtVmad(goal, m_Position, delta, range / distance);

    constexpr int kMaxVisited = 32;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    float t = 0, normal[3], hitPoint[3];
    query->raycastWide(m_Path[0], m_Position, goal, filter, filter->getAgentRadius(), &t, normal, hitPoint, visited,
                       &visitedCount, kMaxVisited);
    if (visitedCount > 1 && t > 0.99f)
        m_PathCount = dtMergeCorridorStartShortcut(m_Path, m_PathCount, m_Capacity, visited, visitedCount);
}

bool dtPathCorridor::optimizePathTopology(dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (m_PathCount < 3)
        return false;
    constexpr int kMaxIterations = 8;
    constexpr int kMaxResult = 8;
    dtStatus status = query->initSlicedFindPath(m_Path[0], m_Path[m_PathCount - 1], m_Position, m_Target, filter);
    if (!dtStatusFailed(status))
        status = query->updateSlicedFindPath(kMaxIterations, nullptr);
    if (!dtStatusSucceed(status))
        return false;
    dtPolyRef result[kMaxResult];
    int count = 0;
    status = query->finalizeSlicedFindPathPartial(m_Path, m_PathCount, result, &count, kMaxResult);
    if (!dtStatusSucceed(status) || count <= 0)
        return false;
    m_PathCount = dtMergeCorridorStartShortcut(m_Path, m_PathCount, m_Capacity, result, count);
    return true;
}

bool dtPathCorridor::moveOverOffmeshConnection(dtPolyRef offMeshConRef, dtPolyRef* refs, float* startPos,
                                               float* endPos, const dtNavMeshQuery* query)
{
    dtPolyRef previous = 0;
    int index = 0;
    while (index < m_PathCount && m_Path[index] != offMeshConRef)
        previous = m_Path[index++];
    if (index == m_PathCount)
        return false;
    if (index == 0)
        previous = m_Path[0];
    for (int i = index; i < m_PathCount; ++i)
        m_Path[i - index] = m_Path[i];
    m_PathCount -= index;
    refs[0] = previous;
    refs[1] = offMeshConRef;
    const dtNavMesh* mesh = query->getAttachedNavMesh();
    if (mesh == nullptr || dtStatusFailed(mesh->getOffMeshConnectionPolyEndPoints(previous, offMeshConRef, startPos,
                                                                                   endPos)))
        return false;
    dtVcopy(m_Position, endPos);
    return true;
}

void dtPathCorridor::leaveOffMeshConnection(dtPolyRef offMeshConRef)
{
    if (m_PathCount < 2 || m_Path[0] != offMeshConRef)
        return;
    --m_PathCount;
    for (int i = 0; i < m_PathCount; ++i)
        m_Path[i] = m_Path[i + 1];
}

void dtPathCorridor::movePosition(const float* position, const dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (m_PathCount == 0 || (position[0] == m_Position[0] && position[2] == m_Position[2]))
        return;
    constexpr int kMaxVisited = 16;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    float result[3];
    if (dtStatusFailed(query->moveAlongSurface(m_Path[0], m_Position, position, filter, result, visited,
                                               &visitedCount, kMaxVisited)))
        return;
    m_PathCount = dtMergeCorridorStartMoved(m_Path, m_PathCount, m_Capacity, visited, visitedCount);
    float height = m_Position[1];
    query->getPolyHeight(m_Path[0], result, &height);
    dtVset(m_Position, result[0], height, result[2]);
}

void dtPathCorridor::moveTargetPosition(const float* target, const dtNavMeshQuery* query,
                                        const dtQueryFilter* filter)
{
    if (m_PathCount == 0)
        return;
    constexpr int kMaxVisited = 16;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    float result[3];
    if (dtStatusFailed(query->moveAlongSurface(m_Path[m_PathCount - 1], m_Target, target, filter, result, visited,
                                               &visitedCount, kMaxVisited)))
        return;
    m_PathCount = dtMergeCorridorEndMoved(m_Path, m_PathCount, m_Capacity, visited, visitedCount);
    dtVcopy(m_Target, result);
}

void dtPathCorridor::snapToTarget()
{
    dtVcopy(m_Position, m_Target);
    if (m_PathCount > 0)
    {
        m_Path[0] = m_Path[m_PathCount - 1];
        m_PathCount = 1;
    }
}

void dtPathCorridor::markStale(bool stale)
{
    m_Stamp = stale ? 0 : currentVersion();
}

bool dtPathCorridor::isStale() const
{
    return m_Stamp == 0 || m_Stamp != currentVersion();
}
