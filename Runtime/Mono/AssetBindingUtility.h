#pragma once

// What the resource and asset-bundle bindings share: the check of the type a
// search asks for, and the managed arrays of found objects.

#include <vector>

#include <mono/metadata/object.h>

class Object;

// Raises NullReferenceException "(null)" for a null type, before a search does anything; false then.
bool CheckSearchType(MonoReflectionType* type);

// A managed ZorvoEngine.Object[] of the wrappers of engine objects, in order;
// objects without a managed class leave their element null.
MonoArray* ObjectsToScriptingObjectArray(const std::vector<Object*>& objects);
