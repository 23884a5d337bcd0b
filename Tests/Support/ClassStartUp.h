#pragma once
// For tests, fuzzers and benchmarks that build their own class set and
// take down what they made.

#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform.h"

// Registers the game object and the component base that every other
// component class derives from, which any class set with game objects needs.
inline void RegisterGameObjectClasses()
{
    Zorvo::RegisterClass_GameObject();
    Zorvo::RegisterClass_Component();
}

// Initialises the classes registered so far and the game-object messages;
// registerMessageHandlers, when given, adds the caller's handlers before the
// handler tables are built.
inline void StartRegisteredClasses(void (*registerMessageHandlers)() = nullptr)
{
    RegisterAllClasses();
    InitializeAllClasses();
    Zorvo::GameObject::InitializeMessageIdentifiers();
    Object::CallClassInitFunctions();
    if (registerMessageHandlers != nullptr)
        registerMessageHandlers();
    Zorvo::GameObject::InitializeMessageHandlers();
}

// Deletes every live object, the one found last first.
inline void DeleteAllObjects()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Object::kClassID, &objects, true);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        Object::Delete(*it);
}

// Takes down what StartRegisteredClasses started: the live objects, the
// classes, the manager context and the object system.
inline void StopRegisteredClasses()
{
    DeleteAllObjects();
    Object::CallClassCleanupFunctions();
    ResetManagerContextForTests();
    Zorvo::ResetGameObjectStateForTests();
    ResetObjectSystemForTests();
}

// A new object of the class with its reset values.
template<class T>
T* MakeResetObject()
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    object->Reset();
    return object;
}

// An active game object at the position, with the components, each started
// as on activation.
inline Transform& MakeActiveGameObject(const std::string& name, const Vector3f& position,
                                       const std::vector<int>& classIDs)
{
    auto* gameObject = MakeResetObject<Zorvo::GameObject>();
    gameObject->SetName(name);
    gameObject->Activate();
    auto* transform = MakeResetObject<Transform>();
    gameObject->AddComponentInternal(transform);
    transform->SetPosition(position);
    for (int classID : classIDs)
    {
        auto* component =
            static_cast<Zorvo::Component*>(CreateObjectFromClassID(classID, 0, kMemBaseObject, CreateLocked));
        component->Reset();
        gameObject->AddComponentInternal(component);
        component->AfterLoad(Zorvo::kActivateAfterLoad);
    }
    return *transform;
}
