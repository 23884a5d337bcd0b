#pragma once

// What the resource and asset-bundle bindings share: the check of the type a
// search asks for.

#include <mono/metadata/object.h>

// Raises NullReferenceException "(null)" for a null type, before a search does anything; false then.
bool CheckSearchType(MonoReflectionType* type);

