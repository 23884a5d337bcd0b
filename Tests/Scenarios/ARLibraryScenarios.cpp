// A script reaches the AR library the player started through the functions
// the player exports; the library's camera is the one the player was given.

#include "Tests/Platform/Capture/TestImageSequence.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"
#include "Tests/Support/TestSigningKeys.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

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

    static constexpr int kCoverWidth = 256;
    static constexpr int kCoverHeight = 192;

    // A picture of random 8 x 8 blocks, of a seed whose picture the detector
    // finds (not every such picture is found).
    static std::vector<uint8_t> CoverPicture()
    {
        std::mt19937 random(7);
        std::vector<uint8_t> blocks(size_t(kCoverWidth / 8) * (kCoverHeight / 8));
        for (uint8_t& level : blocks)
            level = uint8_t(random() & 0xFF);
        std::vector<uint8_t> pixels(size_t(kCoverWidth) * kCoverHeight);
        for (int y = 0; y < kCoverHeight; ++y)
            for (int x = 0; x < kCoverWidth; ++x)
                pixels[size_t(y) * kCoverWidth + size_t(x)] = blocks[size_t(y / 8) * (kCoverWidth / 8) + size_t(x / 8)];
        return pixels;
    }

    // set.xml and set.dat in the player's working folder, made by the
    // data-set tool from the cover picture as the target "cover", 0.2 wide.
    void MakeDataSet()
    {
        const std::vector<uint8_t> cover = CoverPicture();
        std::ofstream picture(m_Folder.File("cover.pgm"), std::ios::binary);
        picture << "P5\n# cover\n" << kCoverWidth << " " << kCoverHeight << "\n255\n";
        picture.write(reinterpret_cast<const char*>(cover.data()), std::streamsize(cover.size()));
        picture.close();
        const ProcessResult built = RunDataSetTool(
            {"--name", "set", "--target", "cover=" + m_Folder.File("cover.pgm") + ":0.2", "--out", m_Folder.Path()});
        ASSERT_EQ(built.exitStatus, 0) << built.Text();
    }

    // Camera pictures of the cover pasted unscaled, its top-left corner at
    // (120, 90), over pixel noise; the folder for --camera.
    std::string CoverCameraFrames(int count)
    {
        const std::vector<uint8_t> cover = CoverPicture();
        const std::string folder = m_Folder.File("camera");
        std::filesystem::create_directories(folder);
        std::mt19937 random(6);
        for (int k = 0; k < count; ++k)
        {
            std::vector<uint8_t> rgb(size_t(kCameraWidth) * kCameraHeight * 3);
            for (int y = 0; y < kCameraHeight; ++y)
                for (int x = 0; x < kCameraWidth; ++x)
                {
                    const bool onCover = x >= 120 && x < 120 + kCoverWidth && y >= 90 && y < 90 + kCoverHeight;
                    const uint8_t level = onCover ? cover[size_t(y - 90) * kCoverWidth + size_t(x - 120)]
                                                  : uint8_t(random() & 0xFF);
                    std::fill_n(rgb.begin() + (size_t(y) * kCameraWidth + size_t(x)) * 3, 3, level);
                }
            WriteRgbPng(folder + "/frame" + std::to_string(k) + ".png", kCameraWidth, kCameraHeight, rgb);
        }
        return folder;
    }

    static constexpr int kCameraWidth = 640;
    static constexpr int kCameraHeight = 480;
};
} // namespace

