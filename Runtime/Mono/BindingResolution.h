#pragma once

// Resolution of the managed handle a binding body is called on.

#include <mono/metadata/object.h>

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
