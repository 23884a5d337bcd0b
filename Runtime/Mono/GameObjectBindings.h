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

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GAMEOBJECT_CALLS(X) \
    X("ZorvoEngine.Component::get_gameObject", Component_Get_GameObject) \
    X("ZorvoEngine.Component::get_transform", Component_Get_Transform) \
    X("ZorvoEngine.Component::GetComponent", Component_GetComponent) \
    X("ZorvoEngine.Component::get_active", Component_Get_Active) \
    X("ZorvoEngine.Component::set_active", Component_Set_Active) \
    X("ZorvoEngine.GameObject::Internal_CreateGameObject", GameObject_Internal_CreateGameObject) \
    X("ZorvoEngine.GameObject::get_transform", GameObject_Get_Transform) \
    X("ZorvoEngine.GameObject::GetComponent", GameObject_GetComponent) \
    X("ZorvoEngine.GameObject::Internal_AddComponentWithType", GameObject_Internal_AddComponentWithType) \
    X("ZorvoEngine.GameObject::get_active", GameObject_Get_Active) \
    X("ZorvoEngine.GameObject::set_active", GameObject_Set_Active) \
    X("ZorvoEngine.GameObject::get_layer", GameObject_Get_Layer) \
    X("ZorvoEngine.GameObject::set_layer", GameObject_Set_Layer)
