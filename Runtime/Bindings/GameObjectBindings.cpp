#include "Runtime/Bindings/GameObjectBindings.h"

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/GameCode/GameObjectExport.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kTransformClassID = 4;

MonoObject* TransformOf(Zorvo::GameObject& gameObject)
{
    return ObjectToScriptingObject(gameObject.FindComponentExactType(kTransformClassID));
}

void SetGameObjectActive(Zorvo::GameObject& gameObject, bool active)
{
    if (active)
        gameObject.Activate();
    else
        gameObject.Deactivate(Zorvo::kNormalDeactivate);
}

MonoString* TagOf(Zorvo::GameObject& gameObject)
{
    const std::string& name = TagManager::TagToString(gameObject.GetTag());
    if (name.empty())
    {
        RaiseZorvoException("GameObject has undefined tag!");
        return nullptr;
    }
    return StdStringToScripting(name);
}

void SetTagOf(Zorvo::GameObject& gameObject, MonoString* tag)
{
    const int value = ScriptingTagNameToTag(tag);
    if (value != -1)
        gameObject.SetTag(static_cast<uint16_t>(value));
}

// Self is resolved only once the tag is known to exist.
MonoBoolean CompareTagOf(MonoObject* self, MonoString* tag, Zorvo::GameObject* (*resolve)(MonoObject*))
{
    const int value = ScriptingTagNameToTag(tag);
    if (value == -1)
        return false;
    Zorvo::GameObject* gameObject = resolve(self);
    return gameObject != nullptr && gameObject->GetTag() == value;
}

Zorvo::GameObject* ResolveGameObject(MonoObject* self)
{
    return ResolveSelf<Zorvo::GameObject>(self);
}

MonoArray* ComponentsOfType(Zorvo::GameObject* gameObject, MonoReflectionType* type, bool typedResult)
{
    return gameObject != nullptr ? ScriptingGetComponentsOfType(*gameObject, type, typedResult, false, true) : nullptr;
}

MonoObject* ComponentOfClass(Zorvo::GameObject* gameObject, int classID)
{
    return gameObject != nullptr ? ObjectToScriptingObject(gameObject->FindComponent(classID)) : nullptr;
}
} // namespace

MonoObject* Component_FindComponentOfClass(MonoObject* self, int classID)
{
    return ComponentOfClass(ResolveComponentGameObject(self), classID);
}

MonoObject* GameObject_FindComponentOfClass(MonoObject* self, int classID)
{
    return ComponentOfClass(ResolveSelf<Zorvo::GameObject>(self), classID);
}

MonoObject* Component_Get_GameObject(MonoObject* self)
{
    Zorvo::Component* component = ResolveSelf<Zorvo::Component>(self);
    return component != nullptr ? ObjectToScriptingObject(component->GetGameObjectPtr()) : nullptr;
}

MonoObject* Component_Get_Transform(MonoObject* self)
{
    Zorvo::GameObject* gameObject = ResolveComponentGameObject(self);
    return gameObject != nullptr ? TransformOf(*gameObject) : nullptr;
}

MonoObject* Component_GetComponent(MonoObject* self, MonoReflectionType* type)
{
    Zorvo::GameObject* gameObject = ResolveComponentGameObject(self);
    return gameObject != nullptr ? ScriptingGetComponentOfType(*gameObject, type) : nullptr;
}

MonoArray* Component_GetComponents(MonoObject* self, MonoReflectionType* type)
{
    return ComponentsOfType(ResolveComponentGameObject(self), type, false);
}

MonoArray* Component_GetComponentsWithCorrectReturnType(MonoObject* self, MonoReflectionType* type)
{
    return ComponentsOfType(ResolveComponentGameObject(self), type, true);
}

MonoBoolean Component_Get_Active(MonoObject* self)
{
    Zorvo::Component* component = ResolveSelf<Zorvo::Component>(self);
    return component != nullptr && component->IsActive();
}

void Component_Set_Active(MonoObject* self, MonoBoolean value)
{
    if (Zorvo::GameObject* gameObject = ResolveComponentGameObject(self))
        SetGameObjectActive(*gameObject, value != 0);
}

MonoString* Component_Get_Tag(MonoObject* self)
{
    Zorvo::GameObject* gameObject = ResolveComponentGameObject(self);
    return gameObject != nullptr ? TagOf(*gameObject) : nullptr;
}

void Component_Set_Tag(MonoObject* self, MonoString* tag)
{
    if (Zorvo::GameObject* gameObject = ResolveComponentGameObject(self))
        SetTagOf(*gameObject, tag);
}

MonoBoolean Component_CompareTag(MonoObject* self, MonoString* tag)
{
    return CompareTagOf(self, tag, ResolveComponentGameObject);
}

void Component_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    if (Zorvo::GameObject* gameObject = ResolveComponentGameObject(self))
        ScriptingSendMessage(*gameObject, methodName, value);
}

void Component_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    if (Zorvo::GameObject* gameObject = ResolveComponentGameObject(self))
        ScriptingSendMessageUpwards(*gameObject, methodName, value);
}