TEST_F(ARScenarioTest, ScriptReadsTheStartedARLibraryThroughThePlayersExports)
{
    MakeBundle(ScriptBundle({"ARLibraryProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "2", "--frame-clock", "--camera", MakeCameraFolder()});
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
    const ProcessResult run = RunPlayer({"--frames", "3", "--frame-clock", "--camera", MakeCameraFolder()});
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

// No --camera, and no video4linux device to fall back on: the library still
// starts, and only a bundle that asks for the camera is told there is none.
TEST_F(ARScenarioTest, WithoutACameraOnlyAskingForTheCameraSaysThereIsNone)
{
    if (std::filesystem::exists("/dev/video0"))
        GTEST_SKIP() << "this host has a video4linux device";
    const std::string noCamera = "Failed to initialize because this device has no valid camera.";

    MakeBundle(ScriptBundle({"LevelMarker"}));
    const ProcessResult plain = RunPlayer({"--frames", "2"});
    ASSERT_EQ(plain.exitStatus, 0) << plain.Text();
    EXPECT_GE(plain.Find("marker awake: LevelMarker"), 0) << plain.Text();
    EXPECT_EQ(plain.Text().find("no valid camera"), std::string::npos) << plain.Text();
    EXPECT_EQ(plain.FindPrefix("ERROR/AR"), -1) << plain.Text();

    MakeBundle(ScriptBundle({"ARLibraryProbe"}));
    const ProcessResult probe = RunPlayer({"--frames", "2"});
    ASSERT_EQ(probe.exitStatus, 0) << probe.Text();
    EXPECT_EQ(probe.Text().find("no valid camera"), std::string::npos) << probe.Text();
    EXPECT_GE(probe.Find("init error code 0"), 0) << probe.Text();
    EXPECT_GE(probe.FindPrefix("requires alpha "), 0) << probe.Text();
    EXPECT_EQ(probe.Text().find("Failed to register callback"), std::string::npos) << "no camera to attach to\n"
                                                                                   << probe.Text();

    MakeBundle(ScriptBundle({"ARCameraProbe"}));
    const ProcessResult asking = RunPlayer({"--frames", "2"});
    ASSERT_EQ(asking.exitStatus, 0) << asking.Text();
    const long refused = asking.Find("camera init 0");
    ASSERT_GE(refused, 0) << asking.Text();
    EXPECT_GE(asking.Find("video modes 0", refused), 0) << asking.Text();
    EXPECT_GE(asking.Find("camera init 0 start 0", refused), 0) << asking.Text();
    // The script asks for the camera twice, and each time it is told.
    size_t told = 0;
    for (size_t at = asking.Text().find(noCamera); at != std::string::npos; at = asking.Text().find(noCamera, at + 1))
        ++told;
    EXPECT_EQ(told, 2u) << asking.Text();
}

TEST_F(ARScenarioTest, ScriptLoadsActivatesAndDestroysADataSetThroughTheImageTracker)
{
    ASSERT_NO_FATAL_FAILURE(MakeDataSet());
    MakeBundle(ScriptBundle({"ImageTrackerProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "2", "--frame-clock", "--camera", MakeCameraFolder()});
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
    // The missing data set has no archive to check.
    for (const char* error : {"Error: Image Tracker does not exist.",
                              "Dataset none.dat not loaded successfully. Please redownload your dataset. ",
                              "ImageTracker: Failed to activate data set because a data set is already active.",
                              "Error: Data set does not exist"})
        EXPECT_NE(text.find(error), std::string::npos) << error << "\n" << text;
}

// The player given no publisher key loads no data set, and given the key it
// loads none that the key did not sign.
TEST_F(ARScenarioTest, ADataSetLoadsOnlyWhenThePublishersKeySignedIt)
{
    ASSERT_NO_FATAL_FAILURE(MakeDataSet());
    MakeBundle(ScriptBundle({"ImageTrackerProbe"}));
    const char* const refused = "Dataset set.dat not loaded successfully. Please redownload your dataset. ";
    m_WithoutPublisherKey = true;
    const ProcessResult withoutKey = RunPlayer({"--frames", "2", "--frame-clock", "--camera", MakeCameraFolder()});
    ASSERT_EQ(withoutKey.exitStatus, 0) << withoutKey.Text();
    EXPECT_GE(withoutKey.Find("load 0"), 0) << withoutKey.Text();
    EXPECT_GE(withoutKey.Find("trackables 0 image targets 0"), 0) << withoutKey.Text();
    EXPECT_NE(withoutKey.Text().find(refused), std::string::npos) << withoutKey.Text();

    const ProcessResult unsignedSet = RunProcess({ScenarioPaths::dataSetTool, "--name", "set", "--target",
                                                  "cover=" + m_Folder.File("cover.pgm") + ":0.2", "--out",
                                                  m_Folder.Path()},
                                                 m_Folder.Path());
    ASSERT_EQ(unsignedSet.exitStatus, 0) << unsignedSet.Text();
    EXPECT_TRUE(unsignedSet.Has("zedi-dataset: warning: no --key given, the archive is unsigned and will not load"))
        << unsignedSet.Text();
    m_WithoutPublisherKey = false;
    const ProcessResult withKey = RunPlayer({"--frames", "2", "--frame-clock", "--camera", MakeCameraFolder()});
    ASSERT_EQ(withKey.exitStatus, 0) << withKey.Text();
    EXPECT_GE(withKey.Find("load 0"), 0) << withKey.Text();
    EXPECT_NE(withKey.Text().find(refused), std::string::npos) << withKey.Text();
}

// The data set's XML is not covered by the archive's signature: a damaged
// one is refused with a message naming the fault, and the player runs on.
TEST_F(ARScenarioTest, ADamagedDataSetConfigurationIsRefusedWithAMessage)
{
    ASSERT_NO_FATAL_FAILURE(MakeDataSet());
    MakeBundle(ScriptBundle({"ImageTrackerProbe"}));
    std::ifstream in(m_Folder.File("set.xml"));
    const std::string configuration((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t size = configuration.find("size=\"");
    const size_t tracking = configuration.find("</Tracking>");
    ASSERT_NE(size, std::string::npos) << configuration;
    ASSERT_NE(tracking, std::string::npos) << configuration;
    const auto withSize = [&](const std::string& value) {
        std::string changed = configuration;
        changed.replace(size, configuration.find('"', size + 6) + 1 - size, "size=\"" + value + "\"");
        return changed;
    };
    std::string nested;
    for (int i = 0; i < 200000; ++i)
        nested += "<a>";
    for (int i = 0; i < 200000; ++i)
        nested += "</a>";
    const struct
    {
        const char* name;
        std::string text;
        const char* said;
    } cases[] = {
        {"D1 nested 200000 deep", std::string(configuration).insert(tracking, nested),
         "set.xml' is not read: its elements nest deeper than 64"},
        {"D6 size nan", withSize("nan -1"), "ImageTarget 'cover' has the size 'nan -1'"},
        {"D6 size huge", withSize("1e38 1e38"), "ImageTarget 'cover' has the size '1e38 1e38'"},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        std::ofstream(m_Folder.File("set.xml"), std::ios::trunc) << each.text;
        const ProcessResult run = RunPlayer({"--frames", "2", "--frame-clock", "--camera", MakeCameraFolder()});
        ASSERT_EQ(run.exitStatus, 0) << run.Text();
        EXPECT_GE(run.Find("load 0"), 0) << run.Text();
        EXPECT_NE(run.Text().find(each.said), std::string::npos) << run.Text();
    }
}

TEST_F(ARScenarioTest, ImageTargetsTrackedInThePlayerAreWhereTheHeadlessTrackerFindsThem)
{
    ASSERT_NO_FATAL_FAILURE(MakeDataSet());
    const std::string camera = CoverCameraFrames(6);
    MakeBundle(ScriptBundle({"ImageTargetReporterThatQuits"}));
    const ProcessResult run = RunPlayer({"--frames", "600", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.Find("ready 12111"), 0) << "tracker, camera (twice), load, activation, start\n" << run.Text();

    const long ids = run.FindPrefix("cover id ");
    ASSERT_GE(ids, 0) << run.Text();
    const std::string coverId = run.lines[size_t(ids)].substr(std::string("cover id ").size());
    // The upright screen turns the camera a quarter: its x focal length over
    // half the picture's width is entry 1, its y one over half the height
    // entry 4.
    const long projected = run.FindPrefix("projection ");
    ASSERT_GE(projected, 0) << run.Text();
    std::istringstream entries(run.lines[size_t(projected)].substr(std::string("projection ").size()));
    double across = 0, down = 0;
    entries >> across >> down;
    const double focal = std::fabs(across) * kCameraWidth / 2;
    ASSERT_NEAR(std::fabs(down) * kCameraHeight / 2, focal, 0.5) << run.lines[size_t(projected)];

    // zedi-track on the same pictures, through the library's own camera and
    // its calibration, as the player tracks them.
    const ProcessResult headless =
        RunProcess({"sh", "-c", "exec \"$0\" \"$@\" 2>/dev/null", ScenarioPaths::track, "--dataset",
                    m_Folder.File("set.xml"), "--publisher-key", TestPublisherKeys().publicKey, "--images", camera},
                   m_Folder.Path());
    ASSERT_EQ(headless.exitStatus, 0) << headless.Text();
    ASSERT_GE(headless.lines.size(), 2u) << headless.Text();
    std::vector<std::string> fields;
    std::stringstream row(headless.lines[1]);
    for (std::string field; std::getline(row, field, ',');)
        fields.push_back(field);
    ASSERT_EQ(fields.size(), 20u) << headless.lines[1];
    const double tx = std::atof(fields[4].c_str());
    const double ty = std::atof(fields[5].c_str());
    const double tz = std::atof(fields[6].c_str());

    const long reported = run.FindPrefix("frame ");
    ASSERT_GE(reported, 0) << "the player tracked the target\n" << run.Text();
    int tracked = 0;
    for (size_t i = size_t(reported); i < run.lines.size(); ++i)
    {
        std::istringstream line(run.lines[i]);
        std::string word, target, id, status, at, acrossWord;
        int frame = 0, active = 0, statusCode = 0;
        double z = 0, offset = 0;
        if (!(line >> word >> frame >> word >> active >> target >> id >> status >> statusCode >> at >> z >>
              acrossWord >> offset) ||
            word != "active")
            continue;
        ++tracked;
        EXPECT_EQ(active, 1) << run.lines[i];
        EXPECT_EQ(id, coverId) << run.lines[i];
        EXPECT_EQ(statusCode, 4) << "found in the frame before, tracked in this one\n" << run.lines[i];
        // The screen's turn about the view axis keeps the distance and the
        // length of the offset across the view.
        EXPECT_NEAR(z, tz, 0.002) << run.lines[i];
        EXPECT_NEAR(offset, std::hypot(tx, ty), 0.002) << run.lines[i];
    }
    EXPECT_GE(tracked, 2) << run.Text();
}

namespace
{
// The frames in which the reporter saw a target detected or tracked.
std::vector<int> FramesWithATarget(const ProcessResult& run)
{
    std::vector<int> frames;
    for (const std::string& text : run.lines)
    {
        std::istringstream line(text);
        std::string word, active;
        int frame = 0;
        if (line >> word >> frame >> active && word == "frame" && active == "active")
            frames.push_back(frame);
    }
    return frames;
}
} // namespace

TEST_F(ARScenarioTest, C1_AnUnreadableCameraPictureIsSkippedAndTrackingGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(MakeDataSet());
    const std::string camera = CoverCameraFrames(3);
    std::ofstream(camera + "/frame3.png") << "\x89PNG\r\n\x1a\n cut short";
    MakeBundle(ScriptBundle({"ImageTargetReporter"}));
    const ProcessResult run = RunPlayer({"--frames", "60", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::string skipped = "Capture: the unreadable picture " + camera + "/frame3.png is skipped";
    int skips = 0;
    for (const std::string& line : run.lines)
        skips += line == skipped ? 1 : 0;
    EXPECT_GE(skips, 2) << "the looping sequence came past the picture again\n" << run.Text();
    EXPECT_EQ(run.Text().find("stopped delivering pictures"), std::string::npos) << run.Text();
    const std::vector<int> frames = FramesWithATarget(run);
    ASSERT_FALSE(frames.empty()) << run.Text();
    EXPECT_GE(frames.back(), 55) << "still tracked at the end\n" << run.Text();
}

TEST_F(ARScenarioTest, C1_ACameraWhosePicturesAllBecomeUnreadableLosesItsTrackablesAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(MakeDataSet());
    const std::string camera = CoverCameraFrames(3);
    MakeBundle(ScriptBundle({"ImageTargetReporter", "CameraPictureSpoiler"}));
    const ProcessResult run = RunPlayer({"--frames", "90", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GE(run.Find("pictures spoiled in frame 15"), 0) << run.Text();
    EXPECT_NE(run.Text().find("Capture: Image sequence " + camera + " stopped delivering pictures"),
              std::string::npos)
        << run.Text();
    EXPECT_NE(run.Text().find("The camera stopped delivering pictures; every trackable is lost."), std::string::npos)
        << run.Text();
    const std::vector<int> frames = FramesWithATarget(run);
    ASSERT_FALSE(frames.empty()) << "tracked before the pictures were spoiled\n" << run.Text();
    EXPECT_LT(frames.front(), 15) << run.Text();
    EXPECT_LT(frames.back(), 80) << "the lost camera's target is no longer reported tracked\n" << run.Text();
}
