#include <cfloat>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "External/NavMeshLib/Core/Include/NavMath.h"
#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"

namespace
{
constexpr int kMaxNeighbours = 8;
constexpr int kMaxQueue = 48;
constexpr int kMaxIntervals = 16;

struct SegmentInterval
{
    dtPolyRef ref;
    short tmin;
    short tmax;
};

void InsertInterval(SegmentInterval* ints, int& nints, int maxInts, short tmin, short tmax, dtPolyRef ref)
{
    if (nints + 1 > maxInts)
        return;
    int idx = 0;
    while (idx < nints && tmax > ints[idx].tmin)
        idx++;
    if (nints - idx > 0)
        std::memmove(ints + idx + 1, ints + idx, sizeof(SegmentInterval) * static_cast<size_t>(nints - idx));
    ints[idx] = {ref, tmin, tmax};
    nints++;
}

void NormalizeIfLong(float* v)
{
    if (dtVlenSqr(v) > 0)
        dtVnormalize(v);
}

// The normal of a wall edge from a to b, pointing into the walkable side.
void EdgeNormal(const float* a, const float* b, float* normal)
{
    dtVset(normal, b[2] - a[2], 0, -(b[0] - a[0]));
    NormalizeIfLong(normal);
}
} // namespace

void dtNavMeshQuery::getPolyNeighbourRefs(const dtMeshTile* tile, const dtPoly* poly, dtPolyRef* refs)
{
    for (int i = 0; i < DT_VERTS_PER_POLYGON; ++i)
        refs[i] = 0;
    for (uint32_t i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
        if (tile->links[i].edge < poly->vertCount)
            refs[tile->links[i].edge] = tile->links[i].ref;
}

int dtNavMeshQuery::getPolyVerts(const dtMeshTile* tile, const dtPoly* poly, float* verts)
{
    for (int i = 0; i < poly->vertCount; ++i)
        dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    return poly->vertCount;
}

int dtNavMeshQuery::passableLinksOnEdge(const dtMeshTile* tile, const dtPoly* poly, int edge,
                                        const dtQueryFilter* filter, const dtLink** links, int maxLinks) const
{
    int n = 0;
    for (uint32_t k = poly->firstLink; k != DT_NULL_LINK && n < maxLinks; k = tile->links[k].next)
    {
        const dtLink& link = tile->links[k];
        if (link.edge != edge || link.ref == 0)
            continue;
        const dtMeshTile* neighbourTile = nullptr;
        const dtPoly* neighbourPoly = nullptr;
        m_Mesh->getTileAndPolyByRefUnsafe(link.ref, &neighbourTile, &neighbourPoly);
        if (filter->passFilter(neighbourPoly))
            links[n++] = &link;
    }
    return n;
}

bool dtNavMeshQuery::getPolyEdge(dtPolyRef ref, int edge, float* start, float* end) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!decode(ref, &tile, &poly) || edge < 0 || edge >= poly->vertCount)
        return false;
    dtVcopy(start, &tile->verts[poly->verts[edge] * 3]);
    dtVcopy(end, &tile->verts[poly->verts[(edge + 1) % poly->vertCount] * 3]);
    return true;
}

