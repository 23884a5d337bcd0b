#pragma once
// For tests, fuzzers and benchmarks that build their own class set.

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
