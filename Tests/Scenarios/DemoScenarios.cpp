// The demo end to end, shortened: scripts/demo over a 60-frame sequence, each
// picture shown for three camera frames, renders the camera pictures, makes
// the bundle, runs the player with the sequence as its camera and a tap on
// the action button, and writes the tracking log, the contact sheet, the
// mixer's sound and the film. The marker and the image target must be found
// while they are in the picture, lost while they are away, at poses that
// match the truth, with their scenes drawn on them; the start overlay, the
// button and the scenes' sounds must show and play when the scenes say. The
// player runs on its frame clock, which takes every camera picture in turn
// and steps the game time and the mixed sound a frame's worth a frame, so the
// run is the same at any load and the checks are exact.

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"
#include "Tests/Support/ToneAnalysis.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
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
    // Where it is, in turn: seen in view, away.
    std::vector<std::string> phases;
};

// The sequence's length and how many camera frames show each picture.
constexpr int kSequenceFrames = 60;
constexpr int kRepeat = 3;

void ExpectTracked(const std::vector<LoggedFrame>& frames, const TrackedTarget& target)
{
    // The player saw every picture of the sequence.
    ASSERT_EQ(frames.size(), size_t(kSequenceFrames)) << target.name;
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
    EXPECT_GE(detectedInView, target.foundShare * inView) << target.name << ": " << detectedInView << " of " << inView;
    EXPECT_GE(accurate, target.accurateShare * detectedInView)
        << target.name << ": " << accurate << " of " << detectedInView;
    EXPECT_GE(awayCompared, 1) << target.name;
    EXPECT_EQ(phases, target.phases) << target.name;
}

// Pixels far from grey: red above blue by 60 levels or more (the creature's
// orange and the lantern's yellow on the picture), green below both red and
// blue by as much (the marker's magenta figure), or the start overlay's dark
// blue. The camera picture is grey.
enum class Hue { Warm, Magenta, Overlay };

bool IsOfHue(const DecodedPNG& picture, size_t p, Hue hue)
{
    const int r = picture.rgb[p];
    const int g = picture.rgb[p + 1];
    const int b = picture.rgb[p + 2];
    switch (hue)
    {
    case Hue::Warm:
        return r > b + 60;
    case Hue::Magenta:
        return g + 60 < r && g + 60 < b;
    case Hue::Overlay:
        return b > r + 15 && r < 70;
    }
    return false;
}

int CountOfHue(const DecodedPNG& picture, Hue hue)
{
    int count = 0;
    for (size_t p = 0; p + 2 < picture.rgb.size(); p += 3)
        count += IsOfHue(picture, p, hue) ? 1 : 0;
    return count;
}

int CountOfBlack(const DecodedPNG& picture)
{
    int count = 0;
    for (size_t p = 0; p + 2 < picture.rgb.size(); p += 3)
        count += picture.rgb[p] == 0 && picture.rgb[p + 1] == 0 && picture.rgb[p + 2] == 0 ? 1 : 0;
    return count;
}

// The frame-rate text at the top left: its white glyph pixels and how much
// of their bounding box they fill. Glyphs fill about a sixth of it; a
// text drawn without its font texture fills it as solid blocks.
struct TextInk
{
    int pixels = 0;
    double fill = 0.0;
};

TextInk FrameRateTextInk(const DecodedPNG& picture)
{
    int left = 110, right = 4, top = 46, bottom = 10;
    TextInk ink;
    for (int y = 10; y < 46; ++y)
        for (int x = 4; x < 110; ++x)
        {
            const size_t at = (size_t(y) * size_t(picture.width) + size_t(x)) * 3;
            if (std::min({picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]}) <= 245)
                continue;
            ++ink.pixels;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (ink.pixels > 0)
        ink.fill = double(ink.pixels) / double((right - left + 1) * (bottom - top + 1));
    return ink;
}

// The player frame a reporter line names: "... at frame N", or -1.
int FrameOfLine(const ProcessResult& run, const std::string& prefix)
{
    const long line = run.FindPrefix(prefix);
    if (line < 0)
        return -1;
    const std::string& text = run.lines[static_cast<size_t>(line)];
    return std::atoi(text.c_str() + text.rfind(' ') + 1);
}

// The frame of the first line with the prefix whose frame comes after the given one; INT_MAX when none.
int FrameOfLineAfter(const ProcessResult& run, const std::string& prefix, int after)
{
    for (const std::string& text : run.lines)
    {
        if (text.rfind(prefix, 0) != 0)
            continue;
        const int frame = std::atoi(text.c_str() + text.rfind(' ') + 1);
        if (frame > after)
            return frame;
    }
    return std::numeric_limits<int>::max();
}

