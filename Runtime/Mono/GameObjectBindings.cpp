#include "Runtime/Mono/GameObjectBindings.h"

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectExport.h"
#include "Runtime/Mono/BindingResolution.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"

namespace
{
constexpr int kTransformClassID = 4;

// The game object of the component behind the handle; raises when either is missing.
Zorvo::GameObject* ResolveComponentGameObject(MonoObject* self)
{
    Zorvo::Component* component = ResolveSelf<Zorvo::Component>(self);
    if (component == nullptr)
        return nullptr;
    Zorvo::GameObject* gameObject = component->GetGameObjectPtr();
    if (gameObject == nullptr)
        RaiseZorvoException("The component is not attached to any game object!");
    return gameObject;
}

MonoObject* FirstComponentOfType(Zorvo::GameObject& gameObject, MonoReflectionType* type)
{
    MonoClass* klass = type != nullptr ? GetScriptingClassFromSystemType(type) : nullptr;
    if (klass == nullptr)
        return nullptr;
    std::vector<Zorvo::Component*> found;
    FindComponentsOfScriptingType(gameObject, klass, true, false, true, found);
    return found.empty() ? nullptr : ObjectToScriptingObject(found.front());
}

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
} // namespace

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
    return gameObject != nullptr ? FirstComponentOfType(*gameObject, type) : nullptr;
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
    return gameObject != nullptr ? FirstComponentOfType(*gameObject, type) : nullptr;
}

MonoObject* GameObject_Internal_AddComponentWithType(MonoObject* self, MonoReflectionType* type)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    return gameObject != nullptr ? ScriptingAddComponentWithType(*gameObject, reinterpret_cast<MonoObject*>(type))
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
