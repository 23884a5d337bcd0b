#pragma once

#include <cstdint>

#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"

// An agent's path as the polygons from the one under its position to the one
// under its target, kept short and correct by local moves only. The stamp
// remembers the mesh's link-state version so a changed mesh makes it stale.
class dtPathCorridor
{
public:
    static constexpr uint8_t kValid = 1;
    static constexpr uint8_t kPartial = 2;

    dtPathCorridor() = default;
    ~dtPathCorridor();
    dtPathCorridor(const dtPathCorridor&) = delete;
    dtPathCorridor& operator=(const dtPathCorridor&) = delete;
    // The path moves with its owner when the crowd grows.
    dtPathCorridor& operator=(dtPathCorridor&& other) noexcept;

    bool init(const dtNavMesh* mesh, int capacity);
    void release();
    void reset(dtPolyRef ref, const float* position);
    void setCorridor(const float* target, const dtPolyRef* path, int count, bool partial);
    // Corners of the straight path, the first one under the position dropped, cut after an off-mesh corner.
    int findCorners(float* points, uint8_t* flags, dtPolyRef* refs, int maxCorners, const dtNavMeshQuery* query,
                    const dtQueryFilter* filter) const;
    void optimizePathVisibility(const float* next, float range, const dtNavMeshQuery* query,
                                const dtQueryFilter* filter);
    // A short search from the first polygon to the last replaces the start when it finds a better route.
    bool optimizePathTopology(dtNavMeshQuery* query, const dtQueryFilter* filter);
    // Drops the path up to the link, which becomes the first polygon, and moves the position to its end.
    bool moveOverOffmeshConnection(dtPolyRef offMeshConRef, dtPolyRef* refs, float* startPos, float* endPos,
                                   const dtNavMeshQuery* query);
    // After a crossing the path goes on from the polygon at the link's end, where a surface move can start.
    void leaveOffMeshConnection(dtPolyRef offMeshConRef);
    void movePosition(const float* position, const dtNavMeshQuery* query, const dtQueryFilter* filter);
    void moveTargetPosition(const float* target, const dtNavMeshQuery* query, const dtQueryFilter* filter);
    void snapToTarget();

    void setValid(bool valid) { setFlag(kValid, valid); }
    void setPartial(bool partial) { setFlag(kPartial, partial); }
    bool isValid() const { return (m_Flags & kValid) != 0; }
    bool isPartial() const { return (m_Flags & kPartial) != 0; }
    void markStale(bool stale);
    bool isStale() const;

    const float* getPos() const { return m_Position; }
    const float* getTarget() const { return m_Target; }
    dtPolyRef getFirstPoly() const { return m_PathCount > 0 ? m_Path[0] : 0; }
    dtPolyRef getLastPoly() const { return m_PathCount > 0 ? m_Path[m_PathCount - 1] : 0; }
    const dtPolyRef* getPath() const { return m_Path; }
    int getPathCount() const { return m_PathCount; }
    int getCapacity() const { return m_Capacity; }

private:
    void setFlag(uint8_t flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    uint32_t currentVersion() const { return m_Mesh != nullptr ? m_Mesh->getLinkStateVersion() : 0; }

    float m_Position[3] = {0, 0, 0};
    float m_Target[3] = {0, 0, 0};
    const dtNavMesh* m_Mesh = nullptr;
    dtPolyRef* m_Path = nullptr;
    int m_PathCount = 0;
    int m_Capacity = 0;
    uint8_t m_Flags = kValid;
    uint32_t m_Stamp = 0;
};

// Merges that splice the polygons a local move or search visited into a corridor; each returns the new length.
int dtMergeCorridorStartMoved(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited, int visitedCount);
int dtMergeCorridorEndMoved(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited, int visitedCount);
int dtMergeCorridorStartShortcut(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited,
                                 int visitedCount);
