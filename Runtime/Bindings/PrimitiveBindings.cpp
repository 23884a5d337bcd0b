#include "Runtime/Bindings/PrimitiveBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Filters/CreatePrimitive.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Utilities/LogAssert.h"

MonoObject* GameObject_CreatePrimitive(int type)
{
    Zorvo::GameObject* primitive = CreatePrimitive(type);
    if (primitive == nullptr)
        ErrorStringMsg("CreatePrimitive: %d is no primitive type (0 to 4); no game object is made.", type);
    return ObjectToScriptingObject(primitive);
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
