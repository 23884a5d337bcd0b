#include "Runtime/Mono/ShaderPropertyNames.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Scripting/ScriptingUtility.h"

int ScriptingStringToPropertyID(MonoString* name)
{
    if (name == nullptr)
        return -1;
    return FastPropertyName(ScriptingStringToCpp(name).c_str()).index;
}
