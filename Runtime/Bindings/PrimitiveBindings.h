#pragma once

// Native bodies of GameObject.CreatePrimitive and of the collider shortcut
// of ZorvoEngine.Component and ZorvoEngine.GameObject.

#include <mono/metadata/object.h>

// Null for a type outside the five primitives.
MonoObject* GameObject_CreatePrimitive(int type);
MonoObject* Component_Get_Collider(MonoObject* self);
MonoObject* GameObject_Get_Collider(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_PRIMITIVE_CALLS(X) \
    X("ZorvoEngine.GameObject::CreatePrimitive", GameObject_CreatePrimitive) \
    X("ZorvoEngine.Component::get_collider", Component_Get_Collider) \
    X("ZorvoEngine.GameObject::get_collider", GameObject_Get_Collider)
