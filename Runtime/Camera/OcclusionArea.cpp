#include "Runtime/Camera/OcclusionArea.h"

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(OcclusionArea, "Runtime/Camera/OcclusionArea")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(OcclusionArea)

void OcclusionArea::InitializeClass()
{
    RegisterFieldRename("OcclusionArea", "m_Resolution", "m_TargetResolution");
}

void OcclusionArea::Reset()
{
    Super::Reset();
    m_Size = Vector3f(1, 1, 1);
    m_Center = Vector3f(0, 0, 0);
    m_TargetResolution = 0;
    m_IsViewVolume = true;
    m_IsTargetVolume = true;
}
