#pragma once

// The scripting runtime starts once per process: a GoogleTest global
// environment starts it, creates the MonoManager over the test bundle and
// loads ZorvoEngine.dll and ZorvoTests.dll before the first test.

#include <string>
#include <vector>

#include <mono/metadata/object.h>

class MonoManager;

namespace ScriptingTest
{
// Assembly names of the test bundle's manager, in index order.
const std::vector<std::string>& TestAssemblyNames();
std::string BundleDataFolder();
MonoManager& Manager();
MonoClass* TestClass(const char* name);
MonoMethod* TestMethod(const char* className, const char* methodName);
// Calls a static method of a test class; the test fails when it throws.
MonoObject* CallStatic(const char* className, const char* methodName, void** arguments);
std::string CallStaticForString(const char* className, const char* methodName, void** arguments);
}
