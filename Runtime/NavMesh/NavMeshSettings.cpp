#include "Runtime/NavMesh/NavMeshSettings.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(NavMeshSettings, "Runtime/NavMesh/NavMeshSettings")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(NavMeshSettings)

NavMeshSettings* GetNavMeshSettings()
{
    return static_cast<NavMeshSettings*>(GetManagerFromContext(ManagerContext::kNavMeshSettings));
}
