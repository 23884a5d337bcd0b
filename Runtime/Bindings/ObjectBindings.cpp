#include "Runtime/Bindings/ObjectBindings.h"

#include <cmath>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Player/PlayerLevelLoading.h"
#include "Runtime/Utilities/LogAssert.h"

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

int Object_Get_HideFlags(MonoObject* self)
{
    Object* object = ResolveSelf<Object>(self);
    return object != nullptr ? object->GetHideFlags() : 0;
}

void Object_Set_HideFlags(MonoObject* self, int flags)
{
    if (Object* object = ResolveSelf<Object>(self))
        object->SetHideFlags(flags);
}

void Object_Destroy(MonoObject* object, float delay)
{
    const int instanceID = object != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(object)->instanceID : 0;
    // A delay that is not a number never comes due nor is ever passed.
    if (std::isnan(delay))
    {
        const Object* target = PPtr<Object>(instanceID);
        ErrorStringObject(FormatString("Object.Destroy of '%s': the delay NaN is not a number; the object is not "
                                       "destroyed.",
                                       (target != nullptr ? target->GetName() : std::string()).c_str()),
                          instanceID);
        return;
    }
    DestroyObjectFromScripting(PPtr<Object>(instanceID), delay);
}

void Object_DestroyImmediate(MonoObject* object, MonoBoolean)
{
    DestroyImmediateFromScripting(ScriptingObjectToObject(object));
}

void Object_DontDestroyOnLoad(MonoObject* object)
{
    if (Object* resolved = ScriptingObjectToObject(object))
        DontDestroyOnLoad(resolved);
}

MonoObject* Object_Internal_CloneSingle(MonoObject* data)
{
    Object* source = ResolveSelf<Object>(data);
    return source != nullptr ? ObjectToScriptingObject(Instantiate(*source)) : nullptr;
}

MonoObject* Object_Internal_InstantiateSingle(MonoObject* data, const Vector3f* position, const Quaternionf* rotation)
{
    Object* source = ResolveSelf<Object>(data);
    return source != nullptr ? ObjectToScriptingObject(Instantiate(*source, *position, *rotation)) : nullptr;
}

MonoArray* Object_FindObjectsOfType(MonoReflectionType* type)
{
    return FindAllObjectsOfType(type, kFindSceneObjects);
}

MonoArray* Object_FindObjectsOfTypeIncludingAssets(MonoReflectionType* type)
{
    return FindAllObjectsOfType(type, kFindAllLoadedObjects);
}
