#include <gtest/gtest.h>

#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using ScriptingTest::CallStaticForString;

TEST(ProfilerFromScript, EverySetterReportsTheMissingProfilerAndNothingChanges)
{
    LogRecorder log;
    EXPECT_EQ(CallStaticForString("ProfilerScenarios", "Use", nullptr),
              "supported=False enabled=False binary=False file=null heap=0 size=0");
    EXPECT_EQ(log.Containing("Profiler is not supported in this build").size(), 3u);
}

TEST(ProfilerFromScript, ReproductionScreenshotsRaise)
{
    EXPECT_EQ(CallStaticForString("ProfilerScenarios", "Screenshot", nullptr),
              "ZorvoException: This method only works with internal development builds.");
}
}
