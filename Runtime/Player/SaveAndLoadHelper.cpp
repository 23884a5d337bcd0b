#include "Runtime/Player/SaveAndLoadHelper.h"

#include <map>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Player settings, input manager, build settings, render manager, quality settings.
const int kPreloadedManagerSlots[] = {ManagerContext::kPlayerSettings, ManagerContext::kInputManager,
                                      ManagerContext::kBuildSettings, ManagerContext::kRenderManager,
                                      ManagerContext::kQualitySettings};

// Global managers are stored under the file ID slot + 1.
int32_t GlobalManagerLocalID(int slot)
{
    return slot + 1;
}

// The class a slot needs, -1 for none. A listed class whose code this build
// lacks (no factory) cannot be required: no file can hold one and no default can be made.
int RequiredManagerClassID(int slot)
{
    const int classID = GetManagerClassIDInContext(slot);
    const ClassInfo* info = classID != -1 ? Object::GetClassInfo(classID) : nullptr;
    return info != nullptr && info->factory != nullptr ? classID : -1;
}

std::vector<Object*> FindLiveManagers()
{
    std::vector<Object*> managers;
    Object::FindObjectsOfType(GameManager::kClassID, &managers, true);
    return managers;
}

// Objects are looked up again before each deletion: deleting one may already have deleted another.
template<class Predicate>
void DeleteObjectsNoLock(Predicate shouldDelete)
{
    std::vector<int> instanceIDs;
    Object::FindAllDerivedObjects(Object::kClassID, &instanceIDs, false);
    for (int instanceID : instanceIDs)
    {
        Object* object = Object::IDToPointerNoLock(instanceID);
        if (object != nullptr && shouldDelete(*object))
            Object::DeleteNoLock(object);
    }
}

template<class Predicate>
void DestroyGameObjects(Predicate shouldDestroy)
{
    std::vector<int> instanceIDs;
    Object::FindAllDerivedObjects(Zorvo::GameObject::kClassID, &instanceIDs, false);
    for (int instanceID : instanceIDs)
    {
        Object* gameObject = Object::IDToPointer(instanceID);
        if (gameObject != nullptr && shouldDestroy(*gameObject))
            DestroyObjectImmediate(gameObject, false);
    }
}
} // namespace

std::string PlayerPreloadGlobalManagers(const std::string& path)
{
    PersistentManager& persistentManager = GetPersistentManager();
    for (int slot : kPreloadedManagerSlots)
    {
        const int requiredClassID = RequiredManagerClassID(slot);
        if (requiredClassID == -1)
            continue;
        const int instanceID = persistentManager.GetInstanceIDFromPathAndFileID(path, GlobalManagerLocalID(slot));
        Object* manager = DereferenceInstanceID(instanceID);
        SetManagerInContext(slot, manager);
        if (manager == nullptr || !Object::IsDerivedFrom(*manager, requiredClassID))
            return FormatString("Could not preload global game manager #%i", slot);
    }
    return std::string();
}

std::string PlayerLoadGlobalManagers(const std::string& path)
{
    PersistentManager& persistentManager = GetPersistentManager();
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int storedClassID = persistentManager.GetClassIDFromPathAndFileID(path, GlobalManagerLocalID(slot));
        const int requiredClassID = RequiredManagerClassID(slot);
        if (requiredClassID == -1)
        {
            SetManagerInContext(slot, nullptr);
            continue;
        }
        if (storedClassID == -1 || !Object::IsDerivedFromClassID(storedClassID, GlobalGameManager::kClassID))
        {
            SetManagerInContext(slot, CreateDefaultManager(requiredClassID));
            continue;
        }
        const int instanceID = persistentManager.GetInstanceIDFromPathAndFileID(path, GlobalManagerLocalID(slot));
        Object* manager = DereferenceInstanceID(instanceID);
        if (manager == nullptr || !Object::IsDerivedFrom(*manager, requiredClassID))
            return FormatString("Could not load global game manager #%i\n", slot);
        SetManagerInContext(slot, manager);
    }

    const std::string validation = ValidateGlobalManagers();
    if (!validation.empty())
        return FormatString("PlayerLoadGlobalManagers: %s\n", validation.c_str());
    persistentManager.InitializeInstanceIDRanges();
    return std::string();
}

