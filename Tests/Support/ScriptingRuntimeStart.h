#pragma once

// The scripting runtime over the test bundle, without a test framework: it
// starts once per process, creates the MonoManager and loads ZorvoEngine.dll
// and ZorvoTests.dll. The tests' global environment and the call-path
// benchmarks both start it here.

#include <string>
#include <vector>

#include <mono/metadata/object.h>

class MonoManager;

namespace ScriptingTest
{
// Assembly names of the test bundle's manager, in index order.
const std::vector<std::string>& TestAssemblyNames();
std::string BundleDataFolder();
// Registers the classes, starts the runtime with every internal call and
// loads the assemblies; false when any step fails.
bool StartScriptingRuntime();
MonoManager& Manager();
MonoClass* TestClass(const char* name);
MonoMethod* TestMethod(const char* className, const char* methodName);
}
