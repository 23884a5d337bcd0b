#include "Runtime/Mono/ObjectBindings.h"

#include "Runtime/Scripting/ScriptingUtility.h"

MonoBoolean Object_CompareBaseObjects(MonoObject* lhs, MonoObject* rhs)
{
    const bool lhsNull = ScriptingObjectToObject(lhs) == nullptr;
    const bool rhsNull = ScriptingObjectToObject(rhs) == nullptr;
    if (lhsNull || rhsNull)
        return lhsNull && rhsNull;
    return reinterpret_cast<ScriptingObjectWrapper*>(lhs)->instanceID ==
           reinterpret_cast<ScriptingObjectWrapper*>(rhs)->instanceID;
}
