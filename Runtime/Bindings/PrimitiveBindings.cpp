#include "Runtime/Bindings/PrimitiveBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Filters/CreatePrimitive.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"

MonoObject* GameObject_CreatePrimitive(int type)
{
    return ObjectToScriptingObject(CreatePrimitive(type));
}

MonoObject* Component_Get_Collider(MonoObject* self)
{
    Zorvo::GameObject* gameObject = ResolveComponentGameObject(self);
    return gameObject != nullptr ? ObjectToScriptingObject(gameObject->FindComponent(Collider::kClassID)) : nullptr;
}

MonoObject* GameObject_Get_Collider(MonoObject* self)
{
    Zorvo::GameObject* gameObject = ResolveSelf<Zorvo::GameObject>(self);
    return gameObject != nullptr ? ObjectToScriptingObject(gameObject->FindComponent(Collider::kClassID)) : nullptr;
}
