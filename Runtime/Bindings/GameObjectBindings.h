#pragma once

// Native bodies of the ZorvoEngine.Component and ZorvoEngine.GameObject
// internal calls: game object of a component, component queries by type and
// by name, creation, adding components, activation, layer, tags, searches and
// messages by name.

#include <mono/metadata/object.h>

// Classes of the shortcut properties (light, camera, renderer, animation,
// guiText, guiElement, guiTexture, rigidbody, constantForce, audio,
// networkView, hingeJoint).
namespace ShortcutClassID
{
inline constexpr int kRigidbody = 54;
inline constexpr int kHingeJoint = 59;
inline constexpr int kConstantForce = 75;
inline constexpr int kAudioSource = 82;
inline constexpr int kNetworkView = 148;
inline constexpr int kLight = 108;
inline constexpr int kAnimation = 111;
inline constexpr int kCamera = 20;
inline constexpr int kRenderer = 25;
inline constexpr int kGUIText = 132;
inline constexpr int kGUIElement = 133;
inline constexpr int kGUITexture = 131;
} // namespace ShortcutClassID

// A shortcut property: the component of the class on self's game object, null when it has none.
MonoObject* Component_FindComponentOfClass(MonoObject* self, int classID);
MonoObject* GameObject_FindComponentOfClass(MonoObject* self, int classID);
template<int classID>
MonoObject* Component_Get_Shortcut(MonoObject* self)
{
    return Component_FindComponentOfClass(self, classID);
}
template<int classID>
MonoObject* GameObject_Get_Shortcut(MonoObject* self)
{
    return GameObject_FindComponentOfClass(self, classID);
}

MonoObject* Component_Get_GameObject(MonoObject* self);
MonoObject* Component_Get_Transform(MonoObject* self);
MonoObject* Component_GetComponent(MonoObject* self, MonoReflectionType* type);
MonoArray* Component_GetComponents(MonoObject* self, MonoReflectionType* type);
MonoArray* Component_GetComponentsWithCorrectReturnType(MonoObject* self, MonoReflectionType* type);
MonoBoolean Component_Get_Active(MonoObject* self);
void Component_Set_Active(MonoObject* self, MonoBoolean value);
// An empty tag name raises "GameObject has undefined tag!".
MonoString* Component_Get_Tag(MonoObject* self);
void Component_Set_Tag(MonoObject* self, MonoString* tag);
// The tag is converted before self is looked at, so an undefined tag raises even for a dead handle.
MonoBoolean Component_CompareTag(MonoObject* self, MonoString* tag);
// The options are accepted and not used: a message nobody receives is dropped without a report.
void Component_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void Component_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void Component_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);

void GameObject_Internal_CreateGameObject(MonoObject* self, MonoString* name);
MonoObject* GameObject_Get_Transform(MonoObject* self);
MonoObject* GameObject_GetComponent(MonoObject* self, MonoReflectionType* type);
MonoObject* GameObject_GetComponentByName(MonoObject* self, MonoString* type);
MonoArray* GameObject_GetComponentsInternal(MonoObject* self, MonoReflectionType* type,
                                            MonoBoolean useSearchTypeAsArrayReturnType, MonoBoolean recursive,
                                            MonoBoolean includeInactive);
