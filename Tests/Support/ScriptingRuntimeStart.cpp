#include "Tests/Support/ScriptingRuntimeStart.h"

#include <mono/metadata/class.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bindings/ScriptingCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace ScriptingTest
{
namespace
{
MonoManager* s_Manager = nullptr;
}

const std::vector<std::string>& TestAssemblyNames()
{
    // Index 1 is never loaded although its file exists; index 3 is absent from the bundle.
    static const std::vector<std::string> names = {"ZorvoEngine.dll", "ZorvoEngine.dll", "ZorvoTests.dll",
                                                   "Missing.dll"};
    return names;
}

std::string BundleDataFolder()
{
    return ZORVO_TEST_BUNDLE_DATA;
}

bool StartScriptingRuntime()
{
    RegisterClass_MonoManager();
    RegisterClass_MonoScript();
    RegisterAllClasses();
    InitializeAllClasses();
    InitializeManagerContext();
    SetBaseFolder(BundleDataFolder());

    const std::string managed = JoinPath(BundleDataFolder(), "Managed");
    if (!MonoManager::InitializeMonoRuntime({managed}, managed, GetAllScriptingCalls()))
        return false;
    s_Manager = static_cast<MonoManager*>(CreateObjectFromClassID(MonoManager::kClassID, 0, kMemDefault, CreateLocked));
    if (s_Manager == nullptr)
        return false;
    SetManagerInContext(ManagerContext::kMonoManager, s_Manager);
    s_Manager->GetAssemblyNames() = TestAssemblyNames();
    return s_Manager->ReloadAssembly(s_Manager->GetAvailableAssemblyMask()) == MonoManager::kReloadSucceeded;
}

MonoManager& Manager()
{
    return *s_Manager;
}

MonoClass* TestClass(const char* name)
{
    return Manager().FindScriptingClass(name, "ZorvoTests");
}

MonoMethod* TestMethod(const char* className, const char* methodName)
{
    MonoClass* klass = TestClass(className);
    return klass != nullptr ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
}
}
