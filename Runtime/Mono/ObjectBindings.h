#pragma once

// Native bodies of the ZorvoEngine.Object internal calls.

#include <mono/metadata/object.h>

// Managed bool is one byte. Both sides count as null when they are null references or no longer resolve.
MonoBoolean Object_CompareBaseObjects(MonoObject* lhs, MonoObject* rhs);
