#pragma once

// Native bodies of the ZorvoEngine.Component and ZorvoEngine.GameObject
// internal calls: game object of a component, component queries by type,
// creation, adding components, activation and layer.

#include <mono/metadata/object.h>

MonoObject* Component_Get_GameObject(MonoObject* self);
MonoObject* Component_Get_Transform(MonoObject* self);
MonoObject* Component_GetComponent(MonoObject* self, MonoReflectionType* type);
MonoBoolean Component_Get_Active(MonoObject* self);
void Component_Set_Active(MonoObject* self, MonoBoolean value);

void GameObject_Internal_CreateGameObject(MonoObject* self, MonoString* name);
MonoObject* GameObject_Get_Transform(MonoObject* self);
MonoObject* GameObject_GetComponent(MonoObject* self, MonoReflectionType* type);
MonoObject* GameObject_Internal_AddComponentWithType(MonoObject* self, MonoReflectionType* type);
MonoBoolean GameObject_Get_Active(MonoObject* self);
void GameObject_Set_Active(MonoObject* self, MonoBoolean value);
int GameObject_Get_Layer(MonoObject* self);
void GameObject_Set_Layer(MonoObject* self, int layer);
