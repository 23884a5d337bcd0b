// A script reads the location service and the compass: fed from the
// player's location file, or off without one.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Tests/Scenarios/ScenarioFixture.h"

using namespace std::string_literals;

namespace
{
// The frame a reporter's line starting with the prefix names at its end ("... in frame N"); -1 without one.
long FrameOfLine(const ProcessResult& run, const std::string& prefix)
{
    const long line = run.FindPrefix(prefix);
    if (line < 0)
        return -1;
    const std::string& text = run.lines[line];
    const size_t frame = text.rfind(" in frame ");
    return frame == std::string::npos ? -1 : std::stol(text.substr(frame + std::strlen(" in frame ")));
}
} // namespace

TEST_F(ScenarioTest, LocationUpdatesArriveFromTheLocationFile)
{
    const std::string locationFile = m_Folder.File("walk.txt");
    // On the frame clock times count the player's frames, 30 to the second,
    // from its first: what arrives before the script starts the updates is
    // lost, so the walk begins some frames in, and the script quits at its
    // third fix.
    std::ofstream(locationFile) << "# a short walk\n"
                                   "1.0 fix 48.8584 2.2945 35 12 8\n"
                                   "1.2 heading 10 12.5 1 -2 3\n"
                                   "1.5 fix 48.8590 2.2950 36 6 4\n"
                                   "2.0 fix 48.8600 2.2960 37 5 3\n";
    MakeBundle(ScriptBundle({"LocationReporter"}));
    const ProcessResult run = RunPlayer({"--frames", "200", "--frame-clock", "--location", locationFile});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("location enabled by user: True")) << run.Text();
    EXPECT_TRUE(run.Has("status after start: Initializing")) << run.Text();
    const long first = FrameOfLine(run, "fix 1: 48.8584 2.2945 35.0 +-12/8 in frame ");
    ASSERT_GE(first, 0) << run.Text();
    // Each entry comes in the frame of its time however slow the frames: a
    // fifth of a second is 6 frames on from the first fix, half a second 15.
    // The default orientation is portrait: the heading is not turned.
    EXPECT_EQ(FrameOfLine(run, "heading: magnetic 10.0 true 12.5 raw 1.0 -2.0 3.0 in frame "), first + 6) << run.Text();
    EXPECT_EQ(FrameOfLine(run, "fix 2: 48.8590 2.2950 36.0 +-6/4 in frame "), first + 15) << run.Text();
    EXPECT_EQ(FrameOfLine(run, "fix 3: 48.8600 2.2960 37.0 +-5/3 in frame "), first + 30) << run.Text();
    EXPECT_TRUE(run.Has("stopped: Stopped")) << run.Text();
}

TEST_F(ScenarioTest, WithoutALocationFileTheServicesAreOff)
{
    MakeBundle(ScriptBundle({"LocationReporter"}));
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("location enabled by user: False")) << run.Text();
    EXPECT_TRUE(run.Has("location status: Failed")) << run.Text();
}

TEST_F(ScenarioTest, ABadLocationFileStopsThePlayerWithTheLine)
{
    const struct
    {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"bad.txt", "0.5 fix 91 0 0 1 1\n", "latitude must lie in -90..90"},
        // Numbers a float cannot hold would reach the scripts endless.
        {"high.txt", "0.5 fix 10 10 -1e300 1 1\n", "altitude and accuracies must lie within the range of a float"},
        {"turned.txt", "0 fix 10 10 0 1 1\n0.5 heading 1e300 0 0 0 0\n",
         "heading values must lie within the range of a float"},
    };
    MakeBundle(ScriptBundle({"LocationReporter"}));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string locationFile = m_Folder.File(c.name);
        std::ofstream(locationFile) << c.text;
        const ProcessResult run = RunPlayer({"--frames", "30", "--location", locationFile});
        EXPECT_NE(run.exitStatus, 0) << run.Text();
        const int line = std::count(c.text, c.text + std::strlen(c.text), '\n');
        EXPECT_GE(run.FindPrefix(locationFile + " line " + std::to_string(line) + ": " + c.reason), 0) << run.Text();
    }
}

// A folder given as the location file, or a number in the input script cut by
// a NUL, stops the player at start with the file named.
TEST_F(ScenarioTest, AFolderAsTheLocationFileOrANulInAnInputNumberStopsThePlayer)
{
    MakeBundle(ScriptBundle({"LocationReporter"}));
    const std::string folder = m_Folder.File("walks");
    std::filesystem::create_directory(folder);
    const ProcessResult location = RunPlayer({"--frames", "30", "--location", folder});
    EXPECT_NE(location.exitStatus, 0) << location.Text();
    EXPECT_TRUE(location.Has("location file " + folder + " is a folder, not a file")) << location.Text();
    EXPECT_LT(location.FindPrefix("location status"), 0) << location.Text();

    const std::string inputFile = m_Folder.File("input.txt");
    std::ofstream(inputFile, std::ios::binary) << "0 touch 1\0 began 1 1\n"s;
    const ProcessResult input = RunPlayer({"--frames", "30", "--input", inputFile});
    EXPECT_NE(input.exitStatus, 0) << input.Text();
    EXPECT_GE(input.FindPrefix(inputFile + " line 1: "), 0) << input.Text();
}
