#pragma once

// Resolution of the managed handle a binding body is called on.

#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"

// The engine object behind the handle; raises NullReferenceException when there is none.
template<class T>
T* ResolveSelf(MonoObject* self)
{
    T* native = ScriptingObjectToNative<T>(self);
    if (native == nullptr)
        RaiseNullException();
    return native;
}

// The game object of the component behind the handle; raises when either is missing.
inline Zorvo::GameObject* ResolveComponentGameObject(MonoObject* self)
{
    Zorvo::Component* component = ResolveSelf<Zorvo::Component>(self);
    if (component == nullptr)
        return nullptr;
    Zorvo::GameObject* gameObject = component->GetGameObjectPtr();
    if (gameObject == nullptr)
        RaiseZorvoException("The component is not attached to any game object!");
    return gameObject;
}
