#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"

#include <algorithm>
#include <cfloat>
#include <compare>
#include <cstdint>
#include <cstring>

#include "External/NavMeshLib/Core/Include/NavAlloc.h"
#include "External/NavMeshLib/Core/Include/NavMath.h"

namespace
{
// Keeps the heuristic just below the true distance.
constexpr float kHeuristicScale = 0.999f;
constexpr int kMaxNearestCandidates = 128;
constexpr int kMaxTilesPerCell = 32;
constexpr int kTinyPoolNodes = 64;
constexpr int kTinyPoolHash = 32;

// A tile's cell, ordered row by row.
struct TileCell
{
    int y;
    int x;
    auto operator<=>(const TileCell&) const = default;
};

// Straight-path point append: in progress while the path goes on.
dtStatus AppendVertex(const float* pos, uint8_t flags, dtPolyRef ref, float* points, uint8_t* pointFlags,
                      dtPolyRef* pointRefs, int& count, int maxCount)
{
    if (count > 0 && dtVequal(&points[(count - 1) * 3], pos))
    {
        if (pointFlags != nullptr)
            pointFlags[count - 1] = flags;
        if (pointRefs != nullptr)
            pointRefs[count - 1] = ref;
        return DT_IN_PROGRESS;
    }
    dtVcopy(&points[count * 3], pos);
    if (pointFlags != nullptr)
        pointFlags[count] = flags;
    if (pointRefs != nullptr)
        pointRefs[count] = ref;
    count++;
    if (count >= maxCount)
        return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
    if (flags == DT_STRAIGHTPATH_END)
        return DT_SUCCESS;
    return DT_IN_PROGRESS;
}

// The height every corner of a polygon and of its detail mesh shares, when they share one: a point on
// such a polygon stands at that height whichever detail triangle holds it, so none needs testing.
bool FlatHeight(const dtMeshTile* tile, const dtPoly* poly, float& height)
{
    const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
    height = tile->verts[poly->verts[0] * 3 + 1];
    for (int i = 1; i < poly->vertCount; ++i)
        if (tile->verts[poly->verts[i] * 3 + 1] != height)
            return false;
    for (uint32_t i = 0; i < detail.vertCount; ++i)
        if (tile->detailVerts[(detail.vertBase + i) * 3 + 1] != height)
            return false;
    return true;
}

uint8_t CornerFlags(dtPolyRef ref, uint8_t type)
{
    if (ref == 0)
        return DT_STRAIGHTPATH_END;
    return type == DT_POLYTYPE_OFFMESH_CONNECTION ? DT_STRAIGHTPATH_OFFMESH_CONNECTION : 0;
}
} // namespace

dtNavMeshQuery* dtAllocNavMeshQuery()
{
    return dtNew<dtNavMeshQuery>();
}

void dtFreeNavMeshQuery(dtNavMeshQuery* query)
{
    dtDelete(query);
}

dtNavMeshQuery::dtNavMeshQuery()
    : m_Mesh(nullptr), m_HeightQuery(nullptr), m_Query{}, m_TinyNodePool(nullptr), m_NodePool(nullptr),
      m_OpenList(nullptr), m_NodeHeuristics(nullptr)
{
}

dtNavMeshQuery::~dtNavMeshQuery()
{
    dtDelete(m_TinyNodePool);
    dtDelete(m_NodePool);
    dtDelete(m_OpenList);
    dtFree(m_NodeHeuristics);
}

