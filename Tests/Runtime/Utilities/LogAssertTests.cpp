#include "Runtime/Utilities/LogAssert.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Tests/Runtime/Utilities/ConsoleCapture.h"

namespace
{
// What the scripts' log callback was given, in order.
struct CallbackEntry
{
    std::string message;
    std::string stackTrace;
    int logType;
};

std::vector<CallbackEntry> s_CallbackEntries;

void RecordCallback(const std::string& message, const std::string& stackTrace, int logType)
{
    s_CallbackEntries.push_back({message, stackTrace, logType});
}

std::vector<std::string> CallbackMessages()
{
    std::vector<std::string> messages;
    for (const CallbackEntry& entry : s_CallbackEntries)
        messages.push_back(entry.message);
    return messages;
}

class LogAssertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetLogStateForTests();
        s_CallbackEntries.clear();
    }
    void TearDown() override { ResetLogStateForTests(); }
};

struct ModeCase
{
    int mode;
    LogType expected;
};

TEST_F(LogAssertTest, LogTypeFromModeClassifiesEveryEngineMode)
{
    const ModeCase cases[] = {
        {0x1, LogType_Error},       {0x2, LogType_Assert},     {0x4, LogType_Log},
        {0x11, LogType_Error},      {0x44, LogType_Error},     {0x200, LogType_Warning},
        {0x804, LogType_Error},     {0x8011, LogType_Error},   {0x4100, LogType_Error},
        {0x4200, LogType_Warning},  {0x4400, LogType_Log},     {0x20104, LogType_Exception},
        {0x3, LogType_Error},       {0x1000, LogType_Warning}, {0x0, LogType_Log},
    };
    for (const ModeCase& c : cases)
        EXPECT_EQ(c.expected, LogTypeFromMode(c.mode)) << "mode 0x" << std::hex << c.mode;
}

TEST_F(LogAssertTest, ReportMessagePrintsTwoLineFormWithoutErrorNumber)
{
    ConsoleCapture capture;
    EXPECT_EQ(0, ReportMessage("Stale touch detected!", 0, "Runtime/Input/TouchInput", 120, kLogFlagError));
    EXPECT_EQ("Stale touch detected!\n \n(Filename: Runtime/Input/TouchInput Line: 120)\n\n", capture.Stop());
}

TEST_F(LogAssertTest, ReportMessagePrintsErrorNumberInDecimal)
{
    ConsoleCapture capture;
    ReportMessage("Disk trouble", 5, "Runtime/Utilities/File", -7, kLogFlagWarning);
    EXPECT_EQ("Disk trouble\n \n(Error: 5 Filename: Runtime/Utilities/File Line: -7)\n\n", capture.Stop());
}

TEST_F(LogAssertTest, MessageTextIsNotTakenAsFormat)
{
    ConsoleCapture capture;
    ReportMessageString(std::string("100% %s done"), 0, "f", 1, kLogFlagLog);
    EXPECT_EQ("100% %s done\n \n(Filename: f Line: 1)\n\n", capture.Stop());
}

struct CoreFormatCase
{
    const char* message;
    const char* consoleTrace;
    int errorNumber;
    const char* expected;
};

TEST_F(LogAssertTest, ReportMessageCoreChoosesFormatByErrorNumberAndLineBreak)
{
    const CoreFormatCase cases[] = {
        {"Boom", nullptr, 0, "Boom (Filename: a.cs Line: 3)\n"},
        {"Boom", nullptr, 9, "Boom (Error: 9 Filename: a.cs Line: 3)\n"},
        {"Boom", "at A()\nat B()", 0, "Boom\nat A()\nat B() \n(Filename: a.cs Line: 3)\n\n"},
        {"Boom", "at A()", 9, "Boom\nat A() \n(Error: 9 Filename: a.cs Line: 3)\n\n"},
        {"Two\nlines", nullptr, 0, "Two\nlines \n(Filename: a.cs Line: 3)\n\n"},
    };
    for (const CoreFormatCase& c : cases)
    {
        ConsoleCapture capture;
        ReportMessageCore(c.message, "", c.consoleTrace, c.errorNumber, "a.cs", 3, kLogFlagScriptException, 0, 0);
        EXPECT_EQ(c.expected, capture.Stop()) << c.message << " / " << (c.consoleTrace ? c.consoleTrace : "null");
    }
}

TEST_F(LogAssertTest, CallbackReceivesMessageEmptyStackTraceAndLogType)
{
    SetLogCallback(&RecordCallback, true);
    RecordMainThreadForLogCallback();
    ConsoleCapture capture;
    ReportMessage("Stale touch detected!", 0, "file", 1, kLogFlagError);
    ReportMessage("careful", 0, "file", 2, kLogFlagWarning);
    capture.Stop();
    ASSERT_EQ(2u, s_CallbackEntries.size());
    EXPECT_EQ("Stale touch detected!", s_CallbackEntries[0].message);
    EXPECT_EQ("", s_CallbackEntries[0].stackTrace);
    EXPECT_EQ(LogType_Error, s_CallbackEntries[0].logType);
    EXPECT_EQ(LogType_Warning, s_CallbackEntries[1].logType);
}

