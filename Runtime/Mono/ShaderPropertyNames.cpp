#include "Runtime/Mono/ShaderPropertyNames.h"

#include "Runtime/Scripting/ScriptingUtility.h"

FastPropertyName ScriptingStringToPropertyName(MonoString* name)
{
    if (name == nullptr)
        return FastPropertyName();
    return FastPropertyName(ScriptingStringToCpp(name).c_str());
}
