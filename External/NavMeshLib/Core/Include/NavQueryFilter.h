#pragma once

#include <cstdint>

#include "External/NavMeshLib/Core/Include/NavMath.h"
#include "External/NavMeshLib/Core/Include/NavMeshFormat.h"

// Which polygons a query may enter and what crossing each area costs.
class dtQueryFilter
{
public:
    dtQueryFilter() : m_IncludeFlags(0xFFFFFFFFu), m_ExcludeFlags(0), m_AgentRadius(0)
    {
        for (float& cost : m_AreaCost)
            cost = 1.0f;
    }
    explicit dtQueryFilter(uint32_t includeFlags) : dtQueryFilter() { m_IncludeFlags = includeFlags; }

    // An off-mesh connection also needs its activated bit.
    bool passFilter(const dtPoly* poly) const
    {
        if ((poly->flags & m_IncludeFlags) == 0 || (poly->flags & m_ExcludeFlags) != 0)
            return false;
        if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
            return (poly->verts[DT_OFFMESH_STATE_SLOT] & DT_OFFMESH_ACTIVATED) != 0;
        return true;
    }
    float getCost(const float* pa, const float* pb, const dtPoly* poly) const
    {
        return dtVdist(pa, pb) * m_AreaCost[poly->getArea()];
    }

    float getAreaCost(int area) const { return m_AreaCost[area]; }
    void setAreaCost(int area, float cost) { m_AreaCost[area] = cost; }
    uint32_t getIncludeFlags() const { return m_IncludeFlags; }
    void setIncludeFlags(uint32_t flags) { m_IncludeFlags = flags; }
    uint32_t getExcludeFlags() const { return m_ExcludeFlags; }
    void setExcludeFlags(uint32_t flags) { m_ExcludeFlags = flags; }
    float getAgentRadius() const { return m_AgentRadius; }
    void setAgentRadius(float radius) { m_AgentRadius = radius; }

private:
    float m_AreaCost[DT_MAX_AREAS];
    uint32_t m_IncludeFlags;
    uint32_t m_ExcludeFlags;
    float m_AgentRadius;
};
