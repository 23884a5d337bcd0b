#pragma once

// Shader property names as scripts pass them: every binding that takes a
// property name turns the managed string into the shader system's ID here.

#include <mono/metadata/object.h>

// -1 (a name no property has) for a null string; else the name's ID,
// registered on first use.
int ScriptingStringToPropertyID(MonoString* name);