TEST_F(LogAssertTest, CallbackGetsStackTraceFromCore)
{
    SetLogCallback(&RecordCallback, true);
    ConsoleCapture capture;
    ReportMessageCore("Oops", "stripped trace", "raw trace", 0, "x.cs", 4, kLogFlagScriptException, 0, 0);
    capture.Stop();
    ASSERT_EQ(1u, s_CallbackEntries.size());
    EXPECT_EQ("stripped trace", s_CallbackEntries[0].stackTrace);
    EXPECT_EQ(LogType_Exception, s_CallbackEntries[0].logType);
}

int s_NestedCalls = 0;
void ReportAgainFromCallback(const std::string&, const std::string&, int)
{
    ++s_NestedCalls;
    ReportMessage("nested", 0, "inner", 2, kLogFlagError);
}

TEST_F(LogAssertTest, ReportFromInsideCallbackIsDropped)
{
    s_NestedCalls = 0;
    SetLogCallback(&ReportAgainFromCallback, true);
    ConsoleCapture capture;
    ReportMessage("outer", 0, "outer", 1, kLogFlagError);
    EXPECT_EQ("outer\n \n(Filename: outer Line: 1)\n\n", capture.Stop());
    EXPECT_EQ(1, s_NestedCalls);
}

TEST_F(LogAssertTest, WorkerThreadReachesCallbackOnlyWhenThreadSafe)
{
    RecordMainThreadForLogCallback();
    ConsoleCapture capture;
    SetLogCallback(&RecordCallback, false);
    std::thread([] { ReportMessage("from worker", 0, "w", 1, kLogFlagLog); }).join();
    ReportMessage("from main", 0, "m", 1, kLogFlagLog);
    SetLogCallback(&RecordCallback, true);
    std::thread([] { ReportMessage("threaded worker", 0, "w", 2, kLogFlagLog); }).join();
    const std::string console = capture.Stop();
    EXPECT_EQ((std::vector<std::string>{"from main", "threaded worker"}), CallbackMessages());
    // The skipped callback does not suppress the console line.
    EXPECT_NE(std::string::npos, console.find("from worker\n \n(Filename: w Line: 1)\n\n"));
}

TEST_F(LogAssertTest, WithoutRecordedMainThreadOnlyThreadSafeCallbackRuns)
{
    ConsoleCapture capture;
    SetLogCallback(&RecordCallback, false);
    ReportMessage("before start-up", 0, "m", 1, kLogFlagLog);
    SetLogCallback(nullptr, false);
    ReportMessage("no callback", 0, "m", 1, kLogFlagLog);
    capture.Stop();
    EXPECT_TRUE(s_CallbackEntries.empty());
}

TEST_F(LogAssertTest, ReportsFromTwoThreadsAreIndependent)
{
    ConsoleCapture capture;
    std::thread worker([] { ReportMessage("worker line", 0, "w", 1, kLogFlagLog); });
    ReportMessage("main line", 0, "m", 1, kLogFlagLog);
    worker.join();
    const std::string console = capture.Stop();
    EXPECT_NE(std::string::npos, console.find("worker line\n \n(Filename: w Line: 1)\n\n"));
    EXPECT_NE(std::string::npos, console.find("main line\n \n(Filename: m Line: 1)\n\n"));
}

void FillTraces(const char*, std::string& stackTrace, std::string& consoleTrace, int, std::string& file, int& line,
                int, int)
{
    stackTrace = "managed trace";
    consoleTrace = "at Script.Update()";
    file = "Assets/Script.cs";
    line = 42;
}

TEST_F(LogAssertTest, PreprocessorFillsTracesAndLocation)
{
    SetLogCallback(&RecordCallback, true);
    SetLogEntryPreprocessor(&FillTraces);
    ConsoleCapture capture;
    ReportMessage("Null reference", 0, "engine.cpp", 7, kLogFlagError);
    EXPECT_EQ("Null reference\nat Script.Update() \n(Filename: Assets/Script.cs Line: 42)\n\n", capture.Stop());
    ASSERT_EQ(1u, s_CallbackEntries.size());
    EXPECT_EQ("managed trace", s_CallbackEntries[0].stackTrace);

    SetLogEntryPreprocessor(nullptr);
    ConsoleCapture plain;
    ReportMessage("Null reference", 0, "engine.cpp", 7, kLogFlagError);
    EXPECT_EQ("Null reference\n \n(Filename: engine.cpp Line: 7)\n\n", plain.Stop());
}