// Where each player frame's sound begins in the mix: on the frame clock the
// mixer renders each frame's game-time step, none for the first frame after
// the level loads, the default 0.02 s for the second and a thirtieth of a
// second for every one after them.
std::vector<size_t> MixStartOfFrames(int frames, int rate)
{
    std::vector<size_t> starts(size_t(frames) + 1, 0);
    for (int frame = 3; frame <= frames; ++frame)
        starts[size_t(frame)] = size_t(rate / 50) + size_t(frame - 3) * size_t(rate / 30);
    return starts;
}

// The loudness of what the mixer played over the player frames [first, last).
double LoudnessOverFrames(const ToneAnalysis::Wav& wav, const std::vector<size_t>& starts, int first, int last)
{
    const std::vector<float> left = ToneAnalysis::Side(wav.frames, wav.channels, 0);
    const auto startOf = [&](int frame) {
        return std::min(left.size(), frame < int(starts.size()) ? starts[size_t(frame)] : left.size());
    };
    const size_t from = startOf(first);
    return ToneAnalysis::Rms(left, from, startOf(last) - from);
}

TEST_F(ScenarioTest, TheShortDemoTracksBothTargetsAndWritesItsLogAndContactSheet)
{
    const std::string out = m_Folder.File("demo");
    // Rendering and tracking the whole sequence takes a race-checking build
    // minutes, more than the usual bound on a run.
    const ProcessResult run =
        RunProcess({"/usr/bin/env", std::string("ZORVO_BUILD_DIR=") + ScenarioPaths::buildFolder,
                    "ZORVO_DEMO_FRAMES=" + std::to_string(kSequenceFrames),
                    "ZORVO_DEMO_REPEAT=" + std::to_string(kRepeat), "ZORVO_DEMO_OUT=" + out, "bash",
                    ScenarioPaths::demoScript, "--no-build"},
                   m_Folder.Path(), 600);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.FindPrefix("seven: detected in "), 0) << run.Text();
    EXPECT_GE(run.FindPrefix("stones: detected in "), 0) << run.Text();
    EXPECT_GE(run.FindPrefix("ms per frame: mean "), 0) << run.Text();
    EXPECT_GE(run.FindPrefix("frame work in ms, mean / worst over "), 0) << run.Text();
    // Both trackers' own time per camera frame off the main thread: they ran
    // on every one of the 180 camera frames and on the first of the sequence's
    // second pass, which ends the run, and every step took some time.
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
        EXPECT_EQ(frames, kSequenceFrames * kRepeat + 1) << run.Text();
        EXPECT_GT(mean, 0.0) << run.Text();
        EXPECT_GE(worst, mean) << run.Text();
    }
    // The player quit by itself once the camera started the sequence again.
    const int sequencePlayed = FrameOfLine(run, "sequence played at frame ");
    ASSERT_GT(sequencePlayed, kSequenceFrames * kRepeat) << run.Text();

    // The image tracker follows the picture from frame to frame, so a quick
    // move can leave a frame's pose behind; the marker is found afresh in each.
    // The picture slides into view at the start.
    const TrackedTarget targets[] = {{"seven", 0.9, 0.9, {"seen", "away", "seen"}},
                                     {"stones", 0.65, 0.75, {"away", "seen", "away", "seen"}}};
    for (const TrackedTarget& target : targets)
        ExpectTracked(ReadLoggedFrames(out + "/tracking-log.txt", target.name), target);

    std::vector<std::string> captures;
    for (const auto& entry : std::filesystem::directory_iterator(out + "/frames"))
        captures.push_back(entry.path().string());
    std::sort(captures.begin(), captures.end());
    // Every frame up to the one that ended the run is presented.
    ASSERT_EQ(captures.size(), size_t(sequencePlayed));

    // The scenes' events as the README tells them: the picture slides into
    // view and is found after the marker, which resets the marker's scene at
    // once; the tap at 5 s (frame 150 of the input's clock) starts the
    // picture's walker scene's first action once the 4 s overlay has gone.
    const int pictureFound = FrameOfLine(run, "event stones found at frame ");
    const int markerFound = FrameOfLine(run, "event seven found at frame ");
    const int firstAction = FrameOfLine(run, "scene first-action ");
    ASSERT_GE(markerFound, 0) << run.Text();
    ASSERT_GT(pictureFound, markerFound) << run.Text();
    EXPECT_EQ(FrameOfLine(run, "scene reset "), pictureFound) << run.Text();
    EXPECT_EQ(run.FindPrefix("scene reset "), run.FindPrefix("scene reset EffectScene at frame ")) << run.Text();
    EXPECT_EQ(FrameOfLine(run, "scene first-action WalkerScene at frame "), firstAction) << run.Text();
    EXPECT_GE(firstAction, 150) << run.Text();
    EXPECT_LT(firstAction, 160) << run.Text();
    EXPECT_GE(run.FindPrefix("scene events, player frame of the first: found "), 0) << run.Text();

    // Frames: the overlay covers the screen from the first frame on and is
    // gone before the tap; the button (its teal face at the top right of the
    // portrait screen) shows between the two and hides once pressed, as the
    // action runs; the scenes' figures stand on their targets.
    int overlayFrames = 0;
    int framesWithTheCreature = 0;
    int framesWithTheFigure = 0;
    bool buttonBeforeTheTap = false;
    bool buttonAfterTheTap = false;
    int framesWithTheText = 0;
    // The button hides from the tap until another target's find resets the scene.
    const int nextReset = FrameOfLineAfter(run, "scene reset ", firstAction);
    int overlayGoneAt = -1;
    for (size_t index = 0; index < captures.size(); ++index)
    {
        const std::string& capture = captures[index];
        const DecodedPNG picture = ReadPNGAsRGB(capture);
        ASSERT_TRUE(picture.ok) << capture;
        const bool overlay = CountOfHue(picture, Hue::Overlay) > picture.width * picture.height / 2;
        overlayFrames += overlay ? 1 : 0;
        if (!overlay && overlayGoneAt < 0)
            overlayGoneAt = int(index);
        if (!overlay)
        {
            const bool creature = CountOfHue(picture, Hue::Warm) > 100;
            const bool figure = CountOfHue(picture, Hue::Magenta) > 30;
            framesWithTheCreature += creature ? 1 : 0;
            framesWithTheFigure += figure ? 1 : 0;
            // Content stands on the camera picture its pose was found in, never on black.
            if (creature || figure)
            {
                EXPECT_LT(CountOfBlack(picture), picture.width * picture.height / 2) << capture;
            }
            const size_t face = (size_t(83) * size_t(picture.width) + 530) * 3;
            const bool button = picture.rgb[face] < 80 && picture.rgb[face + 1] > 150 && picture.rgb[face + 2] > 140;
            if (int(index) < firstAction)
                buttonBeforeTheTap |= button;
            else if (int(index) < nextReset)
                buttonAfterTheTap |= button;
            // The frame rate's glyphs over the camera picture, never solid blocks.
            const TextInk ink = FrameRateTextInk(picture);
            if (ink.pixels > 40)
            {
                EXPECT_LT(ink.fill, 0.35) << capture << ": " << ink.pixels << " text pixels";
                framesWithTheText += ink.fill < 0.35 ? 1 : 0;
            }
        }
        else
        {
            EXPECT_LT(overlayGoneAt, 0) << capture << ": the overlay came back";
        }
    }
    // The overlay stays 4 s of game time, 120 frames and the two of the
    // start, and has gone before the tap at 5 s, over the button it hid.
    EXPECT_GE(overlayFrames, 120);
    EXPECT_LE(overlayFrames, 123);
    EXPECT_EQ(overlayGoneAt, overlayFrames) << "the overlay came and went more than once";
    EXPECT_LT(overlayGoneAt, firstAction);
    EXPECT_TRUE(buttonBeforeTheTap);
    EXPECT_FALSE(buttonAfterTheTap);
    EXPECT_GE(framesWithTheText, int(captures.size() - size_t(overlayFrames)) / 2);
    EXPECT_GE(framesWithTheCreature, int(captures.size() - size_t(overlayFrames)) / 3);
    EXPECT_GE(framesWithTheFigure, int(captures.size() - size_t(overlayFrames)) / 3);

    // Sound: the picture's scene loops its hum from its find until the picture
    // is first lost, which stops it (the marker's scene was reset at the
    // start, which stopped its loop), and its first action starts with a chime.
    const ToneAnalysis::Wav wav = ToneAnalysis::ReadFloatWav(out + "/demo.wav");
    ASSERT_EQ(wav.channels, 2);
    const std::vector<size_t> starts = MixStartOfFrames(sequencePlayed, wav.rate);
    // The mix holds each frame's step, the last one's too.
    EXPECT_EQ(wav.frames.size() / 2, starts.back() + size_t(wav.rate / 30));
    const int pictureLost = FrameOfLine(run, "event stones lost at frame ");
    ASSERT_GT(pictureLost, pictureFound + 10) << run.Text();
    EXPECT_GT(LoudnessOverFrames(wav, starts, pictureFound + 2, pictureLost), 0.01);
    // Silent from then until the marker's return brings its scene's loop,
    // though the picture may flicker back meanwhile: its scene plays its idle
    // sound once per reset only.
    // The first action's timeline sounds whether or not its target is in view,
    // and a slow player meets the tap earlier in the sequence.
    const int markerScene = FrameOfLine(run, "scene reset WalkerScene at frame ");
    // A frame's sounds are mixed in its own step or the next one's.
    const int silenceEnds = std::min(markerScene, firstAction);
    ASSERT_GT(silenceEnds, pictureLost + 20) << run.Text();
    EXPECT_LT(LoudnessOverFrames(wav, starts, pictureLost + 2, silenceEnds), 1e-4);
    EXPECT_GT(LoudnessOverFrames(wav, starts, firstAction + 1, firstAction + 20), 0.01);
    EXPECT_GT(std::filesystem::file_size(out + "/demo.mp4"), 10000u);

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
