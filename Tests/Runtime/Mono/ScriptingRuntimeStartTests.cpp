// The runtime starts once per process, so its start and end are tested in a
// process of their own, in order, in one test.

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Bindings/ScriptingCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
int s_PreprocessorCalls = 0;
std::vector<std::string> s_ConsoleLines;

void CountingPreprocessor(const char*, std::string&, std::string&, int, std::string&, int&, int, int)
{
    ++s_PreprocessorCalls;
}

void RecordConsole(int, const char* format, va_list arguments)
{
    char line[1024];
    vsnprintf(line, sizeof(line), format, arguments);
    s_ConsoleLines.push_back(line);
}
}

TEST(ScriptingRuntimeStart, StartsOnceAndShutsDownTheLogHook)
{
    const std::string managed = JoinPath(ZORVO_TEST_BUNDLE_DATA, "Managed");
    EXPECT_FALSE(MonoManager::InitializeMonoRuntime({}, managed, GetAllScriptingCalls())) << "no search folder";

    SetConsoleHook(&RecordConsole);
    ASSERT_TRUE(MonoManager::InitializeMonoRuntime({managed, "/second"}, managed, GetAllScriptingCalls()));
    SetConsoleHook(nullptr);
    ASSERT_GE(s_ConsoleLines.size(), 2u);
    EXPECT_EQ(s_ConsoleLines[0], "Mono path[0] = '" + managed + "'\n");
    EXPECT_EQ(s_ConsoleLines[1], "Mono path[1] = '/second'\n");
    EXPECT_EQ(GetRuntimeSearchFolders(), (std::vector<std::string>{managed, "/second"}));

    EXPECT_FALSE(MonoManager::InitializeMonoRuntime({managed}, managed, GetAllScriptingCalls()))
        << "a second start is refused";

    SetLogEntryPreprocessor(&CountingPreprocessor);
    ErrorString("before shutdown");
    EXPECT_EQ(s_PreprocessorCalls, 1);
    ShutdownScriptingRuntime();
    ErrorString("after shutdown");
    EXPECT_EQ(s_PreprocessorCalls, 1) << "the shutdown removes the entry pre-processor";
}
