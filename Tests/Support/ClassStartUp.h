#pragma once
// For tests, fuzzers and benchmarks that build their own class set and
// take down what they made.

#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"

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