std::string ValidateGlobalManagers()
{
    const std::vector<Object*> managers = FindLiveManagers();
    std::string errors;
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        SetManagerInContext(slot, nullptr);
        const int requiredClassID = RequiredManagerClassID(slot);
        if (requiredClassID == -1)
            continue;
        Object* found = nullptr;
        int count = 0;
        for (Object* manager : managers)
        {
            if (Object::IsDerivedFrom(*manager, requiredClassID))
            {
                found = manager;
                ++count;
            }
        }
        const bool isGlobalSlot = slot < ManagerContext::kGlobalManagerCount;
        if (count == 1)
            SetManagerInContext(slot, found);
        else if (count > 1 && isGlobalSlot)
            errors += " Too many instances of " + Object::ClassIDToString(requiredClassID);
        else if (count == 0 && isGlobalSlot)
            errors += " Missing " + Object::ClassIDToString(requiredClassID);
    }
    return errors;
}

void SetManagersFromLoadedObjects(const std::vector<int>& managerInstanceIDs)
{
    for (int instanceID : managerInstanceIDs)
    {
        Object* manager = Object::IDToPointer(instanceID);
        if (manager == nullptr || !Object::IsDerivedFrom(*manager, GameManager::kClassID))
            ErrorString("manager == NULL");
    }

    std::map<int, std::vector<Object*>> managersByClass;
    for (Object* manager : FindLiveManagers())
        managersByClass[manager->GetClassID()].push_back(manager);

    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        SetManagerInContext(slot, nullptr);
        const int requiredClassID = RequiredManagerClassID(slot);
        if (requiredClassID == -1)
            continue;
        auto found = managersByClass.find(requiredClassID);
        if (found == managersByClass.end())
        {
            SetManagerInContext(slot, CreateDefaultManager(requiredClassID));
            continue;
        }
        if (found->second.size() > 1)
            ErrorString("Multiple managers are loaded of type: " + Object::ClassIDToString(requiredClassID));
        SetManagerInContext(slot, found->second.front());
    }
}

Object* CreateDefaultManager(int classID)
{
    Object* manager = CreateObjectFromClassID(classID, 0, kMemBaseObject, CreateLocked);
    if (manager == nullptr)
        return nullptr;
    manager->Reset();
    manager->AfterLoad(0);
    manager->SetName(Object::ClassIDToString(classID));
    return manager;
}

void UnloadAllObjects()
{
    DestroyGameObjects([](Object& gameObject) { return !gameObject.IsPersistent() && !gameObject.TestHideFlag(DontSave); });
    DestroyGameObjects([](Object& gameObject) { return !gameObject.IsPersistent(); });

    // The persistent manager's lock comes before the creation lock: a loading
    // thread takes them in that order.
    PersistentManager* persistentManager = GetPersistentManagerPtr();
    if (persistentManager != nullptr)
        persistentManager->Lock();
    LockObjectCreation();
    const auto isManager = [](const Object& object) { return Object::IsDerivedFrom(object, GameManager::kClassID); };
    DeleteObjectsNoLock([&](Object& object) { return !isManager(object) && !object.TestHideFlag(DontSave); });
    DeleteObjectsNoLock([&](Object& object) { return !isManager(object); });

    // Level managers first, the player settings of slot 0 last.
    for (int slot = ManagerContext::kManagerCount - 1; slot >= 1; --slot)
    {
        Object* manager = GetManagerFromContext(slot);
        if (manager == nullptr)
            continue;
        if (persistentManager != nullptr)
            persistentManager->MakeObjectUnpersistent(manager->GetInstanceID(), 0);
        Object::DeleteNoLock(manager);
        SetManagerInContext(slot, nullptr);
    }
    DeleteObjectsNoLock([](Object&) { return true; });
    UnlockObjectCreation();
    if (persistentManager != nullptr)
        persistentManager->Unlock();
    GetMemoryManager().DestroyThreadTempAllocator();
}
