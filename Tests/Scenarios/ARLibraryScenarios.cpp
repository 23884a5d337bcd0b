// A script reaches the AR library the player started through the functions
// the player exports; the library's camera is the one the player was given.

#include "Tests/Platform/Capture/TestImageSequence.h"
#include "Tests/Scenarios/ScenarioFixture.h"

#include <fstream>
#include <random>

namespace
{
class ARScenarioTest : public ScenarioTest
{
protected:
    // A folder of four grey 640 x 480 pictures for --camera.
    std::string MakeCameraFolder()
    {
        const std::string folder = m_Folder.File("camera");
        std::filesystem::create_directories(folder);
        for (int k = 0; k < 4; ++k)
            WriteGreyPng(folder + "/frame" + std::to_string(k) + ".png", 640, 480, FrameGreyLevel(k));
        return folder;
    }

    // set.xml and set.dat in the player's working folder, made by the
    // data-set tool from one picture of random 8 x 8 blocks, "cover".
    void MakeDataSet()
    {
        constexpr int kWidth = 256;
        constexpr int kHeight = 192;
        std::mt19937 random(5);
        std::vector<uint8_t> blocks(size_t(kWidth / 8) * (kHeight / 8));
        for (uint8_t& level : blocks)
            level = uint8_t(random() & 0xFF);
        std::ofstream picture(m_Folder.File("cover.pgm"), std::ios::binary);
        picture << "P5\n# cover\n" << kWidth << " " << kHeight << "\n255\n";
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                picture.put(char(blocks[size_t(y / 8) * (kWidth / 8) + size_t(x / 8)]));
        picture.close();
        const ProcessResult built = RunProcess({ZEDI_DATASET_PATH, "--name", "set", "--target",
                                                "cover=" + m_Folder.File("cover.pgm") + ":0.2", "--out", m_Folder.Path()},
                                               m_Folder.Path());
        ASSERT_EQ(built.exitStatus, 0) << built.Text();
    }
};
} // namespace

TEST_F(ARScenarioTest, ScriptReadsTheStartedARLibraryThroughThePlayersExports)
{
    MakeBundle(ScriptBundle({"ARLibraryProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "2", "--camera", MakeCameraFolder()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.Find("ZEDI Extension version 1.5.10"), 0) << run.Text();
    EXPECT_NE(run.Text().find(": ZEDI SDK version 1.5.8"), std::string::npos) << "the library's own log\n"
                                                                                << run.Text();
    EXPECT_GE(run.Find("init error code 0"), 0) << run.Text();
    EXPECT_GE(run.Find("requires alpha 0"), 0) << run.Text();
    EXPECT_GE(run.Find("renderer dirty 1 then 0"), 0) << "the launch orientation raised the flag\n" << run.Text();
    EXPECT_GE(run.Find("surface orientation 1"), 0) << run.Text();
    EXPECT_GE(run.Find("Setting Zorvo version 2.0.7"), 0) << run.Text();
    EXPECT_GE(run.Find("engine version hint answers 0"), 0) << run.Text();
    EXPECT_GE(run.Find("unknown hint answers 0"), 0) << run.Text();
}

TEST_F(ARScenarioTest, ScriptStartsTheCameraAndAMarkerTrackerOverAnImageFolder)
{
    MakeBundle(ScriptBundle({"ARCameraProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "3", "--camera", MakeCameraFolder()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.Find("camera init 1"), 0) << run.Text();
    // The platform's default profile: three performance sets at the size nearest 640 x 480.
    EXPECT_GE(run.Find("video modes 3"), 0) << run.Text();
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(run.Find("video mode " + std::to_string(i) + ": 640 x 480 at 30"), 0) << run.Text();
    const long started = run.Find("camera start 1");
    ASSERT_GE(started, 0) << run.Text();
    // A tracker binds only to a camera not yet initialised: the library says
    // so, and the marker calls fail.
    EXPECT_GE(run.FindPrefix("ERROR/AR", started), 0) << run.Text();
    EXPECT_NE(run.Text().find("Failed to create tracker because the camera to bind to is already initialized."),
              std::string::npos)
        << run.Text();
    const long refused = run.Find("marker tracker init 0", started);
    ASSERT_GE(refused, 0) << run.Text();
    EXPECT_EQ(run.Find("marker created -1", refused), refused + 1) << run.Text();
    EXPECT_EQ(run.Find("marker tracker start 0", refused), refused + 2) << run.Text();

    const long released = run.Find("camera stop 1 deinit 1", refused);
    ASSERT_GE(released, 0) << run.Text();
    const long bound = run.Find("marker tracker init 1", released);
    ASSERT_GE(bound, 0) << run.Text();
    const long created = run.FindPrefix("marker created ", bound);
    ASSERT_GE(created, 0) << run.Text();
    EXPECT_NE(run.lines[size_t(created)], "marker created -1") << run.Text();
    const long restarted = run.Find("camera init 1 start 1", created);
    ASSERT_GE(restarted, 0) << run.Text();
    EXPECT_GE(run.Find("marker tracker start 1", restarted), 0) << run.Text();
}

TEST_F(ARScenarioTest, WithoutACameraTheLibrarySaysSoAndThePlayerRunsOn)
{
    // No --camera, and no video4linux device to fall back on.
    if (std::filesystem::exists("/dev/video0"))
        GTEST_SKIP() << "this host has a video4linux device";
    MakeBundle(ScriptBundle({"ARLibraryProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_NE(run.Text().find("Failed to initialize because this device has no valid camera."), std::string::npos)
        << run.Text();
    EXPECT_EQ(run.FindPrefix("init error code 0"), -1) << run.Text();
    EXPECT_GE(run.FindPrefix("requires alpha "), 0) << "the script still runs\n" << run.Text();
    EXPECT_EQ(run.Text().find("Failed to register callback"), std::string::npos) << "shut-down has no camera to leave\n"
                                                                                 << run.Text();
}

TEST_F(ARScenarioTest, ScriptLoadsActivatesAndDestroysADataSetThroughTheImageTracker)
{
    ASSERT_NO_FATAL_FAILURE(MakeDataSet());
    MakeBundle(ScriptBundle({"ImageTrackerProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "2", "--camera", MakeCameraFolder()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* const answers[] = {
        "image tracker start before init 0",
        "image tracker init 1",
        "camera init 1 start 1",
        "data set made True",
        "exists 1 missing 0",
        // Nothing keeps a data set from being active before it is loaded.
        "activate unloaded 1 deactivate 1",
        "load missing 0",
        "load 1",
        "trackables 1 image targets 1",
        "cover has an id True unknown id -1",
        "activate 1 again 0",
        "image tracker start 1",
        "destroy active 0",
        "deactivate 1 destroy 1 destroy again 0",
        "trackables of the destroyed data set -1",
        "camera stop 1 deinit 1",
        "image tracker deinit 1",
    };
    long previous = -1;
    for (const char* answer : answers)
    {
        const long found = run.Find(answer, previous + 1);
        EXPECT_GT(found, previous) << answer << "\n" << run.Text();
        previous = std::max(previous, found);
    }
    const std::string text = run.Text();
    for (const char* error : {"Error: Image Tracker does not exist.", "Failed to load dataset 'none.xml'.",
                              "ImageTracker: Failed to activate data set because a data set is already active.",
                              "Error: Data set does not exist"})
        EXPECT_NE(text.find(error), std::string::npos) << error << "\n" << text;
}
