#include "Runtime/NavMesh/NavMeshManager.h"

#include "External/NavMeshLib/Core/Include/NavAlloc.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/ZorvoContext.h"

namespace
{
NavMeshManager* s_Manager = nullptr;

constexpr int kInitialAgentCapacity = 4;
constexpr int kPathIterationsPerFrame = 100;
// The crowd's query box reaches ten walkable radii around a position.
constexpr float kAgentRadiusScale = 10.0f;

NavMeshAgent* AgentOf(const dtCrowdAgent& agent)
{
    return static_cast<NavMeshAgent*>(agent.params.userData);
}

// Every link starts switched on, free, with no owner and no cost override; link components re-apply theirs on load.
void ActivateOffMeshLinks(dtNavMesh& mesh)
{
    for (int t = 0; t < mesh.getMaxTiles(); ++t)
    {
        const dtMeshTile* tile = mesh.getTile(t);
        if (tile->header == nullptr)
            continue;
        for (int p = 0; p < tile->header->polyCount; ++p)
            if (tile->polys[p].getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                tile->polys[p].verts[DT_OFFMESH_STATE_SLOT] = DT_OFFMESH_ACTIVATED;
    }
}
} // namespace

void CreateNavMeshManager()
{
    s_Manager = new NavMeshManager();
}

void DestroyNavMeshManager()
{
    delete s_Manager;
    s_Manager = nullptr;
}

NavMeshManager* GetNavMeshManagerPtr()
{
    return s_Manager;
}

NavMeshManager::~NavMeshManager()
{
    if (m_DebugInfo != nullptr)
        dtFreeObstacleAvoidanceDebugData(m_DebugInfo->vod);
    dtDelete(m_DebugInfo);
    dtDelete(m_Crowd);
    dtDelete(m_HeightQuery);
}

void NavMeshManager::SetUpHeightQuery(const dtMeshHeader& header, const std::vector<HeightmapData>* heightmaps)
{
    dtNavMeshQuery* query = m_Crowd->getNavMeshQuery();
    if (query == nullptr)
        return;
    const bool needed = (heightmaps != nullptr && !heightmaps->empty()) || (header.flags & DT_TILE_HEIGHT_MESH) != 0;
    if (!needed)
    {
        query->setHeightQuery(nullptr);
        return;
    }
    if (m_HeightQuery == nullptr)
        m_HeightQuery = dtNew<HeightMeshQuery>();
    if (m_HeightQuery != nullptr)
        m_HeightQuery->SetUp(query, heightmaps, header.walkableClimb);
    query->setHeightQuery(m_HeightQuery);
}

dtNavMesh* NavMeshManager::GetInternalNavMesh() const
{
    return GetCrowdQuery() != nullptr ? m_Crowd->getNavMesh() : nullptr;
}

void NavMeshManager::UnplaceAgents()
{
    for (int i = 0; i < m_Crowd->getAgentCount(); ++i)
    {
        const dtCrowdAgent* agent = m_Crowd->getAgent(i);
        if (agent->active != 0)
            AgentOf(*agent)->UnregisterFromManager();
    }
}

void NavMeshManager::CleanupMeshDependencies(const dtNavMesh* mesh)
{
    if (m_Crowd == nullptr || GetInternalNavMesh() != mesh || mesh == nullptr)
        return;
    UnplaceAgents();
    m_Crowd->purge();
}

void NavMeshManager::Initialize(dtNavMesh* mesh, const std::vector<HeightmapData>* heightmaps)
{
    CleanupMeshDependencies(mesh);
    if (mesh == nullptr)
    {
        if (m_Crowd != nullptr)
            m_Crowd->purge();
        return;
    }
    if (mesh->getMaxTiles() == 0 || mesh->getTile(0)->header == nullptr)
        return;
    if (m_Crowd == nullptr)
        m_Crowd = dtNew<dtCrowd>();
    if (m_Crowd == nullptr)
        return;
    const float walkableRadius = mesh->getTile(0)->header->walkableRadius;
    m_Crowd->init(kInitialAgentCapacity, walkableRadius * kAgentRadiusScale, mesh, kPathIterationsPerFrame);
    SetUpHeightQuery(*mesh->getTile(0)->header, heightmaps);
    ActivateOffMeshLinks(*mesh);
    // Avoidance qualities 1 to 4 sample ever more finely; the others keep the crowd's defaults.
    struct Quality
    {
        uint8_t divisions, rings, depth;
    };
    constexpr Quality kQualities[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    dtObstacleAvoidanceParams params = *m_Crowd->getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i)
    {
        params.adaptiveDivs = kQualities[i].divisions;
        params.adaptiveRings = kQualities[i].rings;
        params.adaptiveDepth = kQualities[i].depth;
        m_Crowd->setObstacleAvoidanceParams(i + 1, params);
    }
}

void NavMeshManager::Update()
{
    if (m_Crowd == nullptr || GetCrowdQuery() == nullptr)
        return;
    const float dt = GetTimeManager().GetDeltaTime();
    if (dt == 0)
        return;
    ZorvoContext context;
    m_Crowd->update(dt, m_DebugInfo, &context);
    for (int i = 0; i < m_Crowd->getAgentCount(); ++i)
    {
        const dtCrowdAgent* agent = m_Crowd->getAgent(i);
        if (agent->active != 0)
            AgentOf(*agent)->UpdateState(dt);
    }
    if (m_DebugInfo != nullptr && m_DebugInfo->vod != nullptr)
        m_DebugInfo->vod->normalizeSamples();
}

void NavMeshManager::UpdateAgentsAreaCost(int area, float cost)
{
    if (m_Crowd == nullptr)
        return;
    for (int i = 0; i < m_Crowd->getAgentCount(); ++i)
    {
        if (m_Crowd->getAgent(i)->active == 0)
            continue;
        dtQueryFilter* filter = m_Crowd->getAgentFilter(i);
        if (filter->getAreaCost(area) == cost)
            continue;
        filter->setAreaCost(area, cost);
        m_Crowd->markPathStale(i);
    }
}
