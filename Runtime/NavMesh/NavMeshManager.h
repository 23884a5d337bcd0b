#pragma once

// NavMeshManager: ties the level's navigation mesh to the crowd that moves the
// agents. It rebuilds the crowd when the level's settings hand it a mesh,
// empties it when the mesh goes away, and steps it once per frame before the
// agents write their results back to their transforms.

#include <vector>

#include "External/NavMeshLib/Crowd/Include/NavCrowd.h"

class HeightMeshQuery;
struct HeightmapData;

class NavMeshManager
{
public:
    NavMeshManager() = default;
    ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // A null mesh empties the crowd; agents on the mesh the crowd runs on are unplaced first. With terrains,
    // or a tile of heights finer than its polygons, agents take their heights from the height query.
    void Initialize(dtNavMesh* mesh, const std::vector<HeightmapData>* heightmaps = nullptr);
    // Unplaces every agent when the crowd runs on this mesh, and empties the crowd.
    void CleanupMeshDependencies(const dtNavMesh* mesh);
    // Nothing in a frame whose delta time is 0.
    void Update();
    // Agents whose cost differs take it and plan again.
    void UpdateAgentsAreaCost(int area, float cost);

    dtCrowd* GetCrowd() const { return m_Crowd; }
    // Null without a crowd or before its first mesh.
    const dtNavMeshQuery* GetCrowdQuery() const { return m_Crowd != nullptr ? m_Crowd->getNavMeshQuery() : nullptr; }
    dtNavMesh* GetInternalNavMesh() const;
    // Null until a mesh needed one.
    const HeightMeshQuery* GetHeightQuery() const { return m_HeightQuery; }
    // The record of the agent the crowd update reports on; null unless one is installed.
    dtCrowdAgentDebugInfo* GetCrowdDebugInfo() const { return m_DebugInfo; }

private:
    void UnplaceAgents();
    void SetUpHeightQuery(const dtMeshHeader& header, const std::vector<HeightmapData>* heightmaps);

    dtCrowd* m_Crowd = nullptr;
    // Owned with its avoidance data; nothing in the engine installs one.
    dtCrowdAgentDebugInfo* m_DebugInfo = nullptr;
    HeightMeshQuery* m_HeightQuery = nullptr;
};

// The singleton lives from the navigation settings' class initialisation to their clean-up.
void CreateNavMeshManager();
void DestroyNavMeshManager();
// Null outside that time.
NavMeshManager* GetNavMeshManagerPtr();
