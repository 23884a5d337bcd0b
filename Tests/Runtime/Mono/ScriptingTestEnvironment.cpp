#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bindings/ScriptingCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace ScriptingTest
{
namespace
{
MonoManager* s_Manager = nullptr;

class ScriptingEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterClass_MonoManager();
        RegisterClass_MonoScript();
        RegisterAllClasses();
        InitializeAllClasses();
        InitializeManagerContext();
        SetBaseFolder(BundleDataFolder());

        const std::string managed = JoinPath(BundleDataFolder(), "Managed");
        ASSERT_TRUE(MonoManager::InitializeMonoRuntime({managed}, managed, GetAllScriptingCalls()));
        s_Manager = static_cast<MonoManager*>(CreateObjectFromClassID(MonoManager::kClassID, 0, kMemDefault, CreateLocked));
        ASSERT_NE(s_Manager, nullptr);
        SetManagerInContext(ManagerContext::kMonoManager, s_Manager);
        s_Manager->GetAssemblyNames() = TestAssemblyNames();
        ASSERT_EQ(s_Manager->ReloadAssembly(s_Manager->GetAvailableAssemblyMask()), MonoManager::kReloadSucceeded);
    }
};

const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new ScriptingEnvironment);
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

MonoObject* CallStatic(const char* className, const char* methodName, void** arguments)
{
    MonoMethod* method = TestMethod(className, methodName);
    EXPECT_NE(method, nullptr) << className << "." << methodName;
    if (method == nullptr)
        return nullptr;
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &exception);
    if (exception != nullptr)
    {
        MonoObject* nested = nullptr;
        MonoString* text = mono_object_to_string(exception, &nested);
        ADD_FAILURE() << className << "." << methodName << " threw "
                      << (nested == nullptr ? ScriptingStringToCpp(text) : std::string("(no text)"));
    }
    return result;
}

std::string CallStaticForString(const char* className, const char* methodName, void** arguments)
{
    return ScriptingStringToCpp(reinterpret_cast<MonoString*>(CallStatic(className, methodName, arguments)));
}
}
