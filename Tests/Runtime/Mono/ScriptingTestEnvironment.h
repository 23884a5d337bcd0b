#pragma once

// The scripting runtime starts once per process: a GoogleTest global
// environment starts it before the first test.

#include <string>

#include "Tests/Support/ScriptingRuntimeStart.h"

namespace ScriptingTest
{
// Calls a static method of a test class; the test fails when it throws.
MonoObject* CallStatic(const char* className, const char* methodName, void** arguments);
std::string CallStaticForString(const char* className, const char* methodName, void** arguments);
}
