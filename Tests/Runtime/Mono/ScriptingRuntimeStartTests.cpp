// The runtime starts once per process, so its start and end are tested in a
// process of their own, in order, in one test.

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Bindings/ScriptingCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
int s_PreprocessorCalls = 0;

void CountingPreprocessor(const char*, std::string&, std::string&, int, std::string&, int&, int, int)
{
    ++s_PreprocessorCalls;
}
}

TEST(ScriptingRuntimeStart, StartsOnceAndShutsDownTheLogHook)
{
    const std::string managed = JoinPath(ZORVO_TEST_BUNDLE_DATA, "Managed");
    EXPECT_FALSE(MonoManager::InitializeMonoRuntime({}, managed, GetAllScriptingCalls())) << "no search folder";

    LogRecorder startLog;
    ASSERT_TRUE(MonoManager::InitializeMonoRuntime({managed, "/second"}, managed, GetAllScriptingCalls()));
    const std::vector<std::string> lines = startLog.ConsoleLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Mono path[0] = '" + managed + "'\n");
    EXPECT_EQ(lines[1], "Mono path[1] = '/second'\n");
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
