#pragma once

// Resolution of the managed handle a binding body is called on.

#include <utility>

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

// The native record a holder (a managed renderer class) keeps; raises NullReferenceException for a null holder.
template<class T>
T* ResolveNativeRecord(MonoObject* self)
{
    if (self == nullptr)
    {
        RaiseNullException();
        return nullptr;
    }
    return static_cast<T*>(reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer);
}

// Makes a holder's native record over the engine object behind owner; raises NullReferenceException
// when the holder or the engine object is missing.
template<class T, class Owner, class... Args>
void CreateNativeRecord(MonoObject* self, MonoObject* owner, Args&&... args)
{
    Owner* native = ScriptingObjectToNative<Owner>(owner);
    if (self == nullptr || native == nullptr)
    {
        RaiseNullException();
        return;
    }
    reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer = new T(*native, std::forward<Args>(args)...);
}

// Releases a holder's native record through its release operation and clears the holder.
template<class T, void (T::*Release)() = &T::Dispose>
void DisposeNativeRecord(MonoObject* self)
{
    if (T* record = ResolveNativeRecord<T>(self))
    {
        (record->*Release)();
        delete record;
        reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer = nullptr;
    }
}

// What read answers for the engine object, or its answer type's zero without one.
template<class T, class Read>
auto ReadFrom(T* native, Read read)
{
    return native != nullptr ? read(*native) : decltype(read(*native))();
}

// Runs write on the engine object, when there is one.
template<class T, class Write>
void WriteTo(T* native, Write write)
{
    if (native != nullptr)
        write(*native);
}

// The same for the engine object behind the handle; without one the call has raised.
template<class T, class Read>
auto ReadSelf(MonoObject* self, Read read)
{
    return ReadFrom(ResolveSelf<T>(self), read);
}

template<class T, class Write>
void WriteSelf(MonoObject* self, Write write)
{
    WriteTo(ResolveSelf<T>(self), write);
}

// Calls the setter of the engine object behind the handle, when there is one.
template<class T, class Value>
void CallOnSelf(MonoObject* self, void (T::*setter)(Value), Value value)
{
    if (T* native = ResolveSelf<T>(self))
        (native->*setter)(value);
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