dtStatus dtNavMeshQuery::getEdgeMidPoint(dtPolyRef from, dtPolyRef to, float* mid) const
{
    float left[3], right[3];
    uint8_t fromType = 0, toType = 0;
    if (dtStatusFailed(getPortalPoints(from, to, left, right, fromType, toType)))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtVlerp(mid, left, right, 0.5f);
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::raycast(dtPolyRef startRef, const float* startPos, const float* endPos,
                                 const dtQueryFilter* filter, float* t, float* hitNormal, float* hitPoint,
                                 dtPolyRef* path, int* pathCount, int maxPath) const
{
    *t = 0;
    if (pathCount != nullptr)
        *pathCount = 0;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (startRef == 0 || !decode(startRef, &tile, &poly))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtVset(hitNormal, 0, 0, 0);
    dtStatus status = DT_SUCCESS;
    int n = 0;
    dtPolyRef curRef = startRef;
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int step = 0; curRef != 0 && step < maxWalkSteps(); ++step)
    {
        m_Mesh->getTileAndPolyByRefUnsafe(curRef, &tile, &poly);
        const int nv = getPolyVerts(tile, poly, verts);
        float tmin = 0, tmax = 0;
        int segMin = -1, segMax = -1;
        if (!dtIntersectSegmentPoly2D(startPos, endPos, verts, nv, tmin, tmax, segMin, segMax) && segMax != -1)
            break;
        *t = dtMax(*t, tmax);
        if (n < maxPath && path != nullptr)
            path[n++] = curRef;
        else
            status |= DT_BUFFER_TOO_SMALL;
        // No exit edge: the end lies in this polygon.
        if (segMax == -1)
        {
            *t = FLT_MAX;
            if (pathCount != nullptr)
                *pathCount = n;
            return status;
        }

        dtPolyRef nextRef = 0;
        for (uint32_t i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
        {
            const dtLink& link = tile->links[i];
            if (link.edge != segMax)
                continue;
            const dtMeshTile* nextTile = nullptr;
            const dtPoly* nextPoly = nullptr;
            m_Mesh->getTileAndPolyByRefUnsafe(link.ref, &nextTile, &nextPoly);
            if (nextPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !filter->passFilter(nextPoly))
                continue;
            if (link.side == 0xff || (link.bmin == 0 && link.bmax == 255))
            {
                nextRef = link.ref;
                break;
            }
            // A partial border link is taken when the crossing lies within its part of the edge.
            const float* left = &verts[segMax * 3];
            const float* right = &verts[((segMax + 1) % nv) * 3];
            const int axis = (link.side == 0 || link.side == 4) ? 2 : 0;
            const float s = 1.0f / 255.0f;
            float lmin = left[axis] + (right[axis] - left[axis]) * (link.bmin * s);
            float lmax = left[axis] + (right[axis] - left[axis]) * (link.bmax * s);
            if (lmin > lmax)
            {
                const float swap = lmin;
                lmin = lmax;
                lmax = swap;
            }
            const float x = startPos[axis] + (endPos[axis] - startPos[axis]) * tmax;
            if (x >= lmin && x <= lmax)
            {
                nextRef = link.ref;
                break;
            }
        }
        if (nextRef == 0)
        {
            // A wall: its normal, and where the segment meets it, with the wall's height there.
            const float* a = &verts[segMax * 3];
            const float* b = &verts[((segMax + 1) % nv) * 3];
            EdgeNormal(a, b, hitNormal);
            if (hitPoint != nullptr)
            {
                dtVlerp(hitPoint, startPos, endPos, *t);
                const float edge[3] = {b[0] - a[0], 0, b[2] - a[2]};
                const float toHit[3] = {hitPoint[0] - a[0], 0, hitPoint[2] - a[2]};
                const float lengthSqr = dtVdot2D(edge, edge);
                const float u = lengthSqr > 0 ? dtVdot2D(toHit, edge) / lengthSqr : 0.0f;
                hitPoint[1] = a[1] + (b[1] - a[1]) * u;
            }
            break;
        }
        curRef = nextRef;
    }
    if (pathCount != nullptr)
        *pathCount = n;
    return status;
}

dtStatus dtNavMeshQuery::raycastCost(dtPolyRef startRef, const float* startPos, const float* endPos,
                                     const dtQueryFilter* filter, float* t, float* hitNormal, uint32_t* mask,
                                     float* cost) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (startRef == 0 || !decode(startRef, &tile, &poly))
        return DT_FAILURE | DT_INVALID_PARAM;
    *t = 0;
    *cost = 0;
    *mask = 0;
    dtVset(hitNormal, 0, 0, 0);
    const float d[3] = {endPos[0] - startPos[0], 0, endPos[2] - startPos[2]};
    const float length = dtSqrt(dtVdot2D(d, d));
    const float dd = dtVdot2D(d, d);
    dtPolyRef curRef = startRef;
    for (int step = 0; step < maxWalkSteps(); ++step)
    {
        m_Mesh->getTileAndPolyByRefUnsafe(curRef, &tile, &poly);
        if (!filter->passFilter(poly))
        {
            *mask = poly->flags;
            break;
        }
        float verts[DT_VERTS_PER_POLYGON * 3];
        const int nv = getPolyVerts(tile, poly, verts);
        for (int i = 0; i < nv; ++i)
            dtVsub(&verts[i * 3], &verts[i * 3], startPos);
        dtPolyRef neighbours[DT_VERTS_PER_POLYGON];
        getPolyNeighbourRefs(tile, poly, neighbours);
        float m = 1;
        dtPolyRef next = 0;
        float travelled = length * (1 - *t);
        for (int i = 0, j = nv - 1; i < nv; j = i++)
        {
            const float* p = &verts[j * 3];
            const float* c = &verts[i * 3];
            const float sp = d[0] * p[2] - d[2] * p[0];
            const float sc = d[0] * c[2] - d[2] * c[0];
            if (!((sp > 0.0001f && sc <= 0) || (sp >= 0 && sc < -0.0001f)))
                continue;
            const float w = (sp * dtVdot2D(d, c) - sc * dtVdot2D(d, p)) / (sp - sc) / dd;
            if (w < m || (w == m && next == 0))
            {
                m = w;
                next = neighbours[j];
                dtVset(hitNormal, c[2] - p[2], 0, p[0] - c[0]);
                travelled = length * (w - *t);
            }
        }
        *cost += travelled * filter->getAreaCost(poly->getArea());
        if (m > 0.9999f)
        {
            *t = 1;
            dtVset(hitNormal, 0, 0, 0);
            return DT_SUCCESS;
        }
        *t = dtMax(m, 0.0f);
        if (next == 0)
            break;
        curRef = next;
    }
    NormalizeIfLong(hitNormal);
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::raycastWide(dtPolyRef startRef, const float* startPos, const float* endPos,
                                     const dtQueryFilter* filter, float radius, float* t, float* hitNormal,
                                     float* hitPoint, dtPolyRef* path, int* pathCount, int maxPath) const
{
    if (radius <= 0)
        return raycast(startRef, startPos, endPos, filter, t, hitNormal, hitPoint, path, pathCount, maxPath);
    if (m_Mesh == nullptr || m_Mesh->getMaxTiles() == 0 || m_Mesh->getTile(0)->header == nullptr)
        return DT_FAILURE;
    // Rays every walkable radius across the width; a zero spacing would give no bound on their number.
    const float spacing = m_Mesh->getTile(0)->header->walkableRadius;
    if (!(spacing > 0))
        return raycast(startRef, startPos, endPos, filter, t, hitNormal, hitPoint, path, pathCount, maxPath);
    float u[3];
    dtVsub(u, endPos, startPos);
    const float length = dtVlen(u);
    if (length > 0)
        dtVscale(u, u, 1.0f / length);
    float side[3] = {u[2], 0, -u[0]};
    NormalizeIfLong(side);
    int rays = static_cast<int>(std::floor(radius / spacing));
    if (radius - static_cast<float>(rays) * spacing > 0.001f)
        rays++;
    rays = dtMin(rays, 64);

    float best = FLT_MAX;
    float bestNormal[3] = {0, 0, 0};
    float bestHeight = startPos[1];
    for (float sign : {1.0f, -1.0f})
    {
        for (int i = 1; i <= rays; ++i)
        {
            const float offset = dtMin(spacing * static_cast<float>(i), radius);
            float s[3], e[3];
            dtVmad(s, startPos, side, sign * offset);
            dtVmad(e, endPos, side, sign * offset);
            dtVmad(e, e, u, radius);
            float ti = 0, normal[3], hit[3] = {0, 0, 0};
            const dtStatus status = raycast(startRef, s, e, filter, &ti, normal, hit, nullptr, nullptr, 0);
            if (dtStatusFailed(status))
                return status;
            if (ti < 1 && length > 0)
            {
                ti = (length * ti - radius) / length;
                if (ti < best)
                {
                    best = ti;
                    dtVcopy(bestNormal, normal);
                    bestHeight = hit[1];
                }
            }
        }
    }
    float centralEnd[3];
    if (best < 1)
        dtVlerp(centralEnd, startPos, endPos, dtMax(best, 0.0f));
    else
        dtVcopy(centralEnd, endPos);
    float centralT = 0, centralNormal[3];
    const dtStatus status =
        raycast(startRef, startPos, centralEnd, filter, &centralT, centralNormal, nullptr, path, pathCount, maxPath);
    if (best < 1)
    {
        if (hitPoint != nullptr)
            dtVset(hitPoint, centralEnd[0], bestHeight, centralEnd[2]);
        dtVcopy(hitNormal, bestNormal);
    }
    else
    {
        dtVcopy(hitNormal, centralNormal);
    }
    *t = best;
    return status;
}

template <typename EdgeValue>
dtNode* dtNavMeshQuery::searchToWall(dtPolyRef startRef, const dtQueryFilter* filter, EdgeValue edgeValue,
                                     uint32_t& lastFlags)
{
    m_NodePool->clear();
    m_OpenList->clear();
    dtNodeSearchSet search(*m_NodePool, *m_OpenList);
    search.pushOrImprove(startRef, 0, nullptr, -1);
    while (!search.empty())
    {
        dtNode* node = search.popAndClose();
        // All walls share the node of reference 0, which holds the earliest contact found so far.
        if (node->id == 0)
        {
            lastFlags = 0;
            return node;
        }
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (!decode(node->id, &tile, &poly))
            continue;
        lastFlags = poly->flags;
        if (!filter->passFilter(poly))
            return node;
        dtPolyRef neighbours[DT_VERTS_PER_POLYGON];
        getPolyNeighbourRefs(tile, poly, neighbours);
        for (int j = 0; j < poly->vertCount; ++j)
        {
            if (search.isClosed(neighbours[j]))
                continue;
            float value = 0;
            if (edgeValue(&tile->verts[poly->verts[j] * 3], &tile->verts[poly->verts[(j + 1) % poly->vertCount] * 3],
                          value))
                search.pushOrImprove(neighbours[j], value, node, j);
        }
    }
    return nullptr;
}

bool dtNavMeshQuery::edgeIntoNode(const dtNode* node, float* a, float* b) const
{
    const dtNode* parent = m_NodePool->getNodeAtIdx(node->parent());
    return parent != nullptr && getPolyEdge(parent->id, static_cast<int>(node->pos[0]), a, b);
}

dtStatus dtNavMeshQuery::sweepCircle(dtPolyRef startRef, const float* startPos, const float* endPos, float radius,
                                     const dtQueryFilter* filter, uint32_t* mask, float* hitNormal, float* t)
{
    *t = 1;
    if (startRef == 0 || m_NodePool == nullptr)
        return DT_FAILURE;
    uint32_t lastFlags = 0;
    const dtNode* ending = searchToWall(
        startRef, filter,
        [startPos, endPos, radius](const float* a, const float* b, float& value) {
            // Only edges the circle starts in front of, touched before the end.
            if ((startPos[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (startPos[2] - a[2]) < 0)
                return false;
            return dtSweepCircleSegment2D(a, b, startPos, endPos, radius, value) && value >= 0 && value < 1;
        },
        lastFlags);
    if (ending == nullptr)
        return DT_SUCCESS;
    float a[3], b[3];
    if (edgeIntoNode(ending, a, b))
        EdgeNormal(a, b, hitNormal);
    *t = ending->total;
    *mask = lastFlags;
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::findClosestEdge(dtPolyRef startRef, const float* pos, const dtQueryFilter* filter,
                                         uint32_t* mask, float* hitNormal, float* hitPoint)
{
    if (m_Mesh == nullptr || m_NodePool == nullptr || !m_Mesh->isValidPolyRef(startRef))
        return DT_FAILURE;
    uint32_t lastFlags = 0;
    const dtNode* ending = searchToWall(
        startRef, filter,
        [pos](const float* a, const float* b, float& value) {
            float closest[3];
            dtVlerp(closest, a, b, dtProjectPointOnSegment2D(pos, a, b));
            value = dtVdist(pos, closest);
            return true;
        },
        lastFlags);
    if (ending == nullptr)
        return DT_SUCCESS;
    *mask = lastFlags;
    float a[3], b[3];
    if (!edgeIntoNode(ending, a, b))
        return DT_SUCCESS;
    dtVlerp(hitPoint, a, b, dtProjectPointOnSegment2D(pos, a, b));
    EdgeNormal(a, b, hitNormal);
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::findDistanceToWall(dtPolyRef startRef, const float* centerPos, float maxRadius,
                                            const dtQueryFilter* filter, float* hitDist, float* hitPos,
                                            float* hitNormal)
{
    if (m_Mesh == nullptr || m_NodePool == nullptr || !m_Mesh->isValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    m_NodePool->clear();
    m_OpenList->clear();
    dtNode* startNode = m_NodePool->getNode(startRef);
    dtVcopy(startNode->pos, centerPos);
    startNode->setParent(0);
    startNode->cost = 0;
    startNode->total = 0;
    startNode->setFlag(DT_NODE_OPEN);
    m_OpenList->push(startNode);
    float radiusSqr = dtSqr(maxRadius);
    dtStatus status = DT_SUCCESS;
    while (!m_OpenList->empty())
    {
        dtNode* best = m_OpenList->pop();
        best->clearFlag(DT_NODE_OPEN);
        best->setFlag(DT_NODE_CLOSED);
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        m_Mesh->getTileAndPolyByRefUnsafe(best->id, &tile, &poly);
        const dtNode* parentNode = m_NodePool->getNodeAtIdx(best->parent());
        const dtPolyRef parentRef = parentNode != nullptr ? parentNode->id : 0;

        for (int i = 0, j = poly->vertCount - 1; i < poly->vertCount; j = i++)
        {
            bool wall = true;
            if ((poly->neis[j] & DT_EXT_LINK) != 0)
            {
                for (uint32_t k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
                {
                    const dtLink& link = tile->links[k];
                    if (link.edge != j)
                        continue;
                    if (link.ref != 0)
                    {
                        const dtMeshTile* neiTile = nullptr;
                        const dtPoly* neiPoly = nullptr;
                        m_Mesh->getTileAndPolyByRefUnsafe(link.ref, &neiTile, &neiPoly);
                        wall = !filter->passFilter(neiPoly);
                    }
                    break;
                }
            }
            else if (poly->neis[j] != 0)
            {
                wall = !filter->passFilter(&tile->polys[poly->neis[j] - 1]);
            }
            if (!wall)
                continue;
            const float* vj = &tile->verts[poly->verts[j] * 3];
            const float* vi = &tile->verts[poly->verts[i] * 3];
            float tseg = 0;
            const float distSqr = dtDistancePtSegSqr2D(centerPos, vj, vi, tseg);
            if (distSqr > radiusSqr)
                continue;
            radiusSqr = distSqr;
            dtVlerp(hitPos, vj, vi, tseg);
        }

        for (uint32_t k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
        {
            const dtLink& link = tile->links[k];
            if (link.ref == 0 || link.ref == parentRef)
                continue;
            const dtMeshTile* neiTile = nullptr;
            const dtPoly* neiPoly = nullptr;
            m_Mesh->getTileAndPolyByRefUnsafe(link.ref, &neiTile, &neiPoly);
            if (neiPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION || link.edge >= poly->vertCount)
                continue;
            const float* va = &tile->verts[poly->verts[link.edge] * 3];
            const float* vb = &tile->verts[poly->verts[(link.edge + 1) % poly->vertCount] * 3];
            float tseg = 0;
            if (dtDistancePtSegSqr2D(centerPos, va, vb, tseg) > radiusSqr || !filter->passFilter(neiPoly))
                continue;
            dtNode* neighbourNode = m_NodePool->getNode(link.ref);
            if (neighbourNode == nullptr)
            {
                status |= DT_OUT_OF_NODES;
                continue;
            }
            if (neighbourNode->hasFlag(DT_NODE_CLOSED))
                continue;
            if (neighbourNode->parentAndFlags == 0)
                getEdgeMidPoint(best->id, link.ref, neighbourNode->pos);
            const float total = best->total + dtVdist(best->pos, neighbourNode->pos);
            if (neighbourNode->hasFlag(DT_NODE_OPEN) && total >= neighbourNode->total)
                continue;
            neighbourNode->id = link.ref;
            neighbourNode->clearFlag(DT_NODE_CLOSED);
            neighbourNode->setParent(m_NodePool->getNodeIdx(best));
            neighbourNode->total = total;
            if (neighbourNode->hasFlag(DT_NODE_OPEN))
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
    dtVsub(hitNormal, centerPos, hitPos);
    hitNormal[1] = 0;
    if (dtVlenSqr(hitNormal) > 0.0001f)
        dtVnormalize(hitNormal);
    *hitDist = dtSqrt(radiusSqr);
    return status;
}

dtStatus dtNavMeshQuery::pushAwayFromWalls(const float* pos, dtPolyRef& ref, const dtQueryFilter* filter,
                                           const float* queryPos, float* result)
{
    const float radius = filter->getAgentRadius();
    dtVcopy(result, pos);
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        float distance = 0, hit[3], normal[3];
        dtVcopy(hit, result);
        const dtStatus status = findDistanceToWall(ref, result, 2 * radius, filter, &distance, hit, normal);
        if (dtStatusFailed(status))
            return status;
        if (radius <= distance)
            break;
        if (dtVlenSqr(normal) < 0.001f)
        {
            dtVset(normal, hit[0] - queryPos[0], 0, hit[2] - queryPos[2]);
            NormalizeIfLong(normal);
        }
        float target[3];
        dtVmad(target, result, normal, 1.1f * radius);
        float t = 0, hitNormal[3];
        dtPolyRef visited[32];
        int visitedCount = 0;
        const dtStatus cast = raycast(ref, result, target, filter, &t, hitNormal, nullptr, visited, &visitedCount, 32);
        if (dtStatusFailed(cast) || dtStatusDetail(cast, DT_BUFFER_TOO_SMALL) || t < 1 || visitedCount == 0)
            return DT_FAILURE;
        dtVcopy(result, target);
        ref = visited[visitedCount - 1];
    }
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::findNearestPolyClearOfWalls(const float* center, const float* extents,
                                                     const dtQueryFilter* filter, dtPolyRef* nearestRef,
                                                     float* nearestPt)
{
    float nearest[3];
    const dtStatus status = findNearestPoly(center, extents, filter, nearestRef, nearest);
    if (*nearestRef == 0)
    {
        dtVcopy(nearestPt, center);
        return status;
    }
    if (filter->getAgentRadius() > 0)
        return pushAwayFromWalls(nearest, *nearestRef, filter, center, nearestPt);
    dtVcopy(nearestPt, nearest);
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::moveAlongSurface(dtPolyRef startRef, const float* startPos, const float* endPos,
                                          const dtQueryFilter* filter, float* resultPos, dtPolyRef* visited,
                                          int* visitedCount, int maxVisitedSize) const
{
    *visitedCount = 0;
    if (m_Mesh == nullptr || m_TinyNodePool == nullptr || !m_Mesh->isValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    m_TinyNodePool->clear();
    dtNode* startNode = m_TinyNodePool->getNode(startRef);
    startNode->setParent(0);
    startNode->cost = 0;
    startNode->total = 0;
    startNode->setFlag(DT_NODE_CLOSED);
    dtNode* queue[kMaxQueue];
    int head = 0, tail = 0;
    queue[tail++] = startNode;

    float bestPos[3];
    dtVcopy(bestPos, startPos);
    float bestDist = FLT_MAX;
    dtNode* bestNode = nullptr;
    float searchPos[3];
    dtVlerp(searchPos, startPos, endPos, 0.5f);
    const float searchRadSqr = dtSqr(dtVdist(startPos, endPos) / 2.0f + 0.001f);
    float verts[DT_VERTS_PER_POLYGON * 3];

    while (head != tail)
    {
        dtNode* current = queue[head++];
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        m_Mesh->getTileAndPolyByRefUnsafe(current->id, &tile, &poly);
        const int nv = getPolyVerts(tile, poly, verts);
        if (dtPointInConvexPoly(endPos, verts, nv))
        {
            bestNode = current;
            dtVcopy(bestPos, endPos);
            break;
        }
        for (int i = 0, j = nv - 1; i < nv; j = i++)
        {
            dtPolyRef neis[kMaxNeighbours];
            int nneis = 0;
            if ((poly->neis[j] & DT_EXT_LINK) != 0)
            {
                const dtLink* links[kMaxNeighbours];
                nneis = passableLinksOnEdge(tile, poly, j, filter, links, kMaxNeighbours);
                for (int k = 0; k < nneis; ++k)
                    neis[k] = links[k]->ref;
            }
            else if (poly->neis[j] != 0)
            {
                const uint32_t index = static_cast<uint32_t>(poly->neis[j] - 1);
                if (filter->passFilter(&tile->polys[index]))
                    neis[nneis++] = m_Mesh->getPolyRefBase(tile) | index;
            }
            // Walls and portals alike: the nearest edge point to the end so far.
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            float tseg = 0;
            const float distSqr = dtDistancePtSegSqr2D(endPos, vj, vi, tseg);
            if (distSqr < bestDist)
            {
                dtVlerp(bestPos, vj, vi, tseg);
                bestDist = distSqr;
                bestNode = current;
            }
            for (int k = 0; k < nneis; ++k)
            {
                dtNode* neighbourNode = m_TinyNodePool->getNode(neis[k]);
                if (neighbourNode == nullptr || neighbourNode->hasFlag(DT_NODE_CLOSED))
                    continue;
                if (dtDistancePtSegSqr2D(searchPos, vj, vi, tseg) > searchRadSqr)
                    continue;
                if (tail < kMaxQueue)
                {
                    neighbourNode->setParent(m_TinyNodePool->getNodeIdx(current));
                    neighbourNode->setFlag(DT_NODE_CLOSED);
                    queue[tail++] = neighbourNode;
                }
            }
        }
    }

    dtStatus status = DT_SUCCESS;
    int n = 0;
    if (bestNode != nullptr)
    {
        dtNode* previous = nullptr;
        dtNode* node = bestNode;
        do
        {
            dtNode* next = m_TinyNodePool->getNodeAtIdx(node->parent());
            node->setParent(m_TinyNodePool->getNodeIdx(previous));
            previous = node;
            node = next;
        } while (node != nullptr);
        for (node = previous; node != nullptr; node = m_TinyNodePool->getNodeAtIdx(node->parent()))
        {
            visited[n++] = node->id;
            if (n >= maxVisitedSize)
            {
                status |= DT_BUFFER_TOO_SMALL;
                break;
            }
        }
    }
    dtVcopy(resultPos, bestPos);
    *visitedCount = n;
    return status;
}

dtStatus dtNavMeshQuery::findLocalNeighbourhood(dtPolyRef startRef, const float* centerPos, float radius,
                                                const dtQueryFilter* filter, dtPolyRef* resultRef,
                                                dtPolyRef* resultParent, int* resultCount, int maxResult) const
{
    *resultCount = 0;
    if (m_Mesh == nullptr || m_TinyNodePool == nullptr || !m_Mesh->isValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    m_TinyNodePool->clear();
    dtNode* startNode = m_TinyNodePool->getNode(startRef);
    startNode->setParent(0);
    startNode->setFlag(DT_NODE_CLOSED);
    dtNode* queue[kMaxQueue];
    int head = 0, tail = 0;
    queue[tail++] = startNode;
    const float radiusSqr = dtSqr(radius);
    dtStatus status = DT_SUCCESS;
    int n = 0;
    if (n < maxResult)
    {
        resultRef[n] = startRef;
        if (resultParent != nullptr)
            resultParent[n] = 0;
        n++;
    }
    else
    {
        status |= DT_BUFFER_TOO_SMALL;
    }
    float pa[DT_VERTS_PER_POLYGON * 3], pb[DT_VERTS_PER_POLYGON * 3];

    while (head != tail)
    {
        const dtNode* current = queue[head++];
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        m_Mesh->getTileAndPolyByRefUnsafe(current->id, &tile, &poly);
        for (uint32_t i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
        {
            const dtLink& link = tile->links[i];
            if (link.ref == 0)
                continue;
            dtNode* neighbourNode = m_TinyNodePool->getNode(link.ref);
            if (neighbourNode == nullptr || neighbourNode->hasFlag(DT_NODE_CLOSED))
                continue;
            const dtMeshTile* neiTile = nullptr;
            const dtPoly* neiPoly = nullptr;
            m_Mesh->getTileAndPolyByRefUnsafe(link.ref, &neiTile, &neiPoly);
            if (neiPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !filter->passFilter(neiPoly))
                continue;
            float left[3], right[3];
            uint8_t fromType = 0, toType = 0;
            if (dtStatusFailed(getPortalPoints(current->id, link.ref, left, right, fromType, toType)))
                continue;
            float tseg = 0;
            if (dtDistancePtSegSqr2D(centerPos, left, right, tseg) > radiusSqr)
                continue;
            neighbourNode->setFlag(DT_NODE_CLOSED);
            neighbourNode->setParent(m_TinyNodePool->getNodeIdx(current));

            // Overlapping polygons of other layers that are not linked to this one are left out.
            const int npa = getPolyVerts(neiTile, neiPoly, pa);
            bool overlap = false;
            for (int j = 0; j < n && !overlap; ++j)
            {
                bool connected = false;
                for (uint32_t k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
                    if (tile->links[k].ref == resultRef[j])
                    {
                        connected = true;
                        break;
                    }
                if (connected)
                    continue;
                const dtMeshTile* pastTile = nullptr;
                const dtPoly* pastPoly = nullptr;
                m_Mesh->getTileAndPolyByRefUnsafe(resultRef[j], &pastTile, &pastPoly);
                const int npb = getPolyVerts(pastTile, pastPoly, pb);
                overlap = dtOverlapPolyPoly2D(pa, npa, pb, npb);
            }
            if (overlap)
                continue;
            if (n < maxResult)
            {
                resultRef[n] = link.ref;
                if (resultParent != nullptr)
                    resultParent[n] = current->id;
                n++;
            }
            else
            {
                status |= DT_BUFFER_TOO_SMALL;
            }
            if (tail < kMaxQueue)
                queue[tail++] = neighbourNode;
        }
    }
    *resultCount = n;
    return status;
}

dtStatus dtNavMeshQuery::getPolyWallSegments(dtPolyRef ref, const dtQueryFilter* filter, float* segmentVerts,
                                             dtPolyRef* segmentRefs, int* segmentCount, int maxSegments) const
{
    *segmentCount = 0;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!decode(ref, &tile, &poly))
        return DT_FAILURE | DT_INVALID_PARAM;
    int n = 0;
    const bool storePortals = segmentRefs != nullptr;
    dtStatus status = DT_SUCCESS;
    const auto store = [&](const float* a, const float* b, dtPolyRef segmentRef) {
        if (n >= maxSegments)
        {
            status |= DT_BUFFER_TOO_SMALL;
            return;
        }
        dtVcopy(&segmentVerts[n * 6], a);
        dtVcopy(&segmentVerts[n * 6 + 3], b);
        if (storePortals)
            segmentRefs[n] = segmentRef;
        n++;
    };
    for (int i = 0, j = poly->vertCount - 1; i < poly->vertCount; j = i++)
    {
        const float* vj = &tile->verts[poly->verts[j] * 3];
        const float* vi = &tile->verts[poly->verts[i] * 3];
        if ((poly->neis[j] & DT_EXT_LINK) != 0)
        {
            SegmentInterval ints[kMaxIntervals];
            int nints = 0;
            const dtLink* links[kMaxIntervals];
            // Room is kept for the two sentinels.
            const int linkCount = passableLinksOnEdge(tile, poly, j, filter, links, kMaxIntervals - 2);
            for (int k = 0; k < linkCount; ++k)
                InsertInterval(ints, nints, kMaxIntervals, links[k]->bmin, links[k]->bmax, links[k]->ref);
            // Sentinels at both ends turn the gaps between links into walls.
            InsertInterval(ints, nints, kMaxIntervals, -1, 0, 0);
            InsertInterval(ints, nints, kMaxIntervals, 255, 256, 0);
            for (int k = 1; k < nints; ++k)
            {
                if (storePortals && ints[k].ref != 0)
                {
                    float a[3], b[3];
                    dtVlerp(a, vj, vi, ints[k].tmin / 255.0f);
                    dtVlerp(b, vj, vi, ints[k].tmax / 255.0f);
                    store(a, b, ints[k].ref);
                }
                const short gapStart = ints[k - 1].tmax, gapEnd = ints[k].tmin;
                if (gapStart != gapEnd)
                {
                    float a[3], b[3];
                    dtVlerp(a, vj, vi, gapStart / 255.0f);
                    dtVlerp(b, vj, vi, gapEnd / 255.0f);
                    store(a, b, 0);
                }
            }
            continue;
        }
        if (poly->neis[j] != 0)
        {
            const uint32_t index = static_cast<uint32_t>(poly->neis[j] - 1);
            if (storePortals)
            {
                store(vj, vi, m_Mesh->getPolyRefBase(tile) | index);
                continue;
            }
            if (filter->passFilter(&tile->polys[index]))
                continue;
        }
        store(vj, vi, 0);
    }
    *segmentCount = n;
    return status;
}
