// The player's way out: a screenshot taken just before quitting is written
// whole, and the player ends without waiting on threads it left behind.

#include <fstream>
#include <iterator>

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr const char* kThreadsTimedOut = "Waiting on threads to park on joinable thread list timed out.";

bool IsWholePng(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The signature first, the image-end chunk (with its fixed check value) last.
    const std::string signature = "\x89PNG\r\n\x1a\n";
    const std::string end("IEND\xae\x42\x60\x82", 8);
    return bytes.size() > signature.size() + end.size() && bytes.starts_with(signature) && bytes.ends_with(end);
}

bool HasLineContaining(const ProcessResult& run, const std::string& text)
{
    for (const std::string& line : run.lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}
}

TEST_F(ScenarioTest, AScreenshotTakenJustBeforeQuittingIsWrittenWhole)
{
    MakeBundle(ScriptBundle({"ScreenshotBeforeQuit"}));
    const ProcessResult run = RunPlayer({"--frames", "30"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::string prefix = "screenshot folder ";
    const long folderLine = run.FindPrefix(prefix);
    ASSERT_GE(folderLine, 0) << run.Text();
    const std::string folder = run.lines[folderLine].substr(prefix.size());
    EXPECT_TRUE(IsWholePng(folder + "/before-quit.png")) << run.Text();
    EXPECT_FALSE(HasLineContaining(run, "***Thread was not cleaned up!***")) << run.Text();
}

TEST_F(ScenarioTest, ThePlayerEndsRightAfterItsLastFrame)
{
    MakeBundle(ScriptBundle({"LastFrameReporter"}));
    const ProcessResult run = RunPlayer({"--frames", "10"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("frame 10")) << run.Text();
    EXPECT_FALSE(HasLineContaining(run, kThreadsTimedOut)) << run.Text();
    EXPECT_FALSE(HasLineContaining(run, "***Thread was not cleaned up!***")) << run.Text();
    EXPECT_FALSE(HasLineContaining(run, "couldn't be found!")) << run.Text();
}

TEST_F(ScenarioTest, F2_AScreenshotOnAFreshDataRootIsWritten)
{
    MakeBundle(ScriptBundle({"ScreenshotOnFreshRoot"}));
    const ProcessResult run = RunPlayer({"--frames", "8"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_FALSE(HasLineContaining(run, "Failed to store screen shot")) << run.Text();
    EXPECT_TRUE(IsWholePng(m_Folder.File("home/Documents/fresh.png"))) << run.Text();
}
