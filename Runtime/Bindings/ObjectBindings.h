#pragma once

// Native bodies of the ZorvoEngine.Object internal calls.

#include <mono/metadata/object.h>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

// Managed bool is one byte. Both sides count as null when they are null references or no longer resolve.
MonoBoolean Object_CompareBaseObjects(MonoObject* lhs, MonoObject* rhs);
MonoString* Object_Get_Name(MonoObject* self);
void Object_Set_Name(MonoObject* self, MonoString* name);
// "null" for a handle that no longer resolves; never raises.
MonoString* Object_ToString(MonoObject* self);
int Object_Get_HideFlags(MonoObject* self);
// A game object passes the flags on to its components.
void Object_Set_HideFlags(MonoObject* self, int flags);
void Object_Destroy(MonoObject* object, float delay);
void Object_DestroyImmediate(MonoObject* object, MonoBoolean allowDestroyingAssets);
// Nothing for a null or destroyed object.
void Object_DontDestroyOnLoad(MonoObject* object);
// The clone's wrapper, named with "(Clone)"; a source that does not resolve raises NullReferenceException.
MonoObject* Object_Internal_CloneSingle(MonoObject* data);
MonoObject* Object_Internal_InstantiateSingle(MonoObject* data, const Vector3f* position, const Quaternionf* rotation);
// Scene objects only; an invalid type logs and gives null.
MonoArray* Object_FindObjectsOfType(MonoReflectionType* type);
MonoArray* Object_FindObjectsOfTypeIncludingAssets(MonoReflectionType* type);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_OBJECT_CALLS(X) \
    X("ZorvoEngine.Object::CompareBaseObjects", Object_CompareBaseObjects) \
    X("ZorvoEngine.Object::get_name", Object_Get_Name) \
    X("ZorvoEngine.Object::set_name", Object_Set_Name) \
    X("ZorvoEngine.Object::get_hideFlags", Object_Get_HideFlags) \
    X("ZorvoEngine.Object::set_hideFlags", Object_Set_HideFlags) \
    X("ZorvoEngine.Object::ToString", Object_ToString) \
    X("ZorvoEngine.Object::Destroy", Object_Destroy) \
    X("ZorvoEngine.Object::DestroyObject", Object_Destroy) \
    X("ZorvoEngine.Object::DestroyImmediate", Object_DestroyImmediate) \
    X("ZorvoEngine.Object::DontDestroyOnLoad", Object_DontDestroyOnLoad) \
    X("ZorvoEngine.Object::Internal_CloneSingle", Object_Internal_CloneSingle) \
    X("ZorvoEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle", Object_Internal_InstantiateSingle) \
    X("ZorvoEngine.Object::FindObjectsOfType", Object_FindObjectsOfType) \
    X("ZorvoEngine.Object::FindSceneObjectsOfType", Object_FindObjectsOfType) \
    X("ZorvoEngine.Object::FindObjectsOfTypeIncludingAssets", Object_FindObjectsOfTypeIncludingAssets)
