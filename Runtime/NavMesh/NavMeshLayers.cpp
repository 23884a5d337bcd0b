#include "Runtime/NavMesh/NavMeshLayers.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(NavMeshLayers, "Runtime/NavMesh/NavMeshLayers")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(NavMeshLayers)

void NavMeshLayers::Reset()
{
    Super::Reset();
    m_Layers[0] = {"Default", 1.0f, 2};
    m_Layers[1] = {"Not Walkable", 1.0f, 0};
    m_Layers[2] = {"Jump", 2.0f, 2};
    for (int i = kBuiltinLayerCount; i < kLayerCount; ++i)
    {
        m_Layers[i].cost = 1.0f;
        m_Layers[i].editType = 3;
    }
}

void NavMeshLayers::AfterLoad(int)
{
}

int NavMeshLayers::GetNavMeshLayerFromName(const std::string& name) const
{
    for (int i = 0; i < kLayerCount; ++i)
        if (m_Layers[i].name == name)
            return i;
    return -1;
}

float NavMeshLayers::GetLayerCost(int index) const
{
    // Compared unsigned, so a negative index is out of bounds too.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kLayerCount))
    {
        ErrorString("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[index].cost;
}

void NavMeshLayers::SetLayerCost(int index, float cost)
{
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kLayerCount))
    {
        ErrorString("Index out of bounds");
        return;
    }
    if (!AcceptSettingValue(cost, true, "NavMesh", "SetLayerCost", GetInstanceID()))
        return;
    m_Layers[index].cost = cost;
    if (NavMeshManager* manager = GetNavMeshManagerPtr())
        manager->UpdateAgentsAreaCost(index, cost);
}

NavMeshLayers* GetNavMeshLayers()
{
    return static_cast<NavMeshLayers*>(GetManagerFromContext(ManagerContext::kNavMeshLayers));
}
