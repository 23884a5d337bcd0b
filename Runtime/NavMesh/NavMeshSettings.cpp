#include "Runtime/NavMesh/NavMeshSettings.h"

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
    const NavMesh* mesh = GetNavMesh();
    if (NavMeshManager* manager = GetNavMeshManagerPtr())
        manager->Initialize(mesh != nullptr ? mesh->GetInternalNavMesh() : nullptr);
}
