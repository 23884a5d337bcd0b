#include "Runtime/NavMesh/NavMeshSettings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(NavMeshSettings, "Runtime/NavMesh/NavMeshSettings")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(NavMeshSettings)

NavMeshSettings* GetNavMeshSettings()
{
    return static_cast<NavMeshSettings*>(GetManagerFromContext(ManagerContext::kNavMeshSettings));
}

void NavMeshSettings::InitializeClass()
{
    CreateNavMeshManager();
}

void NavMeshSettings::CleanupClass()
{
    DestroyNavMeshManager();
}

void NavMeshSettings::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // A plain after-load while playing (a field changed from code or an animation) keeps the running crowd.
    if (mode == Zorvo::kDefaultAfterLoad && IsWorldPlaying())
        return;
    NavMesh* mesh = GetNavMesh();
    if (NavMeshManager* manager = GetNavMeshManagerPtr())
        manager->Initialize(RuntimeMesh(), mesh != nullptr ? &mesh->GetHeightmaps() : nullptr);
}

dtNavMesh* NavMeshSettings::RuntimeMesh() const
{
    const NavMesh* mesh = GetNavMesh();
    return mesh != nullptr ? mesh->GetInternalNavMesh() : nullptr;
}

namespace
{
// The mesh's answer, or 0 when there is no run-time mesh to change.
template<class Value>
dtStatus ForwardToMesh(dtNavMesh* mesh, dtStatus (dtNavMesh::*operation)(dtPolyRef, Value), dtPolyRef ref,
                       Value value)
{
    return mesh != nullptr ? (mesh->*operation)(ref, value) : 0;
}
} // namespace

dtStatus NavMeshSettings::SetOffMeshLinkUserID(dtPolyRef ref, int instanceID)
{
    return ForwardToMesh(RuntimeMesh(), &dtNavMesh::setOffMeshConnectionUserID, ref, instanceID);
}

dtStatus NavMeshSettings::SetOffMeshLinkActivated(dtPolyRef ref, bool activated)
{
    return ForwardToMesh(RuntimeMesh(), &dtNavMesh::setOffMeshConnectionActive, ref, activated);
}

dtStatus NavMeshSettings::SetOffMeshLinkOccupied(dtPolyRef ref, bool occupied)
{
    return ForwardToMesh(RuntimeMesh(), &dtNavMesh::setOffMeshConnectionOccupied, ref, occupied);
}

dtStatus NavMeshSettings::SetOffMeshLinkCostOverride(dtPolyRef ref, float cost)
{
    return ForwardToMesh(RuntimeMesh(), &dtNavMesh::setOffMeshConnectionCostOverride, ref, cost);
}
