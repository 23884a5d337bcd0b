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

    // Local queries: the neighbourhood of a position rather than a whole route.
    dtStatus raycast(dtPolyRef startRef, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                     float* t, float* hitNormal, float* hitPoint, dtPolyRef* path, int* pathCount, int maxPath) const;
    dtStatus raycastCost(dtPolyRef startRef, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                         float* t, float* hitNormal, uint32_t* mask, float* cost) const;
    dtStatus raycastWide(dtPolyRef startRef, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                         float radius, float* t, float* hitNormal, float* hitPoint, dtPolyRef* path, int* pathCount,
                         int maxPath) const;
    dtStatus sweepCircle(dtPolyRef startRef, const float* startPos, const float* endPos, float radius,
                         const dtQueryFilter* filter, uint32_t* mask, float* hitNormal, float* t);
    dtStatus findClosestEdge(dtPolyRef startRef, const float* pos, const dtQueryFilter* filter, uint32_t* mask,
                             float* hitNormal, float* hitPoint);
    dtStatus findDistanceToWall(dtPolyRef startRef, const float* centerPos, float maxRadius,
                                const dtQueryFilter* filter, float* hitDist, float* hitPos, float* hitNormal);
    dtStatus pushAwayFromWalls(const float* pos, dtPolyRef& ref, const dtQueryFilter* filter, const float* queryPos,
                               float* result);
    dtStatus findNearestPolyClearOfWalls(const float* center, const float* extents, const dtQueryFilter* filter,
                                         dtPolyRef* nearestRef, float* nearestPt);
    dtStatus moveAlongSurface(dtPolyRef startRef, const float* startPos, const float* endPos,
                              const dtQueryFilter* filter, float* resultPos, dtPolyRef* visited, int* visitedCount,
                              int maxVisitedSize) const;
    dtStatus findLocalNeighbourhood(dtPolyRef startRef, const float* centerPos, float radius,
                                    const dtQueryFilter* filter, dtPolyRef* resultRef, dtPolyRef* resultParent,
                                    int* resultCount, int maxResult) const;
    dtStatus getPolyWallSegments(dtPolyRef ref, const dtQueryFilter* filter, float* segmentVerts,
                                 dtPolyRef* segmentRefs, int* segmentCount, int maxSegments) const;
    bool getPolyEdge(dtPolyRef ref, int edge, float* start, float* end) const;
    dtStatus getEdgeMidPoint(dtPolyRef from, dtPolyRef to, float* mid) const;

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
    dtStatus getDecodedPolyHeight(dtPolyRef ref, const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                                  float* height) const;
    dtStatus getPolyHeightDetail(const dtMeshTile* tile, const dtPoly* poly, uint32_t polyIndex, const float* pos,
                                 float* height) const;
    dtStatus getPolyHeightFan(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* height) const;
    float getCost(const float* pa, const float* pb, dtPolyRef ref, const dtMeshTile* tile, const dtPoly* poly,
                  const dtQueryFilter* filter) const;
    float heuristicTo(dtPolyRef ref, const dtMeshTile* tile, const dtPoly* poly, const float* endPos) const;
    void closestPointOnDecodedPoly(dtPolyRef ref, const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                                   float* closest) const;
    // The portal a link of from leads through; the link is the first of from's links to that polygon.
    dtStatus portalOfLink(dtPolyRef from, const dtMeshTile* fromTile, const dtPoly* fromPoly, const dtLink& link,
                          const dtMeshTile* toTile, const dtPoly* toPoly, float* left, float* right) const;
    dtStatus writePathFrom(dtNode* last, dtPolyRef* path, int* pathCount, int maxPath, dtStatus status);
    void clearSlicedQuery();
    // Reference of the last link on each edge; 0 for an edge without one.
    static void getPolyNeighbourRefs(const dtMeshTile* tile, const dtPoly* poly, dtPolyRef* refs);
    // The links of one edge whose polygons pass the filter, at most maxLinks.
    int passableLinksOnEdge(const dtMeshTile* tile, const dtPoly* poly, int edge, const dtQueryFilter* filter,
                            const dtLink** links, int maxLinks) const;
    static int getPolyVerts(const dtMeshTile* tile, const dtPoly* poly, float* verts);
    // Dijkstra from the start polygon over edge values until a wall or a polygon that fails the filter is
    // reached; that node, or null when the queue empties. lastFlags: the flags of the last polygon read.
    template <typename EdgeValue>
    dtNode* searchToWall(dtPolyRef startRef, const dtQueryFilter* filter, EdgeValue edgeValue, uint32_t& lastFlags);
    // The edge of the parent polygon that led to a search node.
    bool edgeIntoNode(const dtNode* node, float* a, float* b) const;
    // Walks at most as many polygons as the pool has nodes, so a degenerate crossing cannot loop for ever.
    int maxWalkSteps() const { return m_NodePool != nullptr ? m_NodePool->getMaxNodes() : 0; }

    const dtNavMesh* m_Mesh;
    const dtHeightQuery* m_HeightQuery;
    SlicedQuery m_Query;
    dtNodePool* m_TinyNodePool;
    dtNodePool* m_NodePool;
    dtNodeQueue* m_OpenList;
    // The path search's heuristic of each node of m_NodePool, set when the node is first reached: it
    // depends only on the polygon and the end, and measuring it again is most of a search's work.
    float* m_NodeHeuristics;
};

dtNavMeshQuery* dtAllocNavMeshQuery();
// Null is ignored.
void dtFreeNavMeshQuery(dtNavMeshQuery* query);
