// zorvo-player run as a process over bundles written at test time: its
// console lines, exit status and captured frames.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/Platform/Foundation/TemporaryFolder.h"
#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Support/PlayerProcess.h"

namespace
{
size_t CountPNGFiles(const std::string& folder)
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().extension() == ".png" ? 1 : 0;
    return count;
}

class PlayerProcessTest : public ::testing::Test
{
protected:
    void SetUp() override { MakeBundle(ZORVO_DEMO_BUNDLE_DESCRIPTION); }

    void MakeBundle(const std::string& description)
    {
        m_Bundle = m_Folder.File("bundle");
        std::filesystem::remove_all(m_Bundle);
        const ProcessResult made = RunProcess({ZORVO_CONTENT_TOOL_PATH, description, m_Bundle + "/Data",
                                               ZORVO_ENGINE_ASSEMBLY_PATH, ZORVO_SCRIPT_ASSEMBLY_PATH},
                                              m_Folder.Path());
        ASSERT_EQ(made.exitStatus, 0) << made.Text();
    }

    // The demo bundle with one piece of its description replaced.
    void MakeBundleReplacing(const std::string& part, const std::string& replacement)
    {
        std::ifstream input(ZORVO_DEMO_BUNDLE_DESCRIPTION);
        std::stringstream text;
        text << input.rdbuf();
        std::string description = text.str();
        const size_t at = description.find(part);
        ASSERT_NE(at, std::string::npos) << part;
        description.replace(at, part.size(), replacement);
        m_Folder.Write("description.json", description);
        MakeBundle(m_Folder.File("description.json"));
    }

    ProcessResult Player(std::vector<std::string> options)
    {
        options.insert(options.begin(), {ZORVO_PLAYER_PATH, "--bundle", m_Bundle, "--data-root", m_Folder.File("home")});
        return RunProcess(options, m_Folder.Path());
    }

    TemporaryFolder m_Folder;
    std::string m_Bundle;
};

TEST_F(PlayerProcessTest, RunsTheScriptedLevelForTheFramesAskedAndQuitsCleanly)
{
    const std::string capture = m_Folder.File("frames");
    const ProcessResult run = Player({"--frames", "90", "--capture", capture});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    const long launched = run.Find("-> applicationDidFinishLaunching()");
    ASSERT_GE(launched, 0) << run.Text();
    EXPECT_GT(run.Find("Initialize engine version: 1.6.0", launched), launched);
    // The level's script object was loaded and updated once per frame.
    EXPECT_TRUE(run.Has("Spinner started")) << run.Text();
    EXPECT_TRUE(run.Has("Spinner frame 30 at x 0.12"));
    EXPECT_TRUE(run.Has("Spinner frame 90 at x 0.00"));
    EXPECT_FALSE(run.Has("Spinner frame 120 at x -0.12"));
    // Quitting resigns first, then terminates and tells the script.
    const long resigned = run.Find("-> applicationWillResignActive()");
    ASSERT_GT(resigned, launched);
    EXPECT_EQ(run.lines[static_cast<size_t>(resigned) + 1], "Spinner paused True");
    const long terminated = run.Find("-> applicationWillTerminate()", resigned);
    ASSERT_GT(terminated, resigned);
    EXPECT_GT(run.Find("Spinner quit after 90 frames", terminated), terminated);

    // No accelerometer data arrives: registered on the first frame, again only after 90 more.
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "-> force accelerometer registration"), 1);

    // 90 frames presented, and the picture once more when resigning.
    EXPECT_EQ(CountPNGFiles(capture), 91u);
    EXPECT_TRUE(std::filesystem::exists(capture + "/frame-000000.png"));
    EXPECT_TRUE(std::filesystem::exists(capture + "/frame-000090.png"));
}