void Component_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    if (Zorvo::GameObject* gameObject = ResolveComponentGameObject(self))
        ScriptingBroadcastMessage(*gameObject, methodName, value);
}

void GameObject_Internal_CreateGameObject(MonoObject* self, MonoString* name)
{
    const std::string converted = name != nullptr ? ScriptingStringToCpp(name) : std::string();
    Zorvo::GameObject* gameObject = ScriptingCreateGameObject(name != nullptr ? converted.c_str() : nullptr);
    CreateScriptingObjectForObject(self, gameObject);
}

MonoObject* GameObject_Get_Transform(MonoObject* self)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    return gameObject != nullptr ? TransformOf(*gameObject) : nullptr;
}

MonoObject* GameObject_GetComponent(MonoObject* self, MonoReflectionType* type)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    return gameObject != nullptr ? ScriptingGetComponentOfType(*gameObject, type) : nullptr;
}

MonoObject* GameObject_GetComponentByName(MonoObject* self, MonoString* type)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    return gameObject != nullptr ? ScriptingGetComponentByName(*gameObject, type) : nullptr;
}

MonoArray* GameObject_GetComponentsInternal(MonoObject* self, MonoReflectionType* type,
                                            MonoBoolean useSearchTypeAsArrayReturnType, MonoBoolean recursive,
                                            MonoBoolean includeInactive)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    return gameObject != nullptr ? ScriptingGetComponentsOfType(*gameObject, type, useSearchTypeAsArrayReturnType != 0,
                                                                recursive != 0, includeInactive != 0)
                                 : nullptr;
}

MonoObject* GameObject_Internal_AddComponentWithType(MonoObject* self, MonoReflectionType* type)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    return gameObject != nullptr ? ScriptingAddComponentWithType(*gameObject, reinterpret_cast<MonoObject*>(type))
                                 : nullptr;
}

MonoObject* GameObject_AddComponent(MonoObject* self, MonoString* className)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    return gameObject != nullptr ? ScriptingAddComponentByName(*gameObject, ScriptingStringToCpp(className).c_str())
                                 : nullptr;
}

MonoBoolean GameObject_Get_Active(MonoObject* self)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    return gameObject != nullptr && gameObject->IsActive();
}

void GameObject_Set_Active(MonoObject* self, MonoBoolean value)
{
    if (Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self))
        SetGameObjectActive(*gameObject, value != 0);
}

void GameObject_SetActiveRecursively(MonoObject* self, MonoBoolean state)
{
    if (Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self))
        gameObject->SetActiveRecursively(state != 0);
}

int GameObject_Get_Layer(MonoObject* self)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    return gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
}

void GameObject_Set_Layer(MonoObject* self, int layer)
{
    if (Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self))
        gameObject->SetLayer(static_cast<uint32_t>(layer));
}

MonoBoolean GameObject_Get_IsStatic(MonoObject* self)
{
    ResolveSelf<Zorvo::GameObject>(self);
    return false;
}

void GameObject_Set_IsStatic(MonoObject* self, MonoBoolean)
{
    ResolveSelf<Zorvo::GameObject>(self);
}

MonoBoolean GameObject_Get_IsStaticBatchable(MonoObject* self)
{
    ResolveSelf<Zorvo::GameObject>(self);
    return false;
}

MonoString* GameObject_Get_Tag(MonoObject* self)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    return gameObject != nullptr ? TagOf(*gameObject) : nullptr;
}

void GameObject_Set_Tag(MonoObject* self, MonoString* tag)
{
    if (Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self))
        SetTagOf(*gameObject, tag);
}

MonoBoolean GameObject_CompareTag(MonoObject* self, MonoString* tag)
{
    return CompareTagOf(self, tag, ResolveGameObject);
}

MonoObject* GameObject_Find(MonoString* path)
{
    Transform* transform = FindActiveTransformWithPath(ScriptingStringToCpp(path).c_str());
    return transform != nullptr ? ObjectToScriptingObject(transform->GetGameObjectPtr()) : nullptr;
}

MonoObject* GameObject_FindGameObjectWithTag(MonoString* tag)
{
    const int value = ScriptingTagNameToTag(tag);
    return value != -1 ? ObjectToScriptingObject(FindGameObjectWithTag(value)) : nullptr;
}

MonoArray* GameObject_FindGameObjectsWithTag(MonoString* tag)
{
    const int value = ScriptingTagNameToTag(tag);
    if (value == -1)
        return nullptr;
    // Kept between calls; every call refills it and copies it into its own array.
    static std::vector<Zorvo::GameObject*> s_Found;
    s_Found.clear();
    FindGameObjectsWithTag(value, s_Found);
    return ObjectsToScriptingArray(ClassIDToScriptingClass(Zorvo::GameObject::kClassID), s_Found,
                                   UnwrappedElements::kLeaveOut);
}

void GameObject_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    if (Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self))
        ScriptingSendMessage(*gameObject, methodName, value);
}

void GameObject_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    if (Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self))
        ScriptingSendMessageUpwards(*gameObject, methodName, value);
}

void GameObject_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    if (Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self))
        ScriptingBroadcastMessage(*gameObject, methodName, value);
}

void GameObject_StopAnimation(MonoObject*)
{
    ErrorString("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();");
}