dtStatus dtNavMeshQuery::init(const dtNavMesh* mesh, int maxNodes)
{
    if (mesh == nullptr || maxNodes <= 0 || maxNodes > DT_MAX_POOL_NODES)
        return DT_FAILURE | DT_INVALID_PARAM;
    m_Mesh = mesh;
    if (m_NodePool != nullptr && m_NodePool->getMaxNodes() >= maxNodes)
    {
        m_NodePool->clear();
    }
    else
    {
        dtDelete(m_NodePool);
        dtFree(m_NodeHeuristics);
        m_NodeHeuristics = static_cast<float*>(dtAlloc(sizeof(float) * static_cast<size_t>(maxNodes)));
        // A bucket per node: long searches fill the pool, and chains of several nodes cost every look-up.
        const int hashSize = dtMax(1, static_cast<int>(dtNextPow2(static_cast<uint32_t>(maxNodes))));
        m_NodePool = dtNew<dtNodePool>(maxNodes, hashSize);
        if (m_NodePool == nullptr || !m_NodePool->isValid() || m_NodeHeuristics == nullptr)
        {
            dtDelete(m_NodePool);
            m_NodePool = nullptr;
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        }
    }
    if (m_TinyNodePool != nullptr)
    {
        m_TinyNodePool->clear();
    }
    else
    {
        m_TinyNodePool = dtNew<dtNodePool>(kTinyPoolNodes, kTinyPoolHash);
        if (m_TinyNodePool == nullptr || !m_TinyNodePool->isValid())
        {
            dtDelete(m_TinyNodePool);
            m_TinyNodePool = nullptr;
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        }
    }
    if (m_OpenList != nullptr && m_OpenList->getCapacity() >= maxNodes)
    {
        m_OpenList->clear();
    }
    else
    {
        dtDelete(m_OpenList);
        m_OpenList = dtNew<dtNodeQueue>(maxNodes);
        if (m_OpenList == nullptr || !m_OpenList->isValid())
        {
            dtDelete(m_OpenList);
            m_OpenList = nullptr;
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        }
    }
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::queryPolygons(const float* center, const float* extents, const dtQueryFilter* filter,
                                       dtPolyRef* polys, int* polyCount, int maxPolys) const
{
    *polyCount = 0;
    if (m_Mesh == nullptr || filter == nullptr || maxPolys <= 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    float bmin[3], bmax[3];
    dtVsub(bmin, center, extents);
    dtVadd(bmax, center, extents);
    int minx, miny, maxx, maxy;
    m_Mesh->calcTileLoc(bmin, minx, miny);
    m_Mesh->calcTileLoc(bmax, maxx, maxy);
    // Only cells that hold tiles are visited, so a huge box costs no more than the mesh.
    int cellMinX, cellMinY, cellMaxX, cellMaxY;
    if (!m_Mesh->getTileCellBounds(cellMinX, cellMinY, cellMaxX, cellMaxY))
        return DT_SUCCESS;
    minx = dtMax(minx, cellMinX);
    miny = dtMax(miny, cellMinY);
    maxx = dtMin(maxx, cellMaxX);
    maxy = dtMin(maxy, cellMaxY);
    if (minx > maxx || miny > maxy)
        return DT_SUCCESS;
    int n = 0;
    dtMeshTile* tiles[kMaxTilesPerCell];
    // Gathers one cell's polygons; false once the buffer is full.
    const auto visitCell = [&](int x, int y) {
        const int tileCount = m_Mesh->getTilesAt(x, y, tiles, kMaxTilesPerCell);
        for (int j = 0; j < tileCount; ++j)
        {
            n += m_Mesh->queryPolygonsInTile(tiles[j], bmin, bmax, polys + n, maxPolys - n, filter);
            if (n >= maxPolys)
                return false;
        }
        return true;
    };
    bool room = true;
    const int64_t cellCount = (int64_t(maxx) - minx + 1) * (int64_t(maxy) - miny + 1);
    if (cellCount <= m_Mesh->getMaxTiles())
    {
        for (int y = miny; room && y <= maxy; ++y)
            for (int x = minx; room && x <= maxx; ++x)
                room = visitCell(x, y);
    }
    else
    {
        // Tiles far apart bound a rectangle of mostly empty cells, too many
        // to step through: the occupied ones come from the tiles, visited in
        // the same row order.
        const int maxTiles = m_Mesh->getMaxTiles();
        auto* cells = static_cast<TileCell*>(dtAlloc(sizeof(TileCell) * static_cast<size_t>(maxTiles)));
        if (cells == nullptr)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        int cellsUsed = 0;
        for (int i = 0; i < maxTiles; ++i)
        {
            const dtMeshHeader* header = m_Mesh->getTile(i)->header;
            if (header != nullptr && header->x >= minx && header->x <= maxx && header->y >= miny && header->y <= maxy)
                cells[cellsUsed++] = {header->y, header->x};
        }
        std::sort(cells, cells + cellsUsed);
        const TileCell* end = std::unique(cells, cells + cellsUsed);
        for (const TileCell* cell = cells; room && cell != end; ++cell)
            room = visitCell(cell->x, cell->y);
        dtFree(cells);
    }
    *polyCount = n;
    return room ? DT_SUCCESS : DT_SUCCESS | DT_BUFFER_TOO_SMALL;
}

dtStatus dtNavMeshQuery::findNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                                         dtPolyRef* nearestRef, float* nearestPt) const
{
    *nearestRef = 0;
    dtPolyRef polys[kMaxNearestCandidates];
    int count = 0;
    if (dtStatusFailed(queryPolygons(center, extents, filter, polys, &count, kMaxNearestCandidates)))
        return DT_FAILURE | DT_INVALID_PARAM;
    float nearestDistanceSqr = FLT_MAX;
    for (int i = 0; i < count; ++i)
    {
        float closest[3];
        closestPointOnPoly(polys[i], center, closest);
        const float d = dtVdistSqr(center, closest);
        if (d < nearestDistanceSqr)
        {
            if (nearestPt != nullptr)
                dtVcopy(nearestPt, closest);
            nearestDistanceSqr = d;
            *nearestRef = polys[i];
        }
    }
    return DT_SUCCESS;
}

bool dtNavMeshQuery::decode(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const
{
    return m_Mesh != nullptr && dtStatusSucceed(m_Mesh->getTileAndPolyByRef(ref, tile, poly));
}

dtStatus dtNavMeshQuery::closestPointOnPoly(dtPolyRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!decode(ref, &tile, &poly))
        return DT_FAILURE | DT_INVALID_PARAM;
    closestPointOnDecodedPoly(ref, tile, poly, pos, closest);
    return DT_SUCCESS;
}

void dtNavMeshQuery::closestPointOnDecodedPoly(dtPolyRef ref, const dtMeshTile* tile, const dtPoly* poly,
                                               const float* pos, float* closest) const
{
    if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        dtVcopy(closest, dtVdistSqr(pos, v0) < dtVdistSqr(pos, v1) ? v0 : v1);
        return;
    }
    closestPointOnGroundPoly(ref, tile, poly, pos, closest, true);
}

