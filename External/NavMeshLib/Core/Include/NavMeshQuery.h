#pragma once

#include <cstdint>

#include "External/NavMeshLib/Core/Include/NavHeightQuery.h"
#include "External/NavMeshLib/Core/Include/NavMesh.h"
#include "External/NavMeshLib/Core/Include/NavNode.h"
#include "External/NavMeshLib/Core/Include/NavQueryFilter.h"

// Flags of the points a straight path is made of.
inline constexpr uint8_t DT_STRAIGHTPATH_START = 1;
inline constexpr uint8_t DT_STRAIGHTPATH_END = 2;
inline constexpr uint8_t DT_STRAIGHTPATH_OFFMESH_CONNECTION = 4;

// Questions about one mesh: nearest polygons, heights, corridors between
// polygons (A* in slices) and the corners of a corridor. One search at a time.
class dtNavMeshQuery
{
public:
    dtNavMeshQuery();
    ~dtNavMeshQuery();
    dtNavMeshQuery(const dtNavMeshQuery&) = delete;
    dtNavMeshQuery& operator=(const dtNavMeshQuery&) = delete;

    dtStatus init(const dtNavMesh* mesh, int maxNodes);
    const dtNavMesh* getAttachedNavMesh() const { return m_Mesh; }
    // Not owned; null uses the detail triangles.
    void setHeightQuery(const dtHeightQuery* heightQuery) { m_HeightQuery = heightQuery; }

    dtStatus findNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                             dtPolyRef* nearestRef, float* nearestPt) const;
    dtStatus queryPolygons(const float* center, const float* extents, const dtQueryFilter* filter, dtPolyRef* polys,
                           int* polyCount, int maxPolys) const;
    dtStatus closestPointOnPoly(dtPolyRef ref, const float* pos, float* closest) const;
    dtStatus closestPointOnPolyBoundary(dtPolyRef ref, const float* pos, float* closest) const;
    dtStatus getPolyHeight(dtPolyRef ref, const float* pos, float* height) const;
    // 0xFFFF for an invalid reference: never a pass test.
    uint32_t getPolyFlags(dtPolyRef ref) const;
    bool passesFilter(dtPolyRef ref, const dtQueryFilter* filter) const;
    dtStatus getPortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right, uint8_t& fromType,
                             uint8_t& toType) const;

    // The filter must outlive the search.
    dtStatus initSlicedFindPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                                const dtQueryFilter* filter);
    dtStatus updateSlicedFindPath(int maxIter, int* doneIters);
    dtStatus finalizeSlicedFindPath(dtPolyRef* path, int* pathCount, int maxPath);
    dtStatus finalizeSlicedFindPathPartial(const dtPolyRef* existing, int existingSize, dtPolyRef* path,
                                           int* pathCount, int maxPath);

    dtStatus findStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path, int pathSize,
                              float* straightPath, uint8_t* straightPathFlags, dtPolyRef* straightPathRefs,
                              int* straightPathCount, int maxStraightPath) const;

private:
    struct SlicedQuery
    {
        dtStatus status;
        dtNode* lastBestNode;
        float lastBestNodeCost;
        dtPolyRef startRef;
        dtPolyRef endRef;
        float startPos[3];
        float endPos[3];
        const dtQueryFilter* filter;
    };

    // Validated decode; false without a mesh.
    bool decode(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const;
    void closestPointOnGroundPoly(dtPolyRef ref, const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                                  float* closest, bool withHeight) const;
    dtStatus getPolyHeightDetail(const dtMeshTile* tile, const dtPoly* poly, uint32_t polyIndex, const float* pos,
                                 float* height) const;
    dtStatus getPolyHeightFan(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* height) const;
    float getCost(const float* pa, const float* pb, dtPolyRef ref, const dtMeshTile* tile, const dtPoly* poly,
                  const dtQueryFilter* filter) const;
    float heuristicTo(dtPolyRef ref, const float* endPos) const;
    dtStatus writePathFrom(dtNode* last, dtPolyRef* path, int* pathCount, int maxPath, dtStatus status);
    void clearSlicedQuery();

    const dtNavMesh* m_Mesh;
    const dtHeightQuery* m_HeightQuery;
    SlicedQuery m_Query;
    dtNodePool* m_TinyNodePool;
    dtNodePool* m_NodePool;
    dtNodeQueue* m_OpenList;
};

dtNavMeshQuery* dtAllocNavMeshQuery();
// Null is ignored.
void dtFreeNavMeshQuery(dtNavMeshQuery* query);
