#include "Runtime/Camera/OcclusionPortal.h"

#include "Runtime/Camera/Scene.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(OcclusionPortal, "Runtime/Camera/OcclusionPortal")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(OcclusionPortal)

void OcclusionPortal::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    UpdateGate(GetPortalOpenState());
}

void OcclusionPortal::Deactivate(int operation)
{
    Super::Deactivate(operation);
    UpdateGate(true);
}

void OcclusionPortal::SetOpen(bool open)
{
    m_Open = open;
    UpdateGate(GetPortalOpenState());
}

bool OcclusionPortal::GetPortalOpenState() const
{
    return IsActive() ? m_Open : true;
}

void OcclusionPortal::UpdateGate(bool open) const
{
    if (m_PortalIndex == -1)
        return;
    if (Zorvo::Scene* scene = Zorvo::GetScenePtr())
        scene->SetPortalOpen(m_PortalIndex, open);
}
