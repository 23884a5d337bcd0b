#include <string>

#include <gtest/gtest.h>

#include "Tests/Runtime/Bindings/ScriptingApiFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

class ConsoleWriterFromScript : public ScriptingTest::ScriptingApiFixture
{
};

TEST_F(ConsoleWriterFromScript, ConsoleOutputReachesThePlatformConsoleUnchangedAndBypassesTheLog)
{
    CallStatic("LogScenarios", "Record", nullptr);
    LogRecorder log;
    CallStatic("LogScenarios", "WriteThroughConsole", nullptr);

    // Line writes arrive in pieces through the base writer; together they are the text, unchanged.
    std::string printed;
    for (const std::string& piece : log.ConsoleLines())
        printed += piece;
    EXPECT_EQ(printed, "abcdline 7\n\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(log.ConsoleLines().front(), "abc") << "a string is printed in one piece";
    EXPECT_TRUE(log.Logs().empty()) << "the engine log sees none of it";
    EXPECT_EQ(CallStaticForString("LogScenarios", "Received", nullptr), "") << "nor does the log callback";
    CallStatic("LogScenarios", "StopRecording", nullptr);
}
}