dtStatus dtNavMeshQuery::closestPointOnPolyBoundary(dtPolyRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!decode(ref, &tile, &poly))
        return DT_FAILURE | DT_INVALID_PARAM;
    closestPointOnGroundPoly(ref, tile, poly, pos, closest, false);
    return DT_SUCCESS;
}

void dtNavMeshQuery::closestPointOnGroundPoly(dtPolyRef ref, const dtMeshTile* tile, const dtPoly* poly,
                                              const float* pos, float* closest, bool withHeight) const
{
    float verts[DT_VERTS_PER_POLYGON * 3];
    float edgeDist[DT_VERTS_PER_POLYGON];
    float edgeT[DT_VERTS_PER_POLYGON];
    const int nv = poly->vertCount;
    for (int i = 0; i < nv; ++i)
        dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    if (dtDistancePtPolyEdgesSqr(pos, verts, nv, edgeDist, edgeT))
    {
        dtVcopy(closest, pos);
    }
    else
    {
        int nearest = 0;
        for (int i = 1; i < nv; ++i)
            if (edgeDist[i] < edgeDist[nearest])
                nearest = i;
        dtVlerp(closest, &verts[nearest * 3], &verts[(nearest + 1 < nv ? nearest + 1 : 0) * 3], edgeT[nearest]);
    }
    if (!withHeight)
        return;
    float height = 0;
    if ((m_HeightQuery == nullptr && FlatHeight(tile, poly, height)) ||
        dtStatusSucceed(getDecodedPolyHeight(ref, tile, poly, closest, &height)) ||
        ((tile->header->flags & DT_TILE_HEIGHT_MESH) != 0 &&
         dtStatusSucceed(getPolyHeightFan(tile, poly, closest, &height))))
        closest[1] = height;
}

dtStatus dtNavMeshQuery::getPolyHeight(dtPolyRef ref, const float* pos, float* height) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!decode(ref, &tile, &poly))
        return DT_FAILURE | DT_INVALID_PARAM;
    return getDecodedPolyHeight(ref, tile, poly, pos, height);
}

