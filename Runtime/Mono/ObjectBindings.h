#pragma once

// Native bodies of the ZorvoEngine.Object internal calls.

#include <mono/metadata/object.h>

// Managed bool is one byte. Both sides count as null when they are null references or no longer resolve.
MonoBoolean Object_CompareBaseObjects(MonoObject* lhs, MonoObject* rhs);
MonoString* Object_Get_Name(MonoObject* self);
void Object_Set_Name(MonoObject* self, MonoString* name);
// "null" for a handle that no longer resolves; never raises.
MonoString* Object_ToString(MonoObject* self);
void Object_Destroy(MonoObject* object, float delay);
void Object_DestroyImmediate(MonoObject* object, MonoBoolean allowDestroyingAssets);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_OBJECT_CALLS(X) \
    X("ZorvoEngine.Object::CompareBaseObjects", Object_CompareBaseObjects) \
    X("ZorvoEngine.Object::get_name", Object_Get_Name) \
    X("ZorvoEngine.Object::set_name", Object_Set_Name) \
    X("ZorvoEngine.Object::ToString", Object_ToString) \
    X("ZorvoEngine.Object::Destroy", Object_Destroy) \
    X("ZorvoEngine.Object::DestroyObject", Object_Destroy) \
    X("ZorvoEngine.Object::DestroyImmediate", Object_DestroyImmediate)
