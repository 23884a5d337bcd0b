#pragma once

// NavMeshSettings: the level manager that points at the level's NavMesh asset.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/Serialize/TransferBase.h"

class NavMeshSettings : public LevelGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(NavMeshSettings, LevelGameManager, 196, false)
    ZORVO_DECLARE_SERIALIZE(NavMeshSettings)
public:
    explicit NavMeshSettings(MemoryLabel label) : LevelGameManager(label) {}

    // The navigation manager lives as long as the class.
    static void InitializeClass();
    static void CleanupClass();

    // Hands the mesh, or its absence, to the navigation manager.
    void AfterLoad(int mode) override;

    // Null when the level has no mesh or it failed to load.
    NavMesh* GetNavMesh() const { return m_NavMesh; }
    void SetNavMesh(PPtr<NavMesh> mesh) { m_NavMesh = mesh; }

    // A link's run-time state in the mesh; 0 without a mesh, else the mesh's answer.
    dtStatus SetOffMeshLinkUserID(dtPolyRef ref, int instanceID);
    dtStatus SetOffMeshLinkActivated(dtPolyRef ref, bool activated);
    dtStatus SetOffMeshLinkOccupied(dtPolyRef ref, bool occupied);
    dtStatus SetOffMeshLinkCostOverride(dtPolyRef ref, float cost);

private:
    dtNavMesh* RuntimeMesh() const;

    PPtr<NavMesh> m_NavMesh;
};

// Manager-context slot 22; null in a level without navigation.
NavMeshSettings* GetNavMeshSettings();

template<class TransferFunction>
void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_NavMesh, "m_NavMesh");
}

ZORVO_DECLARE_CLASS_REGISTRATION(NavMeshSettings);
