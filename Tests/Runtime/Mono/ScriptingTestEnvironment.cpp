#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>

#include "Runtime/Scripting/ScriptingUtility.h"

namespace ScriptingTest
{
namespace
{
class ScriptingEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(StartScriptingRuntime()); }
};

const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new ScriptingEnvironment);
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
