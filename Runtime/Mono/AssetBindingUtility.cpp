#include "Runtime/Mono/AssetBindingUtility.h"

#include <mono/metadata/appdomain.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"

bool CheckSearchType(MonoReflectionType* type)
{
    if (type != nullptr)
        return true;
    RaiseNullExceptionWithMessage("(null)");
    return false;
}

MonoArray* ObjectsToScriptingObjectArray(const std::vector<Object*>& objects)
{
    MonoArray* result = mono_array_new(mono_domain_get(), ClassIDToScriptingClass(Object::kClassID), objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        mono_array_setref(result, i, ObjectToScriptingObject(objects[i]));
    return result;
}
