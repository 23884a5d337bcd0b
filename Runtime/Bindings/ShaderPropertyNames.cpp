#include "Runtime/Bindings/ShaderPropertyNames.h"

#include "Runtime/Scripting/ScriptingUtility.h"

FastPropertyName ScriptingStringToPropertyName(MonoString* name)
{
    if (name == nullptr)
        return FastPropertyName();
    return FastPropertyName(ScriptingStringToCpp(name).c_str());
}