dtStatus dtNavMeshQuery::getDecodedPolyHeight(dtPolyRef ref, const dtMeshTile* tile, const dtPoly* poly,
                                              const float* pos, float* height) const
{
    if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        const float d0 = dtVdist(pos, v0);
        const float d1 = dtVdist(pos, v1);
        const float sum = d0 + d1;
        if (height != nullptr)
            *height = v0[1] + (v1[1] - v0[1]) * (sum > 0 ? d0 / sum : 0.0f);
        return DT_SUCCESS;
    }
    if (m_HeightQuery != nullptr)
    {
        float h = pos[1];
        const dtStatus status = m_HeightQuery->getHeight(ref, pos, &h);
        if (height != nullptr)
            *height = h;
        return status;
    }
    const uint32_t polyIndex = static_cast<uint32_t>(poly - tile->polys);
    return getPolyHeightDetail(tile, poly, polyIndex, pos, height);
}

dtStatus dtNavMeshQuery::getPolyHeightDetail(const dtMeshTile* tile, const dtPoly* poly, uint32_t polyIndex,
                                             const float* pos, float* height) const
{
    const dtPolyDetail& detail = tile->detailMeshes[polyIndex];
    const bool highest = (tile->header->flags & DT_TILE_HEIGHT_MESH) != 0;
    bool found = false;
    float best = -FLT_MAX;
    for (uint32_t t = 0; t < detail.triCount; ++t)
    {
        const float* v[3];
        dtDetailTriangleVerts(tile, poly, detail, t, v);
        float h = 0;
        if (!dtClosestHeightPointTriangle(pos, v[0], v[1], v[2], h))
            continue;
        if (!highest)
        {
            if (height != nullptr)
                *height = h;
            return DT_SUCCESS;
        }
        if (!found || h > best)
            best = h;
        found = true;
    }
    if (!found)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (height != nullptr)
        *height = best;
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::getPolyHeightFan(const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                                          float* height) const
{
    if (height == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    const float* v0 = &tile->verts[poly->verts[0] * 3];
    for (int i = 2; i < poly->vertCount; ++i)
    {
        float h = 0;
        if (dtClosestHeightPointTriangle(pos, v0, &tile->verts[poly->verts[i - 1] * 3],
                                         &tile->verts[poly->verts[i] * 3], h))
        {
            *height = h;
            return DT_SUCCESS;
        }
    }
    return DT_FAILURE;
}

uint32_t dtNavMeshQuery::getPolyFlags(dtPolyRef ref) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!decode(ref, &tile, &poly))
        return 0xFFFF;
    return poly->flags;
}

bool dtNavMeshQuery::passesFilter(dtPolyRef ref, const dtQueryFilter* filter) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!decode(ref, &tile, &poly))
        return false;
    return filter->passFilter(poly);
}

dtStatus dtNavMeshQuery::getPortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right, uint8_t& fromType,
                                         uint8_t& toType) const
{
    const dtMeshTile* fromTile = nullptr;
    const dtPoly* fromPoly = nullptr;
    const dtMeshTile* toTile = nullptr;
    const dtPoly* toPoly = nullptr;
    if (!decode(from, &fromTile, &fromPoly) || !decode(to, &toTile, &toPoly))
        return DT_FAILURE | DT_INVALID_PARAM;
    fromType = fromPoly->getType();
    toType = toPoly->getType();
    for (uint32_t i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next)
        if (fromTile->links[i].ref == to)
            return portalOfLink(from, fromTile, fromPoly, fromTile->links[i], toTile, toPoly, left, right);
    return DT_FAILURE | DT_INVALID_PARAM;
}

dtStatus dtNavMeshQuery::portalOfLink(dtPolyRef from, const dtMeshTile* fromTile, const dtPoly* fromPoly,
                                      const dtLink& link, const dtMeshTile* toTile, const dtPoly* toPoly, float* left,
                                      float* right) const
{
    if (fromPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        const float* v = &fromTile->verts[fromPoly->verts[link.edge & 1] * 3];
        dtVcopy(left, v);
        dtVcopy(right, v);
        return DT_SUCCESS;
    }
    if (toPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        for (uint32_t i = toPoly->firstLink; i != DT_NULL_LINK; i = toTile->links[i].next)
        {
            if (toTile->links[i].ref == from)
            {
                const float* v = &toTile->verts[toPoly->verts[toTile->links[i].edge & 1] * 3];
                dtVcopy(left, v);
                dtVcopy(right, v);
                return DT_SUCCESS;
            }
        }
        return DT_FAILURE | DT_INVALID_PARAM;
    }

    const float* v0 = &fromTile->verts[fromPoly->verts[link.edge] * 3];
    const float* v1 = &fromTile->verts[fromPoly->verts[link.edge + 1 < fromPoly->vertCount ? link.edge + 1 : 0] * 3];
    dtVcopy(left, v0);
    dtVcopy(right, v1);
    // A link across a tile border may cover only part of the edge.
    if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255))
    {
        const float s = 1.0f / 255.0f;
        dtVlerp(left, v0, v1, dtMax(link.bmin * s, 0.0f));
        dtVlerp(right, v0, v1, dtMin(link.bmax * s, 1.0f));
    }
    return DT_SUCCESS;
}

