// The demo end to end, shortened: scripts/demo over a 30-frame sequence, each
// picture shown for three camera frames, renders the camera pictures, makes
// the bundle, runs the player with the sequence as its camera and writes the
// tracking log and the contact sheet. The marker and the image target must be
// found while they are in the picture, lost while they are away, at poses that
// match the truth, with their content drawn on them.

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// One per-frame line of the tracking log for a target.
struct LoggedFrame
{
    int cameraFrame = 0;
    std::string view;
    std::string status;
    bool hasError = false;
    double positionPercent = 0;
    double degrees = 0;
};

std::vector<LoggedFrame> ReadLoggedFrames(const std::string& path, const std::string& target)
{
    std::vector<LoggedFrame> frames;
    std::ifstream log(path);
    std::string line;
    while (std::getline(log, line))
    {
        std::istringstream fields(line);
        LoggedFrame frame;
        int playerFrame = 0;
        std::string name;
        if (line.empty() || line[0] == '#' || !(fields >> frame.cameraFrame >> playerFrame >> name) || name != target)
            continue;
        for (const char* view : {"in view", "partly", "out"})
            if (line.find(std::string(" ") + target + " " + view + " ") != std::string::npos)
                frame.view = view;
        for (const char* status : {"not found", "found", "tracked"})
            if (frame.status.empty() && line.find(std::string(frame.view) + " " + status) != std::string::npos)
                frame.status = status;
        const size_t error = line.find(" error ");
        if (error != std::string::npos)
        {
            std::istringstream numbers(line.substr(error + 7));
            char percent = 0;
            numbers >> frame.positionPercent >> percent >> frame.degrees;
            frame.hasError = !numbers.fail() && percent == '%';
        }
        frames.push_back(frame);
    }
    return frames;
}

// What a target's frames in the log must show: found in most frames in view,
// at poses near the truth, and not found while away.
struct TrackedTarget
{
    const char* name;
    // Of the frames in view, at least this share found and, of those, at least
    // this share within 2% of the distance and 5 degrees of the truth.
    double foundShare;
    double accurateShare;
};

void ExpectTracked(const std::vector<LoggedFrame>& frames, const TrackedTarget& target)
{
    int inView = 0;
    int detectedInView = 0;
    int accurate = 0;
    int awayCompared = 0;
    std::vector<std::string> phases;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const LoggedFrame& frame = frames[i];
        ASSERT_FALSE(frame.status.empty()) << target.name << " camera frame " << frame.cameraFrame;
        const bool detected = frame.status != "not found";
        if (frame.view == "in view")
        {
            ++inView;
            detectedInView += detected ? 1 : 0;
            if (detected)
            {
                ASSERT_TRUE(frame.hasError) << target.name << " camera frame " << frame.cameraFrame;
                accurate += frame.positionPercent < 2.0 && frame.degrees < 5.0 ? 1 : 0;
            }
        }
        // The tracker may keep a target that has just left for a frame.
        if (frame.view == "out" && i > 0 && frames[i - 1].view == "out")
        {
            ++awayCompared;
            EXPECT_FALSE(detected) << target.name << " camera frame " << frame.cameraFrame;
        }
        const std::string phase = frame.view == "in view" && detected ? "seen" : frame.view == "out" ? "away" : "";
        if (!phase.empty() && (phases.empty() || phases.back() != phase))
            phases.push_back(phase);
    }
    // A slow player (a sanitizer build) sees half the camera's pictures or fewer.
    EXPECT_GE(inView, 6) << target.name;
    EXPECT_GE(detectedInView, target.foundShare * inView) << target.name << ": " << detectedInView << " of " << inView;
    EXPECT_GE(accurate, target.accurateShare * detectedInView)
        << target.name << ": " << accurate << " of " << detectedInView;
    EXPECT_GE(awayCompared, 1) << target.name;
    EXPECT_EQ(phases, (std::vector<std::string>{"seen", "away", "seen"})) << target.name;
}

// Pixels far from grey: red above blue by 60 levels or more (the crate's reds
// and yellows), or red below both green and blue by as much (the ball's teal).
// The camera picture is grey.
enum class Hue { Warm, Teal };

int CountOfHue(const DecodedPNG& picture, Hue hue)
{
    int count = 0;
    for (size_t p = 0; p + 2 < picture.rgb.size(); p += 3)
    {
        const int r = picture.rgb[p];
        const int g = picture.rgb[p + 1];
        const int b = picture.rgb[p + 2];
        count += (hue == Hue::Warm ? r > b + 60 : r + 60 < g && r + 60 < b) ? 1 : 0;
    }
    return count;
}

int CountOfBlack(const DecodedPNG& picture)
{
    int count = 0;
    for (size_t p = 0; p + 2 < picture.rgb.size(); p += 3)
        count += picture.rgb[p] == 0 && picture.rgb[p + 1] == 0 && picture.rgb[p + 2] == 0 ? 1 : 0;
    return count;
}

