#include <string>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "Runtime/Bindings/DebugBindings.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Runtime/Bindings/ScriptingApiFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

class DebugFromScript : public ScriptingTest::ScriptingApiFixture
{
};

// A managed handle carrying only an instance ID, as a wrapper of a not yet loaded object does.
MonoObject* HandleWithInstanceID(int instanceID)
{
    MonoObject* handle = mono_object_new(mono_domain_get(),
                                         ScriptingTest::Manager().GetCommonClasses().GetClass(kCommonObject));
    reinterpret_cast<ScriptingObjectWrapper*>(handle)->instanceID = instanceID;
    return handle;
}

TEST_F(DebugFromScript, EachLevelReachesTheReporterWithItsModeContextAndSource)
{
    LogRecorder log;
    void* arguments[] = {HandleWithInstanceID(4242)};
    CallStatic("LogScenarios", "LogEveryLevel", arguments);

    struct Expected
    {
        const char* message;
        int mode;
        int instanceID;
    };
    const Expected expected[] = {
        {"plain", kLogFlagScriptingLog, 4242},
        {"careful", kLogFlagScriptingWarning, 0},
        {"broken", kLogFlagScriptingError, 4242},
        {"Null", kLogFlagScriptingLog, 0},
        {"42", kLogFlagScriptingLog, 0},
    };
    ASSERT_EQ(log.Logs().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const RecordedLog entry = log.Logs()[i];
        EXPECT_EQ(entry.message, expected[i].message);
        EXPECT_EQ(entry.mode, expected[i].mode) << entry.message;
        EXPECT_EQ(entry.instanceID, expected[i].instanceID) << entry.message;
        EXPECT_EQ(entry.file, "Runtime/Mono/DebugBindings") << entry.message;
        EXPECT_GT(entry.line, 0);
    }
    ASSERT_FALSE(log.ConsoleLines().empty());
    EXPECT_EQ(log.ConsoleLines()[0].rfind("plain", 0), 0u);
    EXPECT_NE(log.ConsoleLines()[0].find("(Filename: Runtime/Mono/DebugBindings Line: "), std::string::npos)
        << "the console line carries the binding's location";
}

TEST_F(DebugFromScript, NullWarningsAndErrorsRaiseInsteadOfLogging)
{
    LogRecorder log;
    for (int level : {1, 2})
    {
        void* arguments[] = {&level};
        EXPECT_EQ(CallStaticForString("LogScenarios", "LogNull", arguments), "NullReferenceException");
    }
    EXPECT_TRUE(log.Logs().empty());
}

TEST_F(DebugFromScript, LevelsAboveTwoAreErrors)
{
    LogRecorder log;
    Debug_Internal_Log(7, CppStringToScripting("seven"), nullptr);
    ASSERT_EQ(log.Logs().size(), 1u);
    EXPECT_EQ(log.Logs()[0].mode, kLogFlagScriptingError);
    EXPECT_EQ(LogTypeFromMode(log.Logs()[0].mode), LogType_Error);
}

TEST_F(DebugFromScript, DrawingAndBreakingLeaveNoTrace)
{
    LogRecorder log;
    CallStatic("LogScenarios", "DrawAndBreak", nullptr);
    EXPECT_TRUE(log.Logs().empty());
    EXPECT_TRUE(log.ConsoleLines().empty());
}

TEST_F(DebugFromScript, DebugBuildFlagComesFromTheBuildSettings)
{
    for (bool debugBuild : {true, false})
    {
        m_Build->isDebugBuild = debugBuild;
        MonoObject* result = CallStatic("LogScenarios", "IsDebugBuild", nullptr);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(*static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0, debugBuild);
    }
}
}
