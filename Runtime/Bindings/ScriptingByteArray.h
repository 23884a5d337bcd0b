#pragma once

// A new managed byte array holding a copy of the bytes.

#include <cstddef>

#include <mono/metadata/object.h>

MonoArray* BytesToScriptingArray(const void* bytes, size_t length);