MonoObject* GameObject_Internal_AddComponentWithType(MonoObject* self, MonoReflectionType* type);
MonoObject* GameObject_AddComponent(MonoObject* self, MonoString* className);
MonoBoolean GameObject_Get_Active(MonoObject* self);
void GameObject_Set_Active(MonoObject* self, MonoBoolean value);
void GameObject_SetActiveRecursively(MonoObject* self, MonoBoolean state);
int GameObject_Get_Layer(MonoObject* self);
void GameObject_Set_Layer(MonoObject* self, int layer);
// Static batching does not exist here: always false, and setting changes nothing.
MonoBoolean GameObject_Get_IsStatic(MonoObject* self);
void GameObject_Set_IsStatic(MonoObject* self, MonoBoolean value);
MonoBoolean GameObject_Get_IsStaticBatchable(MonoObject* self);
MonoString* GameObject_Get_Tag(MonoObject* self);
void GameObject_Set_Tag(MonoObject* self, MonoString* tag);
MonoBoolean GameObject_CompareTag(MonoObject* self, MonoString* tag);
MonoObject* GameObject_Find(MonoString* path);
MonoObject* GameObject_FindGameObjectWithTag(MonoString* tag);
MonoArray* GameObject_FindGameObjectsWithTag(MonoString* tag);
void GameObject_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void GameObject_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void GameObject_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
// Only reports that the member is gone; self is never looked at.
void GameObject_StopAnimation(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GAMEOBJECT_CALLS(X) \
    X("ZorvoEngine.Component::get_gameObject", Component_Get_GameObject) \
    X("ZorvoEngine.Component::get_transform", Component_Get_Transform) \
    X("ZorvoEngine.Component::get_light", Component_Get_Shortcut<ShortcutClassID::kLight>) \
    X("ZorvoEngine.Component::get_animation", Component_Get_Shortcut<ShortcutClassID::kAnimation>) \
    X("ZorvoEngine.Component::GetComponent", Component_GetComponent) \
    X("ZorvoEngine.Component::GetComponents", Component_GetComponents) \
    X("ZorvoEngine.Component::GetComponentsWithCorrectReturnType", Component_GetComponentsWithCorrectReturnType) \
    X("ZorvoEngine.Component::get_camera", Component_Get_Shortcut<ShortcutClassID::kCamera>) \
    X("ZorvoEngine.Component::get_rigidbody", Component_Get_Shortcut<ShortcutClassID::kRigidbody>) \
    X("ZorvoEngine.Component::get_constantForce", Component_Get_Shortcut<ShortcutClassID::kConstantForce>) \
    X("ZorvoEngine.Component::get_audio", Component_Get_Shortcut<ShortcutClassID::kAudioSource>) \
    X("ZorvoEngine.Component::get_networkView", Component_Get_Shortcut<ShortcutClassID::kNetworkView>) \
    X("ZorvoEngine.Component::get_hingeJoint", Component_Get_Shortcut<ShortcutClassID::kHingeJoint>) \
    X("ZorvoEngine.Component::get_renderer", Component_Get_Shortcut<ShortcutClassID::kRenderer>) \
    X("ZorvoEngine.Component::get_guiText", Component_Get_Shortcut<ShortcutClassID::kGUIText>) \
    X("ZorvoEngine.Component::get_guiElement", Component_Get_Shortcut<ShortcutClassID::kGUIElement>) \
    X("ZorvoEngine.Component::get_guiTexture", Component_Get_Shortcut<ShortcutClassID::kGUITexture>) \
    X("ZorvoEngine.Component::get_active", Component_Get_Active) \
    X("ZorvoEngine.Component::set_active", Component_Set_Active) \
    X("ZorvoEngine.Component::get_tag", Component_Get_Tag) \
    X("ZorvoEngine.Component::set_tag", Component_Set_Tag) \
    X("ZorvoEngine.Component::CompareTag", Component_CompareTag) \
    X("ZorvoEngine.Component::SendMessage", Component_SendMessage) \
    X("ZorvoEngine.Component::SendMessageUpwards", Component_SendMessageUpwards) \
    X("ZorvoEngine.Component::BroadcastMessage", Component_BroadcastMessage) \
    X("ZorvoEngine.GameObject::Internal_CreateGameObject", GameObject_Internal_CreateGameObject) \
    X("ZorvoEngine.GameObject::get_transform", GameObject_Get_Transform) \
    X("ZorvoEngine.GameObject::get_light", GameObject_Get_Shortcut<ShortcutClassID::kLight>) \
    X("ZorvoEngine.GameObject::get_animation", GameObject_Get_Shortcut<ShortcutClassID::kAnimation>) \
    X("ZorvoEngine.GameObject::GetComponent", GameObject_GetComponent) \
    X("ZorvoEngine.GameObject::GetComponentByName", GameObject_GetComponentByName) \
    X("ZorvoEngine.GameObject::GetComponentsInternal", GameObject_GetComponentsInternal) \
    X("ZorvoEngine.GameObject::Internal_AddComponentWithType", GameObject_Internal_AddComponentWithType) \
    X("ZorvoEngine.GameObject::AddComponent", GameObject_AddComponent) \
    X("ZorvoEngine.GameObject::get_active", GameObject_Get_Active) \
    X("ZorvoEngine.GameObject::set_active", GameObject_Set_Active) \
    X("ZorvoEngine.GameObject::SetActiveRecursively", GameObject_SetActiveRecursively) \
    X("ZorvoEngine.GameObject::get_layer", GameObject_Get_Layer) \
    X("ZorvoEngine.GameObject::set_layer", GameObject_Set_Layer) \
    X("ZorvoEngine.GameObject::get_camera", GameObject_Get_Shortcut<ShortcutClassID::kCamera>) \
    X("ZorvoEngine.GameObject::get_rigidbody", GameObject_Get_Shortcut<ShortcutClassID::kRigidbody>) \
    X("ZorvoEngine.GameObject::get_constantForce", GameObject_Get_Shortcut<ShortcutClassID::kConstantForce>) \
    X("ZorvoEngine.GameObject::get_audio", GameObject_Get_Shortcut<ShortcutClassID::kAudioSource>) \
    X("ZorvoEngine.GameObject::get_networkView", GameObject_Get_Shortcut<ShortcutClassID::kNetworkView>) \
    X("ZorvoEngine.GameObject::get_hingeJoint", GameObject_Get_Shortcut<ShortcutClassID::kHingeJoint>) \
    X("ZorvoEngine.GameObject::get_renderer", GameObject_Get_Shortcut<ShortcutClassID::kRenderer>) \
    X("ZorvoEngine.GameObject::get_guiText", GameObject_Get_Shortcut<ShortcutClassID::kGUIText>) \
    X("ZorvoEngine.GameObject::get_guiElement", GameObject_Get_Shortcut<ShortcutClassID::kGUIElement>) \
    X("ZorvoEngine.GameObject::get_guiTexture", GameObject_Get_Shortcut<ShortcutClassID::kGUITexture>) \
    X("ZorvoEngine.GameObject::get_isStatic", GameObject_Get_IsStatic) \
    X("ZorvoEngine.GameObject::set_isStatic", GameObject_Set_IsStatic) \
    X("ZorvoEngine.GameObject::get_isStaticBatchable", GameObject_Get_IsStaticBatchable) \
    X("ZorvoEngine.GameObject::get_tag", GameObject_Get_Tag) \
    X("ZorvoEngine.GameObject::set_tag", GameObject_Set_Tag) \
    X("ZorvoEngine.GameObject::CompareTag", GameObject_CompareTag) \
    X("ZorvoEngine.GameObject::Find", GameObject_Find) \
    X("ZorvoEngine.GameObject::FindGameObjectWithTag", GameObject_FindGameObjectWithTag) \
    X("ZorvoEngine.GameObject::FindGameObjectsWithTag", GameObject_FindGameObjectsWithTag) \
    X("ZorvoEngine.GameObject::SendMessage", GameObject_SendMessage) \
    X("ZorvoEngine.GameObject::SendMessageUpwards", GameObject_SendMessageUpwards) \
    X("ZorvoEngine.GameObject::BroadcastMessage", GameObject_BroadcastMessage) \
    X("ZorvoEngine.GameObject::StopAnimation", GameObject_StopAnimation)
