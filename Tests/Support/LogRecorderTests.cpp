#include "Tests/Support/LogRecorder.h"

#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Utilities/LogAssert.h"

namespace
{
void Report(const char* message)
{
    ReportMessage(message, 0, "Tests/Support/Reporter", 12, kLogFlagWarning, 34, 56);
}
}

TEST(LogRecorder, KeepsWhereAndHowEachReportWasMade)
{
    LogRecorder recorder;
    Report("Texture is missing");
    const std::vector<RecordedLog> logs = recorder.Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, "Texture is missing");
    EXPECT_EQ(logs[0].file, "Tests/Support/Reporter");
    EXPECT_EQ(logs[0].line, 12);
    EXPECT_EQ(logs[0].mode, kLogFlagWarning);
    EXPECT_EQ(logs[0].logType, LogType_Warning);
    EXPECT_EQ(logs[0].instanceID, 34);
    EXPECT_EQ(logs[0].identifier, 56);
}

TEST(LogRecorder, AMessageIsTheWholeTextOrItsFirstLines)
{
    struct Case
    {
        const char* reported;
        const char* asked;
        size_t count;
    };
    const Case cases[] = {
        {"Layer index out of bounds", "Layer index out of bounds", 1},
        {"Layer index out of bounds", "Layer index", 0},
        {"Layer index out of bounds 7", "Layer index out of bounds", 0},
        {"Wrong build target\nFile's Build target is: 5\n", "Wrong build target", 1},
        {"Wrong build target\nFile's Build target is: 5\n", "Wrong build target\nFile's Build target is: 5", 1},
        {"Wrong build target\nFile's Build target is: 5\n", "File's Build target is: 5", 0},
    };
    for (const Case& c : cases)
    {
        LogRecorder recorder;
        Report(c.reported);
        EXPECT_EQ(recorder.Count(c.asked), c.count) << c.reported << " / " << c.asked;
    }
}

TEST(LogRecorder, KeepsTheLineBreaksOfTheMessageItself)
{
    LogRecorder recorder;
    Report("Wrong build target\nFile's Build target is: 5\n");
    EXPECT_EQ(recorder.Containing("File's Build target is: 5\n").size(), 1u);
    EXPECT_EQ(recorder.Containing("Build target is: 6").size(), 0u);
}

TEST(LogRecorder, SelectsMessagesByLogType)
{
    LogRecorder recorder;
    ErrorString("Mesh has no vertices");
    WarningString("Mesh has no normals");
    Assert(1 + 1 == 3);
    EXPECT_EQ(recorder.Messages(LogType_Error), (std::vector<std::string>{"Mesh has no vertices"}));
    EXPECT_EQ(recorder.Messages(LogType_Assert),
              (std::vector<std::string>{"Assertion failed on expression: '1 + 1 == 3'"}));
    EXPECT_EQ(recorder.Messages().size(), 3u);
}

TEST(LogRecorder, FiltersConsoleLinesByLevel)
{
    LogRecorder recorder;
    PrintConsole("Creating device %d\n", 2);
    Report("Shader is not supported");
    EXPECT_EQ(recorder.ConsoleLines(LogRecorder::kPrintLevel), (std::vector<std::string>{"Creating device 2\n"}));
    EXPECT_EQ(recorder.ConsoleLines().size(), 2u);
    EXPECT_EQ(recorder.CountConsole("Shader is not supported"), 1u);
    EXPECT_EQ(recorder.CountConsole("Shader is not supported", LogRecorder::kPrintLevel), 0u);
}

TEST(LogRecorder, ConsoleTextJoinsTheLinesAsPrinted)
{
    LogRecorder recorder;
    PrintConsole("Loading ");
    PrintConsole("level %d\n", 3);
    PrintConsole("Done\n");
    EXPECT_EQ(recorder.ConsoleText(), "Loading level 3\nDone\n");
}

TEST(LogRecorder, AnOuterRecorderSeesWhatAnInnerOneSawAndGoesOnAfterIt)
{
    LogRecorder outer;
    Report("before");
    {
        LogRecorder inner;
        Report("during");
        EXPECT_EQ(inner.Messages(), (std::vector<std::string>{"during"}));
    }
    Report("after");
    EXPECT_EQ(outer.Messages(), (std::vector<std::string>{"before", "during", "after"}));
}

TEST(LogRecorder, KeepsEveryReportOfConcurrentThreads)
{
    constexpr int kThreads = 4;
    constexpr int kReportsEach = 50;
    LogRecorder recorder;
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([] {
            for (int report = 0; report < kReportsEach; ++report)
                Report("from a worker");
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(recorder.Count("from a worker"), static_cast<size_t>(kThreads * kReportsEach));
}