float dtNavMeshQuery::getCost(const float* pa, const float* pb, dtPolyRef ref, const dtMeshTile* tile,
                              const dtPoly* poly, const dtQueryFilter* filter) const
{
    if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION &&
        (poly->verts[DT_OFFMESH_STATE_SLOT] & DT_OFFMESH_COST_OVERRIDE) != 0)
    {
        uint32_t salt = 0, tileIndex = 0, polyIndex = 0;
        m_Mesh->decodePolyId(ref, salt, tileIndex, polyIndex);
        const dtOffMeshConnection& con = tile->offMeshCons[polyIndex - static_cast<uint32_t>(tile->header->offMeshBase)];
        return con.costOverride * dtVdist(pa, pb);
    }
    return filter->getCost(pa, pb, poly);
}

float dtNavMeshQuery::heuristicTo(dtPolyRef ref, const dtMeshTile* tile, const dtPoly* poly, const float* endPos) const
{
    float closest[3];
    closestPointOnDecodedPoly(ref, tile, poly, endPos, closest);
    return dtVdist(closest, endPos) * kHeuristicScale;
}

void dtNavMeshQuery::clearSlicedQuery()
{
    std::memset(&m_Query, 0, sizeof(m_Query));
}

dtStatus dtNavMeshQuery::initSlicedFindPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                            const float* endPos, const dtQueryFilter* filter)
{
    clearSlicedQuery();
    m_Query.status = DT_FAILURE;
    m_Query.startRef = startRef;
    m_Query.endRef = endRef;
    dtVcopy(m_Query.startPos, startPos);
    dtVcopy(m_Query.endPos, endPos);
    m_Query.filter = filter;
    if (m_Mesh == nullptr || m_NodePool == nullptr || filter == nullptr || startRef == 0 || endRef == 0 ||
        !m_Mesh->isValidPolyRef(startRef) || !m_Mesh->isValidPolyRef(endRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    if (startRef == endRef)
    {
        m_Query.status = DT_SUCCESS;
        return DT_SUCCESS;
    }
    m_NodePool->clear();
    m_OpenList->clear();
    dtNode* startNode = m_NodePool->getNode(startRef);
    const dtMeshTile* startTile = nullptr;
    const dtPoly* startPoly = nullptr;
    m_Mesh->getTileAndPolyByRefUnsafe(startRef, &startTile, &startPoly);
    dtVcopy(startNode->pos, startPos);
    startNode->setParent(0);
    startNode->cost = 0;
    startNode->total = heuristicTo(startRef, startTile, startPoly, endPos);
    m_NodeHeuristics[m_NodePool->getNodeIdx(startNode) - 1] = startNode->total;
    startNode->id = startRef;
    startNode->setFlag(DT_NODE_OPEN);
    m_OpenList->push(startNode);
    m_Query.lastBestNode = startNode;
    m_Query.lastBestNodeCost = startNode->total;
    m_Query.status = DT_IN_PROGRESS;
    return m_Query.status;
}

dtStatus dtNavMeshQuery::updateSlicedFindPath(int maxIter, int* doneIters)
{
    if (!dtStatusInProgress(m_Query.status))
        return m_Query.status;
    if (!m_Mesh->isValidPolyRef(m_Query.startRef) || !m_Mesh->isValidPolyRef(m_Query.endRef))
    {
        m_Query.status = DT_FAILURE;
        return DT_FAILURE;
    }
    const dtQueryFilter* filter = m_Query.filter;
    int iter = 0;
    while (iter < maxIter && !m_OpenList->empty())
    {
        iter++;
        dtNode* bestNode = m_OpenList->pop();
        bestNode->clearFlag(DT_NODE_OPEN);
        bestNode->setFlag(DT_NODE_CLOSED);
        if (bestNode->id == m_Query.endRef)
        {
            m_Query.lastBestNode = bestNode;
            m_Query.status = DT_SUCCESS | (m_Query.status & DT_STATUS_DETAIL_MASK);
            if (doneIters != nullptr)
                *doneIters = iter;
            return m_Query.status;
        }
        const dtMeshTile* bestTile = nullptr;
        const dtPoly* bestPoly = nullptr;
        const dtMeshTile* parentTile = nullptr;
        const dtPoly* parentPoly = nullptr;
        const dtPolyRef bestRef = bestNode->id;
        const dtNode* parentNode = m_NodePool->getNodeAtIdx(bestNode->parent());
        const dtPolyRef parentRef = parentNode != nullptr ? parentNode->id : 0;
        if (dtStatusFailed(m_Mesh->getTileAndPolyByRef(bestRef, &bestTile, &bestPoly)) ||
            (parentRef != 0 && dtStatusFailed(m_Mesh->getTileAndPolyByRef(parentRef, &parentTile, &parentPoly))))
        {
            m_Query.status = DT_FAILURE;
            if (doneIters != nullptr)
                *doneIters = iter;
            return m_Query.status;
        }
        for (uint32_t i = bestPoly->firstLink; i != DT_NULL_LINK; i = bestTile->links[i].next)
        {
            const dtPolyRef neighbourRef = bestTile->links[i].ref;
            if (neighbourRef == 0 || neighbourRef == parentRef)
                continue;
            const dtMeshTile* neighbourTile = nullptr;
            const dtPoly* neighbourPoly = nullptr;
            m_Mesh->getTileAndPolyByRefUnsafe(neighbourRef, &neighbourTile, &neighbourPoly);
            if (!filter->passFilter(neighbourPoly))
                continue;
            dtNode* neighbourNode = m_NodePool->getNode(neighbourRef);
            if (neighbourNode == nullptr)
            {
                m_Query.status |= DT_OUT_OF_NODES;
                continue;
            }
            float& heuristic = m_NodeHeuristics[m_NodePool->getNodeIdx(neighbourNode) - 1];
            if (neighbourNode->parentAndFlags == 0)
            {
                float left[3], right[3];
                if (dtStatusFailed(portalOfLink(bestRef, bestTile, bestPoly, bestTile->links[i], neighbourTile,
                                                neighbourPoly, left, right)))
                {
                    m_Query.status = DT_FAILURE;
                    if (doneIters != nullptr)
                        *doneIters = iter;
                    return m_Query.status;
                }
                // Nodes sit on the portal point nearest their parent, kept off the portal's ends.
                if (dtVdistSqr(left, right) > 0.0001f)
                {
                    const float t = dtClamp(dtProjectPointOnSegment2D(bestNode->pos, left, right), 0.05f, 0.95f);
                    dtVlerp(neighbourNode->pos, left, right, t);
                }
                else
                {
                    dtVcopy(neighbourNode->pos, left);
                }
                heuristic = neighbourRef == m_Query.endRef
                                ? 0.0f
                                : heuristicTo(neighbourRef, neighbourTile, neighbourPoly, m_Query.endPos);
            }
            float cost = bestNode->cost + getCost(bestNode->pos, neighbourNode->pos, bestRef, bestTile, bestPoly, filter);
            if (neighbourRef == m_Query.endRef)
                cost += getCost(neighbourNode->pos, m_Query.endPos, neighbourRef, neighbourTile, neighbourPoly, filter);
            if (heuristic < m_Query.lastBestNodeCost)
            {
                m_Query.lastBestNodeCost = heuristic;
                m_Query.lastBestNode = neighbourNode;
            }
            const float total = cost + heuristic;
            if (neighbourNode->hasFlag(DT_NODE_OPEN | DT_NODE_CLOSED) && total >= neighbourNode->total)
                continue;
            const bool wasOpen = neighbourNode->hasFlag(DT_NODE_OPEN);
            neighbourNode->id = neighbourRef;
            neighbourNode->setParent(m_NodePool->getNodeIdx(bestNode));
            neighbourNode->cost = cost;
            neighbourNode->total = total;
            neighbourNode->clearFlag(DT_NODE_CLOSED);
            if (wasOpen)
            {
                m_OpenList->modify(neighbourNode);
            }
            else
            {
                neighbourNode->setFlag(DT_NODE_OPEN);
                m_OpenList->push(neighbourNode);
            }
        }
    }
    if (m_OpenList->empty())
        m_Query.status = DT_SUCCESS | (m_Query.status & DT_STATUS_DETAIL_MASK);
    if (doneIters != nullptr)
        *doneIters = iter;
    return m_Query.status;
}

dtStatus dtNavMeshQuery::writePathFrom(dtNode* last, dtPolyRef* path, int* pathCount, int maxPath, dtStatus status)
{
    // Reverse the parent chain, then walk it from the start.
    dtNode* previous = nullptr;
    dtNode* node = last;
    do
    {
        dtNode* next = m_NodePool->getNodeAtIdx(node->parent());
        node->setParent(m_NodePool->getNodeIdx(previous));
        previous = node;
        node = next;
    } while (node != nullptr);
    int n = 0;
    for (node = previous; node != nullptr; node = m_NodePool->getNodeAtIdx(node->parent()))
    {
        path[n++] = node->id;
        if (n >= maxPath)
        {
            status |= DT_BUFFER_TOO_SMALL;
            break;
        }
    }
    *pathCount = n;
    clearSlicedQuery();
    return DT_SUCCESS | (status & DT_STATUS_DETAIL_MASK);
}

dtStatus dtNavMeshQuery::finalizeSlicedFindPath(dtPolyRef* path, int* pathCount, int maxPath)
{
    *pathCount = 0;
    if (dtStatusFailed(m_Query.status) || maxPath <= 0)
    {
        clearSlicedQuery();
        return DT_FAILURE;
    }
    if (m_Query.startRef == m_Query.endRef)
    {
        path[0] = m_Query.startRef;
        *pathCount = 1;
        clearSlicedQuery();
        return DT_SUCCESS;
    }
    dtStatus status = m_Query.status;
    if (m_Query.lastBestNode->id != m_Query.endRef)
        status |= DT_PARTIAL_RESULT;
    return writePathFrom(m_Query.lastBestNode, path, pathCount, maxPath, status);
}

dtStatus dtNavMeshQuery::finalizeSlicedFindPathPartial(const dtPolyRef* existing, int existingSize, dtPolyRef* path,
                                                       int* pathCount, int maxPath)
{
    *pathCount = 0;
    if (existingSize <= 0 || maxPath <= 0)
        return DT_FAILURE;
    if (dtStatusFailed(m_Query.status))
    {
        clearSlicedQuery();
        return DT_FAILURE;
    }
    if (m_Query.startRef == m_Query.endRef)
    {
        path[0] = m_Query.startRef;
        *pathCount = 1;
        clearSlicedQuery();
        return DT_SUCCESS;
    }
    dtNode* node = nullptr;
    for (int i = existingSize - 1; i >= 0 && node == nullptr; --i)
        node = m_NodePool->findNode(existing[i]);
    if (node == nullptr)
    {
        clearSlicedQuery();
        return DT_FAILURE;
    }
    return writePathFrom(node, path, pathCount, maxPath, m_Query.status);
}

dtStatus dtNavMeshQuery::findStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path,
                                          int pathSize, float* straightPath, uint8_t* straightPathFlags,
                                          dtPolyRef* straightPathRefs, int* straightPathCount,
                                          int maxStraightPath) const
{
    *straightPathCount = 0;
    if (maxStraightPath <= 0 || path == nullptr || pathSize <= 0 || path[0] == 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    float closestStart[3];
    if (dtStatusFailed(closestPointOnPoly(path[0], startPos, closestStart)))
        return DT_FAILURE | DT_INVALID_PARAM;
    int n = 0;
    AppendVertex(closestStart, DT_STRAIGHTPATH_START, path[0], straightPath, straightPathFlags, straightPathRefs, n,
                 maxStraightPath);
    if (maxStraightPath < 2)
    {
        *straightPathCount = 1;
        return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
    }
    float closestEnd[3];
    if (dtStatusFailed(closestPointOnPoly(path[pathSize - 1], endPos, closestEnd)))
        return DT_FAILURE | DT_INVALID_PARAM;

    if (pathSize == 1)
    {
        if (dtVequal(&straightPath[0], closestEnd))
            n = 0;
    }
    else
    {
        float apex[3], portalLeft[3], portalRight[3];
        dtVcopy(apex, closestStart);
        dtVcopy(portalLeft, apex);
        dtVcopy(portalRight, apex);
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        uint8_t leftType = DT_POLYTYPE_GROUND, rightType = DT_POLYTYPE_GROUND;
        dtPolyRef leftRef = path[0], rightRef = path[0];

        for (int i = 0; i < pathSize; ++i)
        {
            float left[3], right[3];
            uint8_t toType = DT_POLYTYPE_GROUND;
            if (i + 1 < pathSize)
            {
                uint8_t fromType = 0;
                if (dtStatusFailed(getPortalPoints(path[i], path[i + 1], left, right, fromType, toType)))
                {
                    // The corridor breaks here: end on the boundary of the last good polygon.
                    float clamped[3];
                    if (dtStatusFailed(closestPointOnPolyBoundary(path[i], endPos, clamped)))
                        return DT_FAILURE | DT_INVALID_PARAM;
                    if (n >= maxStraightPath)
                    {
                        *straightPathCount = n;
                        return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
                    }
                    dtVcopy(&straightPath[n * 3], clamped);
                    if (straightPathFlags != nullptr)
                        straightPathFlags[n] = 0;
                    if (straightPathRefs != nullptr)
                        straightPathRefs[n] = path[i];
                    *straightPathCount = n + 1;
                    return DT_SUCCESS;
                }
                float t = 0;
                if (i == 0 && dtDistancePtSegSqr2D(apex, left, right, t) < dtSqr(0.001f))
                    continue;
            }
            else
            {
                dtVcopy(left, closestEnd);
                dtVcopy(right, closestEnd);
            }

            if (dtTriArea2D(apex, portalRight, right) <= 0.0f)
            {
                if (dtVequal(apex, portalRight) || dtTriArea2D(apex, portalLeft, right) > 0.0f)
                {
                    dtVcopy(portalRight, right);
                    rightRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                    rightType = toType;
                    rightIndex = i;
                }
                else
                {
                    dtVcopy(apex, portalLeft);
                    apexIndex = leftIndex;
                    const dtStatus status = AppendVertex(apex, CornerFlags(leftRef, leftType), leftRef, straightPath,
                                                         straightPathFlags, straightPathRefs, n, maxStraightPath);
                    if (status != DT_IN_PROGRESS)
                    {
                        *straightPathCount = n;
                        return status;
                    }
                    dtVcopy(portalLeft, apex);
                    dtVcopy(portalRight, apex);
                    leftIndex = rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }

            if (dtTriArea2D(apex, portalLeft, left) >= 0.0f)
            {
                if (dtVequal(apex, portalLeft) || dtTriArea2D(apex, portalRight, left) < 0.0f)
                {
                    dtVcopy(portalLeft, left);
                    leftRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                    leftType = toType;
                    leftIndex = i;
                }
                else
                {
                    dtVcopy(apex, portalRight);
                    apexIndex = rightIndex;
                    const dtStatus status = AppendVertex(apex, CornerFlags(rightRef, rightType), rightRef,
                                                         straightPath, straightPathFlags, straightPathRefs, n,
                                                         maxStraightPath);
                    if (status != DT_IN_PROGRESS)
                    {
                        *straightPathCount = n;
                        return status;
                    }
                    dtVcopy(portalLeft, apex);
                    dtVcopy(portalRight, apex);
                    leftIndex = rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
        if (n > 0 && dtVequal(&straightPath[(n - 1) * 3], closestEnd))
            n--;
    }

    if (n >= maxStraightPath)
    {
        *straightPathCount = n;
        return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
    }
    dtVcopy(&straightPath[n * 3], closestEnd);
    if (straightPathFlags != nullptr)
        straightPathFlags[n] = DT_STRAIGHTPATH_END;
    if (straightPathRefs != nullptr)
        straightPathRefs[n] = 0;
    n++;
    *straightPathCount = n;
    return n >= maxStraightPath ? DT_SUCCESS | DT_BUFFER_TOO_SMALL : DT_SUCCESS;
}
