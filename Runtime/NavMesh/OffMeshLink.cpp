#include "Runtime/NavMesh/OffMeshLink.h"

#include "Runtime/Graphics/Transform.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(OffMeshLink, "Runtime/NavMesh/OffMeshLink")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(OffMeshLink)

OffMeshLink::OffMeshLink(MemoryLabel label)
    : Zorvo::Component(label), m_DtPolyRef(kNotInMesh), m_CostOverride(-1), m_BiDirectional(true), m_Activated(true)
{
}

OffMeshLink::~OffMeshLink() = default;

void OffMeshLink::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    NavMeshSettings* settings = GetNavMeshSettings();
    if (m_DtPolyRef == kNotInMesh || settings == nullptr)
        return;
    settings->SetOffMeshLinkUserID(m_DtPolyRef, GetInstanceID());
    settings->SetOffMeshLinkOccupied(m_DtPolyRef, false);
    settings->SetOffMeshLinkActivated(m_DtPolyRef, m_Activated);
    settings->SetOffMeshLinkCostOverride(m_DtPolyRef, m_CostOverride);
}

void OffMeshLink::SetActivated(bool activated)
{
    if (activated == m_Activated)
        return;
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetOffMeshLinkActivated(m_DtPolyRef, activated);
    m_Activated = activated;
}

void OffMeshLink::SetCostOverride(float cost)
{
    if (cost == m_CostOverride)
        return;
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetOffMeshLinkCostOverride(m_DtPolyRef, cost);
    m_CostOverride = cost;
}

bool OffMeshLink::GetOccupied() const
{
    const NavMeshManager* manager = GetNavMeshManagerPtr();
    const dtNavMesh* mesh = manager != nullptr ? manager->GetInternalNavMesh() : nullptr;
    uint16_t state = 0;
    return mesh != nullptr && dtStatusSucceed(mesh->getOffMeshConnectionState(m_DtPolyRef, state)) &&
           (state & DT_OFFMESH_OCCUPIED) != 0;
}