TEST_F(PlayerProcessTest, ResignAndBecomeActiveFromScriptedInputPauseAndResumeTheScripts)
{
    m_Folder.Write("input.txt", "1.0 resign\n1.5 active\n2.0 terminate\n");
    const ProcessResult run = Player({"--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    // Becoming active at launch only prints: nothing was paused.
    const long launchActive = run.Find("-> applicationDidBecomeActive()");
    ASSERT_GE(launchActive, 0) << run.Text();
    const long resigned = run.Find("-> applicationWillResignActive()", launchActive);
    ASSERT_GT(resigned, launchActive) << run.Text();
    EXPECT_EQ(run.lines[static_cast<size_t>(resigned) + 1], "Spinner paused True");
    const long active = run.Find("-> applicationDidBecomeActive()", resigned);
    ASSERT_GT(active, resigned);
    EXPECT_EQ(run.lines[static_cast<size_t>(active) + 1], "Spinner paused False");
    const long resignedAgain = run.Find("-> applicationWillResignActive()", active);
    ASSERT_GT(resignedAgain, active);
    const long terminated = run.Find("-> applicationWillTerminate()", resignedAgain);
    ASSERT_GT(terminated, resignedAgain);
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "Spinner paused False"), 1);
    EXPECT_LT(run.Find("Spinner started"), resigned) << "the level ran before the pause";
}

TEST_F(PlayerProcessTest, AccelerometerDataStopsTheForcedRegistration)
{
    // Without data the 91st frame would register again.
    m_Folder.Write("input.txt", "0.2 accel 0 0 -1\n");
    const ProcessResult withData = Player({"--input", m_Folder.File("input.txt"), "--frames", "100"});
    ASSERT_EQ(withData.exitStatus, 0) << withData.Text();
    EXPECT_EQ(std::count(withData.lines.begin(), withData.lines.end(), "-> force accelerometer registration"), 1);

    const ProcessResult withoutData = Player({"--frames", "100"});
    ASSERT_EQ(withoutData.exitStatus, 0) << withoutData.Text();
    EXPECT_EQ(std::count(withoutData.lines.begin(), withoutData.lines.end(), "-> force accelerometer registration"), 2);
}

TEST_F(PlayerProcessTest, LifeCycleEventsWithoutPausePrintOnly)
{
    m_Folder.Write("input.txt", "0.5 memorywarning\n0.6 background\n0.7 foreground\n1.0 terminate\n");
    const ProcessResult run = Player({"--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("WARNING -> applicationDidReceiveMemoryWarning()")) << run.Text();
    // Entering the background resigns first; the foreground comes back active.
    const long background = run.Find("-> applicationDidEnterBackground()");
    ASSERT_GE(background, 0);
    EXPECT_GT(run.Find("-> applicationWillEnterForeground()", background), background);
    EXPECT_TRUE(run.Has("-> applicationWillTerminate()"));
}

TEST_F(PlayerProcessTest, ScriptQuitEndsTheProcessUnlessCancelledInTheSameFrame)
{
    MakeBundleReplacing("\"className\": \"Spinner\"", "\"className\": \"Quitter\"");
    const ProcessResult run = Player({});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long cancelled = run.Find("Quitter cancelled at 10");
    ASSERT_GE(cancelled, 0) << run.Text();
    const long quits = run.Find("Quitter quits at 20", cancelled);
    ASSERT_GT(quits, cancelled);
    EXPECT_GT(run.Find("Quitter told to quit after 20 frames", quits), quits);
    EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                            [](const std::string& line) { return line.rfind("Quitter told to quit", 0) == 0; }),
              1);
    EXPECT_FALSE(run.Has("-> applicationWillTerminate()")) << "a script's quit is not a termination";
}

TEST_F(PlayerProcessTest, BundleWithoutMainDataFailsToStart)
{
    std::filesystem::remove(m_Bundle + "/Data/mainData");
    const ProcessResult run = Player({"--frames", "5"});
    EXPECT_EQ(run.exitStatus, 1);
    const long missing = run.Find("No mainData file was found, quitting player!");
    ASSERT_GE(missing, 0) << run.Text();
    EXPECT_EQ(run.Find("   engine intialization failed"), missing + 1);
    EXPECT_FALSE(run.Has("Spinner started"));
}