TEST_F(ScenarioTest, TheShortDemoTracksBothTargetsAndWritesItsLogAndContactSheet)
{
    const std::string out = m_Folder.File("demo");
    // Rendering and tracking the whole sequence takes a race-checking build
    // minutes, more than the usual bound on a run.
    const ProcessResult run =
        RunProcess({"/usr/bin/env", "ZORVO_BUILD_DIR=" ZORVO_BUILD_FOLDER, "ZORVO_DEMO_FRAMES=60", "ZORVO_DEMO_REPEAT=3",
                    "ZORVO_DEMO_OUT=" + out, "bash", ZORVO_DEMO_SCRIPT, "--no-build"},
                   m_Folder.Path(), 600);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.FindPrefix("seven: detected in "), 0) << run.Text();
    EXPECT_GE(run.FindPrefix("stones: detected in "), 0) << run.Text();
    EXPECT_GE(run.FindPrefix("ms per frame: mean "), 0) << run.Text();
    EXPECT_GE(run.FindPrefix("frame work in ms, mean / worst over "), 0) << run.Text();
    // Both trackers' own time per camera frame off the main thread: they ran on
    // a good part of the 180 camera frames, and every step took some time but
    // far less than a second.
    const long trackerWork =
        run.FindPrefix("tracker work in ms, mean / worst per camera frame, off the main thread: ");
    ASSERT_GE(trackerWork, 0) << run.Text();
    double markerMean = 0, markerWorst = 0, imageMean = 0, imageWorst = 0;
    int markerFrames = 0, imageFrames = 0;
    ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(trackerWork)].c_str(),
                          "tracker work in ms, mean / worst per camera frame, off the main thread: markers %lf / %lf "
                          "over %d frames, image targets %lf / %lf over %d frames",
                          &markerMean, &markerWorst, &markerFrames, &imageMean, &imageWorst, &imageFrames),
              6)
        << run.Text();
    for (const auto& [mean, worst, frames] :
         {std::tuple{markerMean, markerWorst, markerFrames}, std::tuple{imageMean, imageWorst, imageFrames}})
    {
        EXPECT_GE(frames, 20) << run.Text();
        EXPECT_GT(mean, 0.0) << run.Text();
        EXPECT_GE(worst, mean) << run.Text();
    }
    // The player quit by itself once the camera started the sequence again.
    EXPECT_GE(run.FindPrefix("sequence played at frame "), 0) << run.Text();

    // The image tracker follows the picture from frame to frame, so a quick
    // move can leave a frame's pose behind; the marker is found afresh in each.
    const TrackedTarget targets[] = {{"seven", 0.9, 0.9}, {"stones", 0.65, 0.75}};
    for (const TrackedTarget& target : targets)
        ExpectTracked(ReadLoggedFrames(out + "/tracking-log.txt", target.name), target);

    std::vector<std::string> captures;
    for (const auto& entry : std::filesystem::directory_iterator(out + "/frames"))
        captures.push_back(entry.path().string());
    // The player quits when the sequence starts again: a slow player (a
    // sanitizer build) presents fewer frames in that time.
    ASSERT_GE(captures.size(), 10u);
    // The content stands on the targets in the frames where they are seen:
    // the crate's reds and yellows and the ball's teal.
    int framesWithTheBall = 0;
    int framesWithTheCrate = 0;
    for (const std::string& capture : captures)
    {
        const DecodedPNG picture = ReadPNGAsRGB(capture);
        ASSERT_TRUE(picture.ok) << capture;
        const bool crate = CountOfHue(picture, Hue::Warm) > 200;
        const bool ball = CountOfHue(picture, Hue::Teal) > 200;
        framesWithTheCrate += crate ? 1 : 0;
        framesWithTheBall += ball ? 1 : 0;
        // Content stands on the camera picture its pose was found in, from
        // the first frame that shows it, never on black.
        if (crate || ball)
        {
            EXPECT_LT(CountOfBlack(picture), picture.width * picture.height / 2) << capture;
        }
    }
    EXPECT_GE(framesWithTheBall, int(captures.size()) / 3);
    EXPECT_GE(framesWithTheCrate, int(captures.size()) / 3);
    const DecodedPNG sheet = ReadPNGAsRGB(out + "/contact-sheet.png");
    ASSERT_TRUE(sheet.ok);
    const DecodedPNG frame = ReadPNGAsRGB(captures.front());
    ASSERT_TRUE(frame.ok);
    // Every tenth capture, a quarter of its size, eight to a row, 4 pixels apart.
    const int tiles = int(captures.size() + 9) / 10;
    const int rows = (tiles + 7) / 8;
    EXPECT_EQ(sheet.width, 4 + 8 * (frame.width / 4 + 4));
    EXPECT_EQ(sheet.height, 4 + rows * (frame.height / 4 + 4));
}
} // namespace