std::vector<std::string> s_ListenerEntries;
void RecordListenerEntry(const std::string& entry)
{
    s_ListenerEntries.push_back(entry);
}

TEST_F(LogAssertTest, ListenersGetEntryWithOptionalErrorNumberUntilDeleted)
{
    s_ListenerEntries.clear();
    AddLogListener(&RecordListenerEntry);
    ConsoleCapture capture;
    ReportMessage("plain", 0, "f", 1, kLogFlagLog);
    ReportMessage("numbered", 12, "f", 1, kLogFlagLog);
    DeleteLogListeners();
    ReportMessage("after delete", 0, "f", 1, kLogFlagLog);
    DeleteLogListeners();
    capture.Stop();
    EXPECT_EQ((std::vector<std::string>{"plain\n\n", "numbered (Error: 12)\n\n"}), s_ListenerEntries);
}

std::vector<int> s_ConsoleLevels;
void RecordConsoleLevel(int level, const char*, va_list)
{
    s_ConsoleLevels.push_back(level);
}

TEST_F(LogAssertTest, ConsoleHookSeesLevelOfEachPrint)
{
    s_ConsoleLevels.clear();
    SetConsoleHook(&RecordConsoleLevel);
    ConsoleCapture capture;
    const int modes[] = {kLogFlagLog, kLogFlagScriptClassError, kLogFlagWarning, 0x80, kLogFlagAssert,
                         kLogFlagError, kLogFlagScriptingLog};
    for (int mode : modes)
        ReportMessage("m", 0, "f", 1, mode);
    PrintConsole("x");
    capture.Stop();
    EXPECT_EQ((std::vector<int>{3, 3, 2, 2, 1, 0, 3, 5}), s_ConsoleLevels);
}

std::string s_Observed;
void RecordObserved(const std::string& text, int, const char*, int, int, int, int)
{
    s_Observed = text;
}

TEST_F(LogAssertTest, ObserverGetsMessageWithStackTraceWhenTraced)
{
    SetLogObserver(&RecordObserved);
    ConsoleCapture capture;
    ReportMessageCore("msg", "stack", "console", 0, "f", 1, kLogFlagError, 0, 0);
    EXPECT_EQ("msg\nstack", s_Observed);
    ReportMessageCore("msg", "stack", nullptr, 0, "f", 1, kLogFlagError, 0, 0);
    EXPECT_EQ("msg", s_Observed);
    capture.Stop();
}

int s_HookIdentifier = 0;
void RecordHookIdentifier(int identifier)
{
    s_HookIdentifier = identifier;
}

TEST_F(LogAssertTest, OptionalLogHookRunsOnlyWhenInstalled)
{
    s_HookIdentifier = 0;
    CallOptionalLogHook(5);
    EXPECT_EQ(0, s_HookIdentifier);
    SetOptionalLogHook(&RecordHookIdentifier);
    CallOptionalLogHook(17);
    EXPECT_EQ(17, s_HookIdentifier);
}

TEST_F(LogAssertTest, PrintConsoleFormatsWithoutAddingLineBreak)
{
    ConsoleCapture capture;
    PrintConsole("Creating %s device %d", "GLES", 2);
    EXPECT_EQ("Creating GLES device 2", capture.Stop());
}

TEST_F(LogAssertTest, PrintConsoleLinesSkipsEmptyLines)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"\r\n\r\nfirst line\r\n\r\nsecond line", "first line\nsecond line\n"},
        {"one\rtwo\n", "one\ntwo\n"},
        {"\n\n", ""},
        {"", ""},
        {"100% sure", "100% sure\n"},
    };
    for (const auto& c : cases)
    {
        ConsoleCapture capture;
        PrintConsoleLines(c.text);
        EXPECT_EQ(c.expected, capture.Stop()) << c.text;
    }
}

TEST_F(LogAssertTest, MacrosReportWithModeAndCallerLocation)
{
    SetLogCallback(&RecordCallback, true);
    ConsoleCapture capture;
    const int line = __LINE__ + 1;
    WarningString("watch out");
    Assert(1 + 1 == 3);
    Assert(2 + 2 == 4);
    ErrorStringMsg("bad value %d", 42);
    const std::string console = capture.Stop();
    ASSERT_EQ(3u, s_CallbackEntries.size());
    EXPECT_EQ(LogType_Warning, s_CallbackEntries[0].logType);
    EXPECT_EQ("Assertion failed on expression: '1 + 1 == 3'", s_CallbackEntries[1].message);
    EXPECT_EQ(LogType_Assert, s_CallbackEntries[1].logType);
    EXPECT_EQ("bad value 42", s_CallbackEntries[2].message);
    EXPECT_NE(std::string::npos, console.find(FormatString("(Filename: %s Line: %d)", __FILE__, line)));
}
} // namespace
