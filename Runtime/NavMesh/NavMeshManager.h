#pragma once

// NavMeshManager: ties the level's navigation mesh to the crowd that moves the
// agents. It rebuilds the crowd when the level's settings hand it a mesh,
// empties it when the mesh goes away, and steps it once per frame before the
// agents write their results back to their transforms.

#include "External/NavMeshLib/Crowd/Include/NavCrowd.h"

class NavMeshManager
{
public:
    NavMeshManager() = default;
    ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // A null mesh empties the crowd; agents on the mesh the crowd runs on are unplaced first.
    void Initialize(dtNavMesh* mesh);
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

private:
    void UnplaceAgents();

    dtCrowd* m_Crowd = nullptr;
};

// The singleton lives from the navigation settings' class initialisation to their clean-up.
void CreateNavMeshManager();
void DestroyNavMeshManager();
// Null outside that time.
NavMeshManager* GetNavMeshManagerPtr();