bool HasLineContaining(const ProcessResult& run, const std::string& text)
{
    return std::any_of(run.lines.begin(), run.lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST_F(PlayerProcessTest, EmptyOrTruncatedMainDataIsNamedAndFailsToStart)
{
    const std::string mainData = m_Bundle + "/Data/mainData";
    const auto size = std::filesystem::file_size(mainData);
    for (const std::uintmax_t kept : {size / 2, std::uintmax_t(0)})
    {
        std::filesystem::resize_file(mainData, kept);
        const ProcessResult run = Player({"--frames", "5"});
        EXPECT_EQ(run.exitStatus, 1) << kept;
        EXPECT_TRUE(HasLineContaining(run, "The file '" + mainData + "' is empty, cut short or not a serialized file"))
            << run.Text();
        EXPECT_TRUE(run.Has("   engine intialization failed")) << kept;
    }
}

TEST_F(PlayerProcessTest, EmptyOrTruncatedSharedAssetsAreReported)
{
    const std::string sharedAssets = m_Bundle + "/Data/sharedassets0.assets";
    const auto size = std::filesystem::file_size(sharedAssets);
    for (const std::uintmax_t kept : {size - 1, std::uintmax_t(0)})
    {
        std::filesystem::resize_file(sharedAssets, kept);
        const ProcessResult run = Player({"--frames", "5"});
        EXPECT_TRUE(HasLineContaining(run, "The file '" + sharedAssets + "' is empty, cut short or not a serialized file"))
            << run.Text();
    }
}

class PlayerLevelTest : public PlayerProcessTest
{
protected:
    void SetUp() override
    {
        MakeBundleReplacing("\"className\": \"Spinner\"", "\"className\": \"LevelLoader\"");
    }

    // The build lists a second level, whose file is level0.
    void MakeBundleWithTwoLevels()
    {
        std::string description = ReadText(m_Folder.File("description.json"));
        const std::string settings = "{\"id\": 12, \"class\": \"BuildSettings\"}";
        const size_t at = description.find(settings);
        ASSERT_NE(at, std::string::npos);
        description.replace(at, settings.size(),
                            "{\"id\": 12, \"class\": \"BuildSettings\", \"levels\": [\"Assets/Start.level\", \"Assets/Next.level\"]}");
        m_Folder.Write("description.json", description);
        MakeBundle(m_Folder.File("description.json"));
    }

    static std::string ReadText(const std::string& path)
    {
        std::ifstream input(path);
        std::stringstream text;
        text << input.rdbuf();
        return text.str();
    }
};

TEST_F(PlayerLevelTest, AListedLevelWithoutItsFileIsNotCalledUnlisted)
{
    MakeBundleWithTwoLevels();
    const ProcessResult run = Player({"--frames", "10"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_TRUE(run.Has("LevelLoader loads level 1 of 2")) << run.Text();
    EXPECT_TRUE(HasLineContaining(run, "Level 'Next' (1) couldn't be loaded because its file 'level0' is missing."))
        << run.Text();
    EXPECT_FALSE(HasLineContaining(run, "has not been added to the build settings"));
    EXPECT_TRUE(run.Has("LevelLoader still in level 0"));
}

TEST_F(PlayerLevelTest, AnEmptyLevelFileIsRefused)
{
    MakeBundleWithTwoLevels();
    m_Folder.Write("bundle/Data/level0", "");
    const ProcessResult run = Player({"--frames", "10"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(HasLineContaining(run, "Level 'Next' (1) couldn't be loaded because its file 'level0' cannot be read."))
        << run.Text();
    EXPECT_TRUE(run.Has("LevelLoader still in level 0")) << "the running level stays";
}

TEST_F(PlayerProcessTest, AnUnwritableCaptureFolderStopsTheStart)
{
    // Root may write into any folder of an ordinary file system, but into no folder of /proc.
    std::string folder = "/proc/self";
    if (geteuid() != 0)
    {
        folder = m_Folder.File("locked");
        std::filesystem::create_directories(folder);
        ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    }
    const ProcessResult run = Player({"--frames", "5", "--capture", folder});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(run.Has("--capture: cannot write into the folder '" + folder + "'")) << run.Text();
    EXPECT_FALSE(run.Has("Spinner started"));
}

TEST_F(PlayerProcessTest, ABundleFolderRelativeToTheWorkingFolderRuns)
{
    const ProcessResult run = RunProcess({ZORVO_PLAYER_PATH, "--bundle", "bundle", "--data-root", "home", "--frames", "5"},
                                         m_Folder.Path());
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("Spinner started")) << run.Text();
}

TEST_F(PlayerProcessTest, MissingPlayerSettingsFailTheEngineStart)
{
    MakeBundleReplacing("{\"id\": 1, \"class\": \"PlayerSettings\"},", "");
    const ProcessResult run = Player({"--frames", "5"});
    EXPECT_EQ(run.exitStatus, 1);
    const long failed = run.Find("PlayerInitEngineNoGraphics settings: Could not preload global game manager #0");
    ASSERT_GE(failed, 0) << run.Text();
    EXPECT_EQ(run.Find("   engine intialization failed"), failed + 1);
}

TEST_F(PlayerProcessTest, MalformedPlayerOptionsAreRefused)
{
    const ProcessResult zeroFrames = Player({"--frames", "0"});
    EXPECT_EQ(zeroFrames.exitStatus, 1);
    EXPECT_TRUE(zeroFrames.Has("--frames needs a whole number of at least 1, not '0'")) << zeroFrames.Text();
    const std::string missing = m_Folder.File("no-such-file");
    const ProcessResult noMicrophone = Player({"--microphone", missing});
    EXPECT_EQ(noMicrophone.exitStatus, 1);
    EXPECT_TRUE(noMicrophone.Has("--microphone: no file '" + missing + "'")) << noMicrophone.Text();
    const ProcessResult newerGLES = Player({"--gles", "3.0"});
    EXPECT_EQ(newerGLES.exitStatus, 1);
    EXPECT_TRUE(newerGLES.Has("--gles needs 1.1 or 2.0, not '3.0'")) << newerGLES.Text();
    // The session token would travel to any address the option names: only web addresses are taken.
    const ProcessResult fileService = Player({"--game-service", "file:///etc/passwd"});
    EXPECT_EQ(fileService.exitStatus, 1);
    EXPECT_TRUE(fileService.Has("--game-service needs an http or https URL, not 'file:///etc/passwd'"))
        << fileService.Text();
    const ProcessResult fileAds = Player({"--ad-service", "file:///etc/passwd"});
    EXPECT_EQ(fileAds.exitStatus, 1);
    EXPECT_TRUE(fileAds.Has("--ad-service needs an http or https URL, not 'file:///etc/passwd'")) << fileAds.Text();
    const std::string noKey = m_Folder.File("no-such-key.pem");
    const ProcessResult missingKey = Player({"--publisher-key", noKey});
    EXPECT_EQ(missingKey.exitStatus, 1);
    EXPECT_TRUE(missingKey.Has("--publisher-key: no RSA public key in '" + noKey + "'")) << missingKey.Text();
    EXPECT_FALSE(missingKey.Has("Spinner started"));
}

// The player's options and the platform's are one table: an option it does
// not know, or one without its value, is named with the usage line, status 2.
TEST_F(PlayerProcessTest, UnknownOptionsAndOptionsWithoutTheirValueAreRefusedWithTheUsageLine)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char* told;
    } cases[] = {
        {{"--bogus"}, "zorvo-player: unknown option --bogus"},
        {{"stray"}, "zorvo-player: unexpected argument stray"},
        {{"--capture"}, "zorvo-player: --capture needs a value"},
        {{"--ad-service"}, "zorvo-player: --ad-service needs a value"},
        {{"--frames", "5", "--bundle"}, "zorvo-player: --bundle needs a value"},
        {{"--data-root"}, "zorvo-player: --data-root needs a value"},
        {{"--device"}, "zorvo-player: --device needs a value"},
        {{"--input"}, "zorvo-player: --input needs a value"},
    };
    for (const auto& [arguments, told] : cases)
    {
        const ProcessResult run = Player(arguments);
        EXPECT_EQ(run.exitStatus, 2) << told;
        EXPECT_TRUE(run.Has(told)) << run.Text();
        EXPECT_TRUE(run.Has("usage: zorvo-player [--bundle DIR] [OPTION]...")) << run.Text();
        EXPECT_FALSE(run.Has("Spinner started")) << told;
    }
}

// A camera asked for and not there (a missing path, a folder without
// pictures) is named, and the player still starts: the AR library's start-up
// then reports its failure to the scripts.
TEST_F(PlayerProcessTest, ACameraThatIsNotThereIsNamedAndThePlayerRunsWithoutCamera)
{
    const std::string empty = m_Folder.File("empty-camera");
    std::filesystem::create_directories(empty);
    for (const std::string& camera : {empty, m_Folder.File("no-such-camera")})
    {
        const ProcessResult run = Player({"--frames", "2", "--camera", camera});
        EXPECT_EQ(run.exitStatus, 0) << run.Text();
        EXPECT_TRUE(run.Has("--camera: '" + camera + "' gives no camera")) << run.Text();
        EXPECT_EQ(run.Text().find("no valid camera"), std::string::npos) << "the demo asks for no camera\n" << run.Text();
    }
}

// Asked for OpenGL ES 1.1, the player draws the demo level through that
// device, and the frame shows what the ES 2.0 device shows.
TEST_F(PlayerProcessTest, TheDemoLevelOnOpenGLES11LooksAsOnOpenGLES20)
{
    std::vector<DecodedPNG> lastFrames;
    for (const char* version : {"1.1", "2.0"})
    {
        const std::string capture = m_Folder.File(std::string("frames-") + version);
        const ProcessResult run = Player({"--frames", "5", "--capture", capture, "--gles", version});
        ASSERT_EQ(run.exitStatus, 0) << run.Text();
        EXPECT_EQ(run.FindPrefix("Version:  OpenGL ES-CM 1.1") >= 0, version[0] == '1') << run.Text();
        std::vector<std::string> frames;
        for (const auto& entry : std::filesystem::directory_iterator(capture))
            frames.push_back(entry.path().string());
        ASSERT_FALSE(frames.empty());
        std::sort(frames.begin(), frames.end());
        lastFrames.push_back(ReadPNGAsRGB(frames.back()));
        ASSERT_TRUE(lastFrames.back().ok) << frames.back();
    }
    ASSERT_EQ(lastFrames[0].rgb.size(), lastFrames[1].rgb.size());
    // The frame-rate overlay at the top shows each run's own measured rate.
    const size_t overlayRows = 64;
    const size_t firstCompared = overlayRows * size_t(lastFrames[0].width) * 3;
    ASSERT_LT(firstCompared, lastFrames[0].rgb.size());
    int worst = 0;
    for (size_t i = firstCompared; i < lastFrames[0].rgb.size(); ++i)
        worst = std::max(worst, std::abs(lastFrames[0].rgb[i] - lastFrames[1].rgb[i]));
    // The lit gradients may round to neighbouring values of the 16-bit
    // surface: one step of a 5-bit channel widened to 8 bits.
    EXPECT_LE(worst, 9);
}
}
