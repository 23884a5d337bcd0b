#include "Runtime/Mono/AssetBindingUtility.h"

#include "Runtime/Scripting/ScriptingExceptions.h"

bool CheckSearchType(MonoReflectionType* type)
{
    if (type != nullptr)
        return true;
    RaiseNullExceptionWithMessage("(null)");
    return false;
}
