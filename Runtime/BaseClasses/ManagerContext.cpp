#include "Runtime/BaseClasses/ManagerContext.h"

#include <iterator>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kManagerClassNames[] = {
    "PlayerSettings", "InputManager", "TagManager", "AudioManager", "ScriptMapper", "MonoManager",
    "RenderManager", "TimeManager", "AnimationManager", "DelayedCallManager", "PhysicsManager",
    "BuildSettings", "NotificationManager", "QualitySettings", "ResourceManager", "NetworkManager",
    "MasterServerInterface", "NavMeshLayers", "Scene", "RenderSettings", "HaloManager", "LightmapSettings",
    "NavMeshSettings"};
static_assert(std::size(kManagerClassNames) == ManagerContext::kManagerCount, "one class name per slot");

Object* s_Managers[ManagerContext::kManagerCount] = {};
int s_ManagerClassIDs[ManagerContext::kManagerCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

bool IsValidSlot(int slot)
{
    const bool valid = slot >= 0 && slot < ManagerContext::kManagerCount;
    Assert(valid);
    return valid;
}
}

Object* GetManagerFromContext(int slot)
{
    return IsValidSlot(slot) ? s_Managers[slot] : nullptr;
}

void* GetManagerPtrFromContext(int slot)
{
    return GetManagerFromContext(slot);
}

GameManager* GetGameManagerFromContext(int slot)
{
    Object* manager = GetManagerFromContext(slot);
    if (manager == nullptr || !Object::IsDerivedFrom(*manager, GameManager::kClassID))
        return nullptr;
    return static_cast<GameManager*>(manager);
}

void SetManagerInContext(int slot, Object* manager)
{
    if (IsValidSlot(slot))
        s_Managers[slot] = manager;
}

Object** GetManagerContextTable()
{
    return s_Managers;
}

int GetManagerClassIDInContext(int slot)
{
    return IsValidSlot(slot) ? s_ManagerClassIDs[slot] : -1;
}

const char* GetManagerContextClassName(int slot)
{
    return IsValidSlot(slot) ? kManagerClassNames[slot] : "";
}

void InitializeManagerContext()
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        s_ManagerClassIDs[slot] = -1;
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        s_ManagerClassIDs[slot] = Object::StringToClassID(kManagerClassNames[slot]);
}

bool IsWorldPlaying()
{
    return true;
}

void ResetManagerContextForTests()
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        s_Managers[slot] = nullptr;
        s_ManagerClassIDs[slot] = -1;
    }
}
