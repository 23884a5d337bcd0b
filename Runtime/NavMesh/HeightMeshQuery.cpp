#include "Runtime/NavMesh/HeightMeshQuery.h"

#include <cmath>
#include <limits>

#include "External/NavMeshLib/Core/Include/NavMath.h"
#include "Runtime/NavMesh/NavMesh.h"

void HeightMeshQuery::SetUp(const dtNavMeshQuery* query, const std::vector<HeightmapData>* heightmaps,
                            float walkableClimb)
{
    m_Query = query;
    m_Heightmaps = heightmaps;
    m_VerticalOffset = walkableClimb * 1.05f;
}

dtStatus HeightMeshQuery::getHeight(dtPolyRef ref, const float* pos, float* height) const
{
    const float raised[3] = {pos[0], pos[1] + m_VerticalOffset, pos[2]};
    float detail = raised[1];
    float terrain = raised[1];
    const bool onDetail = getHeightOnDetailMesh(ref, raised, detail);
    const bool onTerrain = getHeightOnTerrains(raised, terrain);
    float result = pos[1];
    if (onDetail && onTerrain)
        result = std::fabs(detail - raised[1]) < std::fabs(terrain - raised[1]) ? detail : terrain;
    else if (onDetail)
        result = detail;
    else if (onTerrain)
        result = terrain;
    if (height != nullptr)
        *height = result;
    return onDetail || onTerrain ? DT_SUCCESS : DT_FAILURE;
}

bool HeightMeshQuery::getHeightOnDetailMesh(dtPolyRef ref, const float* pos, float& height) const
{
    const dtNavMesh* mesh = m_Query != nullptr ? m_Query->getAttachedNavMesh() : nullptr;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (mesh == nullptr || dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly)))
        return false;
    if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        // Along a link the height goes from one end to the other by the distances to them.
        const float* start = &tile->verts[poly->verts[0] * 3];
        const float* end = &tile->verts[poly->verts[1] * 3];
        const float d0 = dtVdist(pos, start);
        const float d1 = dtVdist(pos, end);
        height = start[1] + (end[1] - start[1]) * (d0 + d1 > 0 ? d0 / (d0 + d1) : 0.0f);
        return true;
    }
    const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
    bool found = false;
    float nearest = std::numeric_limits<float>::infinity();
    for (uint32_t t = 0; t < detail.triCount; ++t)
    {
        const float* v[3];
        dtDetailTriangleVerts(tile, poly, detail, t, v);
        float h = 0;
        if (!dtClosestHeightPointTriangle(pos, v[0], v[1], v[2], h))
            continue;
        if (std::fabs(h - pos[1]) < nearest)
        {
            nearest = std::fabs(h - pos[1]);
            height = h;
        }
        found = true;
    }
    return found;
}

bool HeightMeshQuery::getHeightOnTerrains(const float* pos, float& height) const
{
    if (m_Heightmaps == nullptr)
        return false;
    bool found = false;
    float best = -std::numeric_limits<float>::infinity();
    for (const HeightmapData& entry : *m_Heightmaps)
    {
        float h = 0;
        if (entry.GetHeight(pos, h) && h < pos[1] && h > best)
        {
            best = h;
            found = true;
        }
    }
    if (found)
        height = best;
    return found;
}
