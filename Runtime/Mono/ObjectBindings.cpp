#include "Runtime/Mono/ObjectBindings.h"

#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/BindingResolution.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"

MonoBoolean Object_CompareBaseObjects(MonoObject* lhs, MonoObject* rhs)
{
    const bool lhsNull = ScriptingObjectToObject(lhs) == nullptr;
    const bool rhsNull = ScriptingObjectToObject(rhs) == nullptr;
    if (lhsNull || rhsNull)
        return lhsNull && rhsNull;
    return reinterpret_cast<ScriptingObjectWrapper*>(lhs)->instanceID ==
           reinterpret_cast<ScriptingObjectWrapper*>(rhs)->instanceID;
}

MonoString* Object_Get_Name(MonoObject* self)
{
    Object* object = ResolveSelf<Object>(self);
    return object != nullptr ? StdStringToScripting(object->GetName()) : nullptr;
}

void Object_Set_Name(MonoObject* self, MonoString* name)
{
    if (Object* object = ResolveSelf<Object>(self))
        object->SetName(ScriptingStringToCppReturn(name));
}

MonoString* Object_ToString(MonoObject* self)
{
    return StdStringToScripting(GetObjectDescription(ScriptingObjectToObject(self)));
}

void Object_Destroy(MonoObject* object, float delay)
{
    const int instanceID = object != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(object)->instanceID : 0;
    DestroyObjectFromScripting(PPtr<Object>(instanceID), delay);
}

void Object_DestroyImmediate(MonoObject* object, MonoBoolean)
{
    DestroyImmediateFromScripting(ScriptingObjectToObject(object));
}
