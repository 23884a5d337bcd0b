#pragma once

// Shader property names as scripts pass them: every binding that takes a
// property name turns the managed string into the shader system's ID here.

#include <mono/metadata/object.h>

#include "Runtime/GfxDevice/FastPropertyName.h"

// No name (ID -1, which no property has) for a null string; else the name's
// ID, registered on first use.
FastPropertyName ScriptingStringToPropertyName(MonoString* name);
inline int ScriptingStringToPropertyID(MonoString* name)
{
    return ScriptingStringToPropertyName(name).index;
}
