#include "Runtime/BaseClasses/InstanceIDRegistry.h"

#include <algorithm>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/PersistentObjectProvider.h"
#include "Runtime/Threads/Mutex.h"

namespace
{
constexpr int kFirstInstanceIDCounter = -10;
constexpr int kInstanceIDCounterAfterManagers = -10000;

struct InstanceIDState
{
    Mutex creationLock;
    InstanceIDMap* map = nullptr;
    int counter = kFirstInstanceIDCounter;
    const char* destroyImmediateForbiddenDuring = nullptr;
};

InstanceIDState& State()
{
    static InstanceIDState state;
    return state;
}

template<class Visitor>
void ForEachDerivedObject(int classID, Visitor&& visit)
{
    if (InstanceIDMap* map = GetInstanceIDMap())
    {
        map->ForEach([&](int instanceID, Object* object) {
            if (Object::IsDerivedFrom(*object, classID))
                visit(instanceID, object);
        });
    }
}
}

InstanceIDMap* GetInstanceIDMap()
{
    return State().map;
}

InstanceIDMap& GetOrCreateInstanceIDMap(size_t expectedEntries)
{
    InstanceIDState& state = State();
    if (state.map == nullptr)
        state.map = new InstanceIDMap(expectedEntries);
    return *state.map;
}

void DestroyInstanceIDMap()
{
    InstanceIDState& state = State();
    delete state.map;
    state.map = nullptr;
}

void ResetInstanceIDsForTests()
{
    DestroyInstanceIDMap();
    State().counter = kFirstInstanceIDCounter;
    State().destroyImmediateForbiddenDuring = nullptr;
}

void LockObjectCreation()
{
    State().creationLock.Lock();
}

void UnlockObjectCreation()
{
    State().creationLock.Unlock();
}

void SetDestroyImmediateForbidden(const char* duringCallbacks)
{
    State().destroyImmediateForbiddenDuring = duringCallbacks;
}

const char* GetDestroyImmediateForbiddenDuring()
{
    return State().destroyImmediateForbiddenDuring;
}

bool IsDestroyImmediateForbidden()
{
    return State().destroyImmediateForbiddenDuring != nullptr;
}

void Object::AllocateAndAssignInstanceID(Object* object)
{
    Mutex::AutoLock lock(State().creationLock);
    AllocateAndAssignInstanceIDNoLock(object);
}

void Object::AllocateAndAssignInstanceIDNoLock(Object* object)
{
    InstanceIDState& state = State();
    state.counter -= 2;
    object->SetInstanceID(state.counter);
    RegisterInstanceID(object);
}

void Object::RegisterInstanceID(Object* object)
{
    GetOrCreateInstanceIDMap(kInitialInstanceIDMapEntries).Insert(object->GetInstanceID(), object);
}

void Object::RegisterInstanceIDNoLock(Object* object)
{
    RegisterInstanceID(object);
}

void Object::RegisterInstanceIDWithLock(Object* object)
{
    Mutex::AutoLock lock(State().creationLock);
    RegisterInstanceID(object);
}

void Object::ResetInstanceIDCounter()
{
    InstanceIDState& state = State();
    if (state.counter >= kInstanceIDCounterAfterManagers + 1)
        state.counter = kInstanceIDCounterAfterManagers;
}

Object* Object::IDToPointerNoLock(int instanceID)
{
    InstanceIDMap* map = GetInstanceIDMap();
    return map != nullptr ? map->Find(instanceID) : nullptr;
}

Object* Object::IDToPointer(int instanceID)
{
    Mutex::AutoLock lock(State().creationLock);
    return IDToPointerNoLock(instanceID);
}

void Object::ZeroLoadedInstanceIDs(int* instanceIDs, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (IDToPointerNoLock(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
    }
}

void Object::DeleteNoLock(Object* object)
{
    const MemoryLabel label = object->GetMemoryLabel();
    object->~Object();
    FreeWithLabel(object, label);
}

void Object::Delete(Object* object)
{
    if (object == nullptr)
        return;
    Mutex::AutoLock lock(State().creationLock);
    DeleteNoLock(object);
}

void DestroySingleObject(Object* object)
{
    if (object == nullptr)
        return;
    if (object->IsPersistent())
    {
        if (PersistentObjectProvider* provider = GetPersistentObjectProvider())
            provider->MakeObjectUnpersistent(object->GetInstanceID(), 1);
    }
    Mutex::AutoLock lock(State().creationLock);
    Object::DeleteNoLock(object);
}

void DestroyObjectFromInstanceID(int instanceID)
{
    if (PersistentObjectProvider* provider = GetPersistentObjectProvider())
        provider->MakeObjectUnpersistent(instanceID, 0);
    Object::Delete(Object::IDToPointerNoLock(instanceID));
}

int Object::FindAllDerivedObjects(int classID, std::vector<int>* instanceIDs, bool sortByInstanceID)
{
    int count = 0;
    const size_t start = instanceIDs != nullptr ? instanceIDs->size() : 0;
    ForEachDerivedObject(classID, [&](int instanceID, Object*) {
        ++count;
        if (instanceIDs != nullptr)
            instanceIDs->push_back(instanceID);
    });
    if (instanceIDs != nullptr && sortByInstanceID)
        std::sort(instanceIDs->begin() + static_cast<std::ptrdiff_t>(start), instanceIDs->end());
    return count;
}

int Object::FindObjectsOfType(int classID, std::vector<Object*>* objects, bool sortByInstanceID)
{
    int count = 0;
    const size_t start = objects != nullptr ? objects->size() : 0;
    ForEachDerivedObject(classID, [&](int, Object* object) {
        ++count;
        if (objects != nullptr)
            objects->push_back(object);
    });
    if (objects != nullptr && sortByInstanceID)
    {
        std::sort(objects->begin() + static_cast<std::ptrdiff_t>(start), objects->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    }
    return count;
}
