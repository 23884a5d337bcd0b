// The AR bridge of the game scripts in the player: its records match the
// plug-in's, and an AR camera with a frame marker in the scene tracks the
// marker over a folder of rendered camera pictures.

#include "Tests/Platform/Capture/TestImageSequence.h"
#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"
#include "ZEDI/Api/PluginRecords.h"

#include <cstddef>
#include <filesystem>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <regex>
#include <sstream>
#include <vector>

namespace
{
// Each line printed, in this order (a line may repeat the one before).
template <size_t N>
void ExpectLinesInOrder(const ProcessResult& run, const char* const (&expected)[N])
{
    long at = 0;
    for (const char* line : expected)
    {
        const long found = run.Find(line, at);
        EXPECT_GE(found, 0) << line << "\n" << run.Text();
        if (found >= 0)
            at = found;
    }
}

// The status changes the trackable's lines tell ("trackable NAME status A -> B"),
// as "A -> B", in order.
std::vector<std::string> StatusChanges(const ProcessResult& run, const std::string& trackable)
{
    const std::string prefix = "trackable " + trackable + " status ";
    std::vector<std::string> changes;
    for (const std::string& line : run.lines)
        if (line.starts_with(prefix))
            changes.push_back(line.substr(prefix.size()));
    return changes;
}

// Found (2 -> 4) and lost (4 -> 2), the rounds times.
std::vector<std::string> FoundAndLost(int rounds)
{
    std::vector<std::string> changes;
    for (int round = 0; round < rounds; ++round)
        changes.insert(changes.end(), {"2 -> 4", "4 -> 2"});
    return changes;
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

std::string Layout(const char* name, std::size_t size, const std::vector<std::size_t>& offsets)
{
    std::string text = std::string("layout ") + name + " " + std::to_string(size) + ":";
    for (std::size_t i = 0; i < offsets.size(); ++i)
        text += (i > 0 ? "," : "") + std::to_string(offsets[i]);
    return text;
}

TEST_F(ScenarioTest, TheBridgesRecordsHaveThePluginsLayout)
{
    using namespace ZEDI;
    MakeBundle(ScriptBundle({"BridgeRecordLayout"}));
    const ProcessResult run = RunPlayer({"--frames", "1"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::string expected[] = {
        Layout("PoseData", sizeof(PoseData),
               {offsetof(PoseData, position), offsetof(PoseData, position) + 4, offsetof(PoseData, position) + 8,
                offsetof(PoseData, orientation), offsetof(PoseData, orientation) + 4,
                offsetof(PoseData, orientation) + 8, offsetof(PoseData, orientation) + 12}),
        Layout("TrackableData", sizeof(TrackableData),
               {offsetof(TrackableData, pose), offsetof(TrackableData, status), offsetof(TrackableData, id)}),
        Layout("VirtualButtonData", sizeof(VirtualButtonData),
               {offsetof(VirtualButtonData, id), offsetof(VirtualButtonData, state)}),
        Layout("ImageHeaderData", sizeof(ImageHeaderData),
               {offsetof(ImageHeaderData, width), offsetof(ImageHeaderData, height), offsetof(ImageHeaderData, stride),
                offsetof(ImageHeaderData, bufferWidth), offsetof(ImageHeaderData, bufferHeight),
                offsetof(ImageHeaderData, format), offsetof(ImageHeaderData, reallocate),
                offsetof(ImageHeaderData, updated), offsetof(ImageHeaderData, data)}),
        Layout("Vec2I", sizeof(Vec2IData), {offsetof(Vec2IData, x), offsetof(Vec2IData, y)}),
        Layout("VideoBGCfgData", sizeof(VideoBGCfgData),
               {offsetof(VideoBGCfgData, enabled), offsetof(VideoBGCfgData, synchronous),
                offsetof(VideoBGCfgData, position), offsetof(VideoBGCfgData, size)}),
        Layout("VideoTextureInfo", sizeof(VideoTextureInfo),
               {offsetof(VideoTextureInfo, textureSize), offsetof(VideoTextureInfo, imageSize)}),
        Layout("RectangleData", sizeof(RectangleData),
               {offsetof(RectangleData, leftTopX), offsetof(RectangleData, leftTopY),
                offsetof(RectangleData, rightBottomX), offsetof(RectangleData, rightBottomY)}),
        Layout("ImageTargetData", sizeof(ImageTargetData),
               {offsetof(ImageTargetData, id), offsetof(ImageTargetData, size), offsetof(ImageTargetData, size) + 4}),
        Layout("MultiTargetData", sizeof(MultiTargetData), {offsetof(MultiTargetData, id)}),
        Layout("VideoModeData", sizeof(VideoModeData),
               {offsetof(VideoModeData, width), offsetof(VideoModeData, height), offsetof(VideoModeData, frameRate)}),
    };
    for (const std::string& line : expected)
        EXPECT_GE(run.Find(line), 0) << line << "\n" << run.Text();
}

class ARBridgeScenarioTest : public ScenarioTest
{
protected:
    static constexpr int kCameraObjectID = 1000;
    static constexpr int kMarkerObjectID = 1010;

    // mainData with the scripts (MonoScripts from kFirstScriptID, ZEDIBehaviour
    // first), level 0 holding the AR camera with the AR behaviour and the
    // objects given, and an empty sharedassets0.assets.
    static nlohmann::json ARBundle(const std::vector<std::string>& scripts, const nlohmann::json& objects)
    {
        nlohmann::json mainData = GlobalManagers();
        mainData.push_back(Script(kFirstScriptID, "ZEDIBehaviour"));
        for (size_t i = 0; i < scripts.size(); ++i)
            mainData.push_back(Script(kFirstScriptID + 1 + int(i), scripts[i]));
        const nlohmann::json camera = {
            {{"id", kCameraObjectID}, {"class", "GameObject"}, {"name", "ARCamera"},
             {"components", {kCameraObjectID + 1, kCameraObjectID + 2, kCameraObjectID + 3}}},
            {{"id", kCameraObjectID + 1}, {"class", "Transform"}, {"gameObject", kCameraObjectID}},
            // Cleared to red before the AR behaviour takes over.
            {{"id", kCameraObjectID + 2}, {"class", "Camera"}, {"gameObject", kCameraObjectID},
             {"near", 1.0}, {"far", 2000.0}, {"clearFlags", 2}, {"backgroundColor", {1.0, 0.0, 0.0, 1.0}}},
            // No origin trackable, first-target origin, focus mode 0, the default
            // video mode, one image target at a time, multi-frame detection,
            // no synchronous video.
            {{"id", kCameraObjectID + 3}, {"class", "MonoBehaviour"}, {"gameObject", kCameraObjectID},
             {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}},
             {"fields", {{{"reference", nullptr}}, {{"int", 1}}, {{"int", 0}}, {{"int", -1}}, {{"int", 1}},
                         {{"bool", true}}, {{"bool", false}}}}},
        };
        AppendObjects(mainData, camera);
        AppendObjects(mainData, objects);
        return {{"files",
                 {{{"path", "mainData"}, {"objects", mainData}},
                  {{"path", "sharedassets0.assets"}, {"objects", {{{"id", 1}, {"class", "PreloadData"}}}}}}}};
    }

    // A script component of the object; its MonoScript is script i of ARBundle.
    static nlohmann::json ScriptComponent(int id, int objectID, int script, nlohmann::json fields = nullptr)
    {
        nlohmann::json component = {{"id", id}, {"class", "MonoBehaviour"}, {"gameObject", objectID},
                                    {"script", {{"file", "mainData"}, {"id", kFirstScriptID + 1 + script}}}};
        if (!fields.is_null())
            component["fields"] = fields;
        return component;
    }

    // The AR camera and frame marker 5 ("five") of side 40 with the given
    // script beside its behaviour.
    static nlohmann::json MarkerBundle(const char* markerScript = "TrackableEventLogger")
    {
        const nlohmann::json marker = {
            {{"id", kMarkerObjectID}, {"class", "GameObject"}, {"name", "Marker"},
             {"components", {kMarkerObjectID + 1, kMarkerObjectID + 2, kMarkerObjectID + 3}}},
            {{"id", kMarkerObjectID + 1}, {"class", "Transform"}, {"gameObject", kMarkerObjectID},
             {"scale", {40.0, 40.0, 40.0}}},
            // Its name, then its marker code.
            ScriptComponent(kMarkerObjectID + 2, kMarkerObjectID, 0, {{{"string", "five"}}, {{"int", 5}}}),
            ScriptComponent(kMarkerObjectID + 3, kMarkerObjectID, 1),
        };
        return ARBundle({"MarkerBehaviour", markerScript}, marker);
    }

    static constexpr int kTargetObjectID = 1010;
    static constexpr int kButtonObjectID = 1020;
    static constexpr int kOperationsObjectID = 1030;

    // The AR camera; the image target "stones" of data set "stones", 100
    // wide, with its virtual button "press" at (-40, 40)-(-20, 20) in target
    // units and the trackable event logger beside it; and the given script.
    static nlohmann::json ImageTargetBundle(const char* script)
    {
        const nlohmann::json objects = {
            {{"id", kTargetObjectID}, {"class", "GameObject"}, {"name", "Stones"},
             {"components", {kTargetObjectID + 1, kTargetObjectID + 2, kTargetObjectID + 3}}},
            {{"id", kTargetObjectID + 1}, {"class", "Transform"}, {"gameObject", kTargetObjectID},
             {"scale", {100.0, 100.0, 100.0}}, {"children", {kButtonObjectID + 1}}},
            // Name, data-set path, storage type (the bundle's resources), aspect ratio.
            ScriptComponent(kTargetObjectID + 2, kTargetObjectID, 0,
                            {{{"string", "stones"}}, {{"string", "Data/DataSets/stones.xml"}}, {{"int", 1}},
                             {{"float", 1.0}}}),
            ScriptComponent(kTargetObjectID + 3, kTargetObjectID, 1),
            {{"id", kButtonObjectID}, {"class", "GameObject"}, {"name", "press"},
             {"components", {kButtonObjectID + 1, kButtonObjectID + 2}}},
            {{"id", kButtonObjectID + 1}, {"class", "Transform"}, {"gameObject", kButtonObjectID},
             {"parent", kTargetObjectID + 1}, {"position", {-0.3, 0.0, 0.3}}, {"scale", {0.2, 0.2, 0.2}}},
            // Name, sensitivity.
            ScriptComponent(kButtonObjectID + 2, kButtonObjectID, 2, {{{"string", "press"}}, {{"int", 2}}}),
            {{"id", kOperationsObjectID}, {"class", "GameObject"}, {"name", script},
             {"components", {kOperationsObjectID + 1, kOperationsObjectID + 2}}},
            {{"id", kOperationsObjectID + 1}, {"class", "Transform"}, {"gameObject", kOperationsObjectID}},
            ScriptComponent(kOperationsObjectID + 2, kOperationsObjectID, 3),
        };
        return ARBundle({"ImageTargetBehaviour", "TrackableEventLogger", "VirtualButtonBehaviour", script}, objects);
    }

    static constexpr int kPictureSide = 256;

    // A square picture of overlapping grey blocks, RGB rows, the same for a seed.
    static std::vector<uint8_t> BlockPicture(unsigned seed)
    {
        std::vector<uint8_t> pixels(size_t(kPictureSide) * kPictureSide * 3, 200);
        std::srand(seed);
        for (int block = 0; block < 60; ++block)
        {
            const int x = std::rand() % kPictureSide, y = std::rand() % kPictureSide;
            const int radius = 5 + std::rand() % 20;
            const uint8_t grey = uint8_t(std::rand() % 256);
            for (int row = std::max(0, y - radius); row < std::min(kPictureSide, y + radius); ++row)
                for (int column = std::max(0, x - radius); column < std::min(kPictureSide, x + radius); ++column)
                    for (int c = 0; c < 3; ++c)
                        pixels[(size_t(row) * kPictureSide + size_t(column)) * 3 + size_t(c)] = grey;
        }
        return pixels;
    }

    // Data set "stones" in the bundle: image target "stones" (100 wide) with
    // button "press", and "pebbles" (80 wide) with button "tap"; and data set
    // "others", whose image target "stones" is 50 wide; and data set "cube",
    // the multi target "box" of the image targets "front" and "side". The path
    // of the stones picture.
    std::string MakeStonesDataSet()
    {
        const std::string stones = m_Folder.File("stones.png");
        const std::string pebbles = m_Folder.File("pebbles.png");
        WriteRgbPng(stones, kPictureSide, kPictureSide, BlockPicture(7));
        WriteRgbPng(pebbles, kPictureSide, kPictureSide, BlockPicture(11));
        const std::string folder = DataFolder() + "/DataSets";
        std::filesystem::create_directories(folder);
        const ProcessResult built =
            RunDataSetTool({"--name", "stones", "--target", "stones=" + stones + ":100", "--target",
                            "pebbles=" + pebbles + ":80", "--button", "stones/press=-40,40,-20,20", "--button",
                            "pebbles/tap=-20,20,0,0", "--out", folder});
        EXPECT_EQ(built.exitStatus, 0) << built.Text();
        const ProcessResult others =
            RunDataSetTool({"--name", "others", "--target", "stones=" + pebbles + ":50", "--out", folder});
        EXPECT_EQ(others.exitStatus, 0) << others.Text();
        const ProcessResult cube = RunDataSetTool({"--name", "cube", "--target", "front=" + stones + ":50", "--target",
                                                   "side=" + pebbles + ":50", "--multi",
                                                   "box=front:0,0,25:1,0,0,0+side:25,0,0:0,1,0,90", "--out", folder});
        EXPECT_EQ(cube.exitStatus, 0) << cube.Text();
        return stones;
    }

    // A run of camera pictures of the picture at one pose (x, y, z, tilt, roll).
    struct PicturePart
    {
        const char* name;
        std::string pose;
        int frames;
    };

    // Camera pictures: four with the picture far out of view, then the given
    // number with it at the pose (x, y, z, tilt, roll), 100 wide, through the
    // renderer's camera or one of focal length (in pixels) above 0 centred on
    // the picture; the folder for --camera, its pictures made anew each call.
    std::string PictureFrames(const std::string& picture, const std::string& pose, int framesWithPicture = 8,
                              double focal = 0)
    {
        return PictureSequence(picture, {{"absent", "5000,0,400,0,0", 4}, {"present", pose, framesWithPicture}}, focal);
    }

    // The parts' pictures in the parts' order (their names sort as given).
    std::string PictureSequence(const std::string& picture, const std::vector<PicturePart>& parts, double focal = 0)
    {
        const std::string folder = m_Folder.File("camera");
        std::filesystem::create_directories(folder);
        for (const PicturePart& part : parts)
        {
            if (part.frames == 0)
                continue;
            const std::string rendered = RenderPicture(picture, part.pose, "", part.frames, part.name, focal);
            for (int k = 0; k < part.frames; ++k)
            {
                const std::string name = RenderedFrameName(k);
                std::error_code error;
                std::filesystem::copy_file(rendered + "/" + name, folder + "/" + part.name + "-" + name,
                                           std::filesystem::copy_options::overwrite_existing, error);
                EXPECT_FALSE(error) << error.message();
            }
        }
        return folder;
    }

    // The picture, 100 wide, at the pose (x, y, z, tilt, roll), or moving from
    // it to another one, in the given number of PNG pictures
    // (RenderedFrameName) in the folder of the given name, through the
    // renderer's camera or one of focal length above 0; the folder's path.
    std::string RenderPicture(const std::string& picture, const std::string& pose, const std::string& to, int frames,
                              const std::string& name, double focal = 0)
    {
        const std::string rendered = m_Folder.File(name);
        std::vector<std::string> render = {ScenarioPaths::markerRender, "--out", rendered, "--size", "640,480",
                                           "--format", "png", "--frames", std::to_string(frames),
                                           "--marker", "picture:" + picture + ":100", "--pose", pose};
        if (!to.empty())
            render.insert(render.end(), {"--to", to});
        if (focal > 0)
            render.insert(render.end(), {"--focal", std::to_string(focal) + "," + std::to_string(focal),
                                         "--principal", "320,240"});
        const ProcessResult run = RunProcess(render, m_Folder.Path());
        EXPECT_EQ(run.exitStatus, 0) << run.Text();
        return rendered;
    }

    static std::string RenderedFrameName(int k)
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", k);
        return name;
    }

    // The stones picture with a checkered cover a little larger than its
    // button "press" at (-40, 40)-(-20, 20) of the 100 wide target (the
    // picture's rows go down the target); its path.
    std::string CoveredStonesPicture()
    {
        std::vector<uint8_t> pixels = BlockPicture(7);
        const int from = kPictureSide * 8 / 100, to = kPictureSide * 32 / 100 + 1;
        for (int row = from; row < to; ++row)
            for (int column = from; column < to; ++column)
                for (int c = 0; c < 3; ++c)
                    pixels[(size_t(row) * kPictureSide + size_t(column)) * 3 + size_t(c)] =
                        (row / 8 + column / 8) % 2 == 0 ? 30 : 230;
        const std::string path = m_Folder.File("stones-covered.png");
        WriteRgbPng(path, kPictureSide, kPictureSide, pixels);
        return path;
    }

    // Camera pictures of the stones picture: uncovered, with its button
    // covered, uncovered again, each part the given number of pictures moving
    // from one pose to the next of the four (x, y, z, tilt, roll), each
    // picture shown for the given number of frames, with the part's cell lit
    // as VirtualButtonPresses reads it; the folder for --camera.
    std::string CoveredButtonFrames(const std::string& stones, const std::vector<std::string>& poses,
                                    int picturesPerPart, int repeat)
    {
        const std::string folder = m_Folder.File("camera");
        std::filesystem::create_directories(folder);
        const std::string pictures[] = {stones, CoveredStonesPicture(), stones};
        for (int part = 0; part < 3; ++part)
        {
            const std::string name = "part" + std::to_string(part);
            const std::string rendered =
                RenderPicture(pictures[part], poses[size_t(part)], poses[size_t(part) + 1], picturesPerPart, name);
            for (int k = 0; k < picturesPerPart; ++k)
            {
                DecodedPNG picture = ReadPNGAsRGB(rendered + "/" + RenderedFrameName(k));
                EXPECT_TRUE(picture.ok && picture.width == kCameraWidth && picture.height == kCameraHeight);
                picture.rgb.resize(size_t(kCameraWidth) * kCameraHeight * 3);
                constexpr int kCell = 16;
                for (int row = kCell; row < 2 * kCell; ++row)
                    for (int lit = 0; lit < 3; ++lit)
                        for (int column = kCell + 2 * kCell * lit; column < 2 * kCell + 2 * kCell * lit; ++column)
                            for (int c = 0; c < 3; ++c)
                                picture.rgb[(size_t(row) * size_t(kCameraWidth) + size_t(column)) * 3 + size_t(c)] =
                                    lit == part ? 255 : 0;
                for (int shown = 0; shown < repeat; ++shown)
                    WriteRgbPng(folder + "/" + name + "-" + RenderedFrameName(k * repeat + shown), kCameraWidth,
                                kCameraHeight, picture.rgb);
            }
        }
        return folder;
    }

    // PNG pictures of frame marker 5 at one pose; the folder for --camera.
    std::string RenderMarkerFrames(const std::vector<std::string>& pose)
    {
        const std::string folder = m_Folder.File("camera");
        std::vector<std::string> command = {ScenarioPaths::markerRender, "--out", folder, "--size", "640,480",
                                            "--format", "png", "--frames", "6", "--marker", "frame:5:40", "--pose"};
        command.insert(command.end(), pose.begin(), pose.end());
        const ProcessResult rendered = RunProcess(command, m_Folder.Path());
        EXPECT_EQ(rendered.exitStatus, 0) << rendered.Text();
        return folder;
    }

    static constexpr int kCameraWidth = 640;
    static constexpr int kCameraHeight = 480;

    // Copies of one camera picture (RGB, rows packed); the folder for --camera.
    std::string CameraFrames(int count, const std::vector<uint8_t>& pixels)
    {
        const std::string folder = m_Folder.File("camera");
        std::filesystem::create_directories(folder);
        for (int k = 0; k < count; ++k)
            WriteRgbPng(folder + "/frame" + std::to_string(k) + ".png", kCameraWidth, kCameraHeight, pixels);
        return folder;
    }

    // Flat grey pictures of level 170.
    std::string GreyCameraFrames(int count)
    {
        return CameraFrames(count, std::vector<uint8_t>(size_t(kCameraWidth) * kCameraHeight * 3, 170));
    }
};
} // namespace

TEST_F(ARBridgeScenarioTest, AFrameMarkerInTheCameraPicturesIsFoundAtItsPose)
{
    MakeBundle(MarkerBundle());
    // On the frame clock the first picture is the first frame's, and after
    // the last one the newest state stays.
    const std::string camera = RenderMarkerFrames({"10,-20,400,20,0"});
    const ProcessResult run = RunPlayer({"--frames", "20", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.Text().find("is corrupted"), std::string::npos) << "the behaviours' fields are all written\n"
                                                                   << run.Text();
    EXPECT_GE(run.Find("Found marker named five with id 0."), 0) << run.Text();
    // Found in the first picture; disabling the behaviours at the end resets
    // the marker's status once.
    EXPECT_EQ(StatusChanges(run, "five"), (std::vector<std::string>{"0 -> 3", "3 -> 2"})) << run.Text();
    const long firstFound = run.Find("trackable five status 0 -> 3");
    ASSERT_GE(firstFound, 0) << run.Text();
    EXPECT_GE(run.Find("frame trackables 1"), 0) << run.Text();
    const long placed = run.FindPrefix("trackable in camera ", firstFound);
    ASSERT_GE(placed, 0) << run.Text();
    std::istringstream numbers(run.lines[size_t(placed)].substr(std::string("trackable in camera ").size()));
    float x = 0, y = 0, z = 0;
    numbers >> x >> y >> z;
    // Rendered 10, -20, 400 from the camera. The picture is portrait, so the
    // offset turns about the view axis; its length stays. The distance is that
    // of the player camera's own calibration, not the renderer's focal length.
    EXPECT_NEAR(std::hypot(x, y), std::hypot(10.0f, -20.0f), 2.0f) << run.lines[size_t(placed)];
    EXPECT_NEAR(z, 400.0f, 80.0f) << run.lines[size_t(placed)];
    // The first target seen is the world origin: the camera moves, the marker stays.
    const long world = run.FindPrefix("trackable in world ", placed);
    ASSERT_GE(world, 0) << run.Text();
    const std::string atOrigin = "trackable in world 0.0 0.0 0.0 camera ";
    const std::string& worldLine = run.lines[size_t(world)];
    ASSERT_EQ(worldLine.rfind(atOrigin, 0), 0u) << worldLine;
    EXPECT_NEAR(std::atof(worldLine.c_str() + atOrigin.size()), std::sqrt(x * x + y * y + z * z), 2.0) << worldLine;
    EXPECT_GT(run.Find("trackable five status 3 -> 2"), placed) << run.Text();
}

// The camera keeps its own red clear until the AR behaviour chooses depth-only
// clearing a frame after its start, and the frames after the start are blanked.
TEST_F(ARBridgeScenarioTest, TheARCameraClearsDepthOnlyAndBlanksTheFramesAfterItsStart)
{
    MakeBundle(MarkerBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(8, run, {"--frame-clock", "--camera", GreyCameraFrames(4)});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long chosen = run.Find("The camera picture is the background: clearing depth only.");
    ASSERT_GE(chosen, 0) << run.Text();
    EXPECT_EQ(run.Find("The camera picture is the background: clearing depth only.", chosen + 1), -1)
        << "chosen once\n"
        << run.Text();
    ASSERT_GE(frames.size(), 8u) << run.Text();

    std::vector<RGB> centres;
    for (const std::string& frame : frames)
    {
        const DecodedPNG picture = ReadPNGAsRGB(frame);
        ASSERT_TRUE(picture.ok) << frame;
        centres.push_back(PixelAt(picture, picture.width / 2, picture.height / 2));
    }
    EXPECT_EQ(centres.front(), (RGB{255, 0, 0}));
    const auto firstBlack = std::find(centres.begin(), centres.end(), RGB{0, 0, 0});
    ASSERT_NE(firstBlack, centres.end());
    EXPECT_LE(firstBlack - centres.begin(), 2);
    for (auto centre = firstBlack; centre != centres.end(); ++centre)
        EXPECT_EQ(*centre, (RGB{0, 0, 0})) << "frame " << (centre - centres.begin());
}

TEST_F(ARBridgeScenarioTest, ScriptsCreateAndDestroyMarkersThroughTheMarkerTracker)
{
    MakeBundle(MarkerBundle("MarkerTrackerOperations"));
    const ProcessResult run = RunPlayer({"--frames", "4",
                                         "--frame-clock", "--camera", RenderMarkerFrames({"0,0,400,0,0"})});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* const expected[] = {
        // The profile's default mode, and the picture fitted to the 640 x 960 screen.
        "default mode 640x480 background 720x960 enabled 1",
        // As wide as the picture overflows the screen: 720 / 640.
        "projection widened 1.125 1.000",
        "unknown tracker null",
        "markers 1",
        "created nine code 9 scale 30 markers 2",
        "looked up True True",
        "refused code null",
        "marker past the end null",
        // Each change once, from the status of a marker not yet updated; none
        // after the listener is gone.
        "listener 0 -> 4",
        "listener 4 -> 2",
        "unregistered True False",
        "taken True",
        "corrected True 60 60 again False",
        "destroyed True markers 1",
        "destroyed again False",
        // A marker made or destroyed reallocates the records before the next update.
        "frame 2 records 1",
        "frame 3 records 1",
    };
    ExpectLinesInOrder(run, expected);
    EXPECT_EQ(run.Find("listener 4 -> 4"), -1) << run.Text();
}

// The bridge's calls for the camera's modes and torch, a marker's id and
// size, and the bits of each image format answer as the library does: the
// capture layer has three modes and no torch; the scene's marker is the
// tracker's first; the formats take 16, 24, 8 and 12 bits, an unknown one 0.
TEST_F(ARBridgeScenarioTest, ScriptsQueryTheCameraMarkersAndFormatsThroughTheBridge)
{
    MakeBundle(MarkerBundle("BridgeQueries"));
    const ProcessResult run = RunPlayer({"--frames", "4",
                                         "--frame-clock", "--camera", RenderMarkerFrames({"0,0,400,0,0"})});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* const expected[] = {
        "video modes 3",
        "torch on False off False",
        "marker id five True none -1",
        "resized True past the end False",
        "bits UNKNOWN_FORMAT 0",
        "bits RGB565 16",
        "bits RGB888 24",
        "bits GRAYSCALE 8",
        "bits YUV 12",
    };
    ExpectLinesInOrder(run, expected);
}

// A script reads whether the library's virtual button answers, which
// follows the enabled state the behaviour sends.
TEST_F(ARBridgeScenarioTest, ScriptsReadTheLibrarysEnabledStateOfAVirtualButton)
{
    MakeBundle(ImageTargetBundle("VirtualButtonEnabledState"));
    const std::string camera = PictureFrames(MakeStonesDataSet(), "0,0,400,0,0");
    const ProcessResult run = RunPlayer({"--frames", "5", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* const expected[] = {
        "stones loaded True activated True",
        "loaded enabled True",
        "switched off sent True enabled False",
        "switched on sent True enabled True",
        "without a data set False",
    };
    ExpectLinesInOrder(run, expected);
}

// A script hands the plug-in a red texture of its own and draws it over the
// screen: once the camera's pictures come, the plug-in fills it with them, so
// the screen shows the camera's colour where it showed red.
TEST_F(ARBridgeScenarioTest, TheCameraPictureGoesIntoATextureAScriptHandsOver)
{
    MakeBundle(MarkerBundle("VideoTextureDrawer"));
    const RGB colour = {40, 90, 200};
    std::vector<uint8_t> pixels(size_t(kCameraWidth) * kCameraHeight * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = colour[i % 3];
    ProcessResult run;
    const std::vector<std::string> frames =
        CaptureFrames(16, run, {"--frame-clock", "--camera", CameraFrames(4, pixels)});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GE(frames.size(), 16u) << run.Text();
    EXPECT_GE(run.Find("texture handed over True"), 0) << run.Text();
    const DecodedPNG first = ReadPNGAsRGB(frames.front());
    ASSERT_TRUE(first.ok) << frames.front();
    EXPECT_EQ(PixelAt(first, first.width / 2, first.height / 2), (RGB{255, 0, 0})) << "the texture as the script made it";
    const DecodedPNG last = ReadPNGAsRGB(frames[frames.size() - 2]);
    ASSERT_TRUE(last.ok);
    const RGB seen = PixelAt(last, last.width / 2, last.height / 2);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(seen[size_t(c)], colour[size_t(c)], 12) << "channel " << c;
}

// The per-frame update reads the plug-in's records through pointers.
TEST_F(ARBridgeScenarioTest, TheTrackingUpdateAllocatesNoManagedMemory)
{
    MakeBundle(MarkerBundle("TrackingAllocationProbe"));
    const ProcessResult run = RunPlayer({"--frames", "4",
                                         "--frame-clock", "--camera", RenderMarkerFrames({"0,0,400,0,0"})});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.Find("tracking updates 300 of 1 records allocated 0 bytes"), 0) << run.Text();
}

TEST_F(ScenarioTest, TheContentToolRefusesScriptFieldsItCannotWrite)
{
    const nlohmann::json badFields[] = {
        {{{"int", "five"}}},
        {{{"int", 1}, {"float", 2.0}}},
        {{{"vector", {1, 2, 3}}}},
        {{"reference", 3}},
        "five",
    };
    for (const nlohmann::json& fields : badFields)
    {
        nlohmann::json bundle = ScriptBundle({"TrackableEventLogger"});
        for (nlohmann::json& object : bundle["files"][0]["objects"])
        {
            if (object["class"] == "MonoBehaviour")
                object["fields"] = fields;
        }
        m_Folder.Write("description.json", bundle.dump(2));
        const ProcessResult made = RunProcess({ScenarioPaths::contentTool, m_Folder.File("description.json"),
                                               DataFolder(), ScenarioPaths::engineAssembly},
                                              m_Folder.Path());
        EXPECT_NE(made.exitStatus, 0) << fields.dump() << "\n" << made.Text();
        EXPECT_NE(made.Text().find("field"), std::string::npos) << fields.dump() << "\n" << made.Text();
    }
}

// The picture fills the screen at the camera's aspect ratio, centred, cropped
// on the axis that overflows.
TEST_F(ScenarioTest, TheVideoBackgroundFillsTheScreenAtTheCamerasAspect)
{
    MakeBundle(ScriptBundle({"VideoBackgroundFitter"}));
    const ProcessResult run = RunPlayer({"--frames", "1"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* const expected[] = {
        "fit 480x320 640x480: True 480x360 at 0,-20",
        "fit 320x480 640x480: True 360x480 at -20,0",
        "fit 1024x768 640x480: True 1024x768 at 0,0",
        "fit 640x960 640x480: True 720x960 at -40,0",
        "fit 480x320 0x0: False 0x0 at 240,160",
    };
    for (const char* line : expected)
        EXPECT_GE(run.Find(line), 0) << line << "\n" << run.Text();
}

// The update hands the camera image headers to the plug-in: the first frame
// sizes the image's buffers, the next ones copy the pixels. The script quits
// once it has read two images, whenever the camera's pictures come.
TEST_F(ARBridgeScenarioTest, ScriptsReadTheCameraImagesTheyAskedFor)
{
    MakeBundle(MarkerBundle("CameraImageReader"));
    const std::string camera = GreyCameraFrames(6);
    const ProcessResult run = RunPlayer({"--frames", "600", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.Find("grey format True again True images 1"), 0) << run.Text();
    EXPECT_GE(run.Find("never enabled off True"), 0) << run.Text();
    EXPECT_GE(run.Find("frame 1 no image"), 0) << "no pixels before the buffers are sized\n" << run.Text();
    const std::string read = " image 640x480 stride 640 bytes 307200 centre ";
    int images = 0;
    for (const std::string& line : run.lines)
    {
        const size_t at = line.find(read);
        if (line.rfind("frame ", 0) != 0 || at == std::string::npos)
            continue;
        ++images;
        // The camera delivers video-range luma.
        EXPECT_NEAR(std::atoi(line.c_str() + at + read.size()), GreyLuma(170), 1) << line;
    }
    EXPECT_EQ(images, 2) << run.Text();
}

// Once the twelve blank frames after the start are over, the camera picture
// is the background: turned for the portrait screen, the picture's left half
// above its right half. The last frame is blanked by the pause at exit. Both
// ES versions draw it, so the library must start for the one the shell uses.
TEST_F(ARBridgeScenarioTest, TheCameraPictureIsDrawnBehindTheScene)
{
    MakeBundle(MarkerBundle());
    const RGB left = {230, 200, 40};
    const RGB right = {40, 90, 200};
    std::vector<uint8_t> pixels(size_t(kCameraWidth) * kCameraHeight * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t((i / 3 % kCameraWidth < kCameraWidth / 2 ? left : right)[i % 3]);
    const std::string camera = CameraFrames(4, pixels);
    for (const char* gles : {"2.0", "1.1"})
    {
        SCOPED_TRACE(std::string("ES ") + gles);
        ProcessResult run;
        const std::vector<std::string> frames =
            CaptureFrames(16, run, {"--frame-clock", "--camera", camera, "--gles", gles});
        ASSERT_EQ(run.exitStatus, 0) << run.Text();
        ASSERT_GE(frames.size(), 16u) << run.Text();
        const std::string& frame = frames[frames.size() - 2];
        const DecodedPNG picture = ReadPNGAsRGB(frame);
        ASSERT_TRUE(picture.ok) << frame;
        const auto expectNear = [&](int x, int y, const RGB& expected) {
            const RGB seen = PixelAt(picture, x, y);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(seen[size_t(c)], expected[size_t(c)], 12) << frame << " at " << x << "," << y;
        };
        expectNear(picture.width / 2, picture.height / 4, left);
        expectNear(picture.width / 2, picture.height * 3 / 4, right);
    }
}

// Without the plug-in's drawing the camera picture goes into a texture, whose
// sizes the scripts read once the camera's first picture has come: none
// before, the picture's after, and it stays. The script quits on the second
// frame that has it.
TEST_F(ARBridgeScenarioTest, TheCameraTextureInformationIsAvailableWhenScriptsDrawThePicture)
{
    MakeBundle(MarkerBundle("VideoTextureReporter"));
    const ProcessResult run = RunPlayer({"--frames", "600", "--frame-clock", "--camera", GreyCameraFrames(4)});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    std::vector<std::string> reports;
    for (const std::string& line : run.lines)
        if (line.rfind("frame ", 0) == 0 && line.find(" texture available ") != std::string::npos)
            reports.push_back(line.substr(line.find(" texture available ")));
    ASSERT_GE(reports.size(), 2u) << run.Text();
    const size_t first = size_t(std::find(reports.begin(), reports.end(),
                                          " texture available True 640x480 image 640x480") -
                                reports.begin());
    ASSERT_EQ(first + 2, reports.size()) << "available once, then again, then the script quits\n" << run.Text();
    for (size_t i = 0; i < first; ++i)
        EXPECT_EQ(reports[i], " texture available False 0x0 image 0x0") << run.Text();
    EXPECT_EQ(reports.back(), " texture available True 640x480 image 640x480") << run.Text();
}

// A target's preview mesh comes off at start with its renderer and mesh
// filter, and the material assigner gives its renderer its material.
TEST_F(ScenarioTest, APreviewMeshIsStrippedOrGivenItsMaterialAtStart)
{
    MakeBundle(ScriptBundle({"PreviewMeshProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "5"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* const expected[] = {
        "before stripped renderer True mesh True transform True",
        "before painted False renderer True mesh True transform True",
        "after stripped renderer False mesh False transform True stripper True",
        "after painted True renderer True mesh True transform True",
    };
    ExpectLinesInOrder(run, expected);
}

// A button below an image target of scale 2, with no data set to send to:
// each send it tries logs that there is none.
TEST_F(ScenarioTest, AVirtualButtonLiesOnItsTargetAndReportsItsArea)
{
    MakeBundle(ScriptBundle({"VirtualButtonGeometry"}));
    const ProcessResult run = RunPlayer({"--frames", "10"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* const expected[] = {
        "found target True",
        // Kept on the target plane, just above it.
        "on target 0.200 0.001 -0.100",
        // The target's scale applies to the centre, not to the half size.
        "corners True 0.300 0.000 0.500 -0.400",
        "fitted True -0.400 0.300 0.200 -0.100 scale 0.300 0.250 0.200",
        // Pressed twice in a row is one press; disabling a pressed button releases it.
        "pressed press",
        "pressed state True",
        "released press",
        "pressed press",
        "released press",
        "disabled pressed state False",
        "while disabled False",
        "equal False True",
        "loose True False 0.000 0.000 0.000 0.000 fits False pose False",
        "held moved True holder 1.000 1.000 1.000 held 0.000 0.001 0.000",
        "size wide 2.000 1.000",
        "size tall 0.500 2.000",
        "size nan NaN 2.000",
        "scale corrected True 2.000 2.000 2.000 again False",
        "data set name Data/DataSets/stones.xml stones",
        // The extension comes from the file name alone.
        "data set name v1.2/targets targets",
        "data set name targets targets",
        "data set name a.b/c.d.xml c.d",
        "extension |c last targets|c",
    };
    ExpectLinesInOrder(run, expected);
    // The area computed at start is not sent; a move under the threshold sends
    // nothing, a larger one sends once.
    const std::string send = "Virtual button press has no data set.";
    const long small = run.Find("moving small");
    const long far = run.Find("moving far");
    const long moved = run.Find("moved");
    ASSERT_TRUE(small >= 0 && far > small && moved > far) << run.Text();
    EXPECT_EQ(run.Find(send), run.Find(send, far)) << run.Text();
    EXPECT_GT(run.Find(send, far), far) << run.Text();
    EXPECT_GT(run.Find(send, run.Find(send, far) + 1), moved) << run.Text();
    EXPECT_EQ(run.Count("pressed press"), 2) << run.Text();
    EXPECT_EQ(run.Count("released press"), 2) << run.Text();
}

// Pausing the application stops the AR camera and trackers; resuming starts
// them again and blanks the twelve frames after it, then the camera picture
// shows again.
TEST_F(ARBridgeScenarioTest, PauseAndResumeStopAndRestartTheLibraryAndBlankTwelveFrames)
{
    MakeBundle(MarkerBundle("PauseFrameCounter"));
    m_Folder.Write("input.txt", "2.0 resign\n2.1 active\n");
    ProcessResult run;
    const std::vector<std::string> frames =
        CaptureFrames(75, run, {"--camera", GreyCameraFrames(4),
                                "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long paused = run.FindPrefix("paused after ");
    const long resumed = run.FindPrefix("resumed after ", paused);
    ASSERT_TRUE(paused >= 0 && resumed > paused) << run.Text();
    const long stopped = run.Find("Stopping the AR camera and trackers.");
    const long restarted = run.Find("Starting the AR camera and trackers.", stopped);
    EXPECT_TRUE(stopped >= 0 && stopped < paused) << run.Text();
    EXPECT_TRUE(restarted > paused && restarted < resumed) << run.Text();

    // r: the camera's own red clear before the AR behaviour took over; b: black; p: the picture.
    std::string pattern;
    for (const std::string& frame : frames)
    {
        const DecodedPNG picture = ReadPNGAsRGB(frame);
        ASSERT_TRUE(picture.ok) << frame;
        const RGB centre = PixelAt(picture, picture.width / 2, picture.height / 2);
        pattern += centre == RGB{255, 0, 0} ? 'r' : centre == RGB{0, 0, 0} ? 'b' : 'p';
    }
    ASSERT_TRUE(std::regex_match(pattern, std::regex("r+b+.*"))) << pattern;
    // On the frame clock the same frames every run: the red clear, the blank
    // frames after the start, the pictures until the pause in frame 60, the
    // blank frames after it, the pictures again and the exit's pause.
    EXPECT_EQ(pattern, std::string(2, 'r') + std::string(11, 'b') + std::string(47, 'p') + std::string(14, 'b') + "ppb");
    EXPECT_EQ(run.lines[size_t(paused)], "paused after 60 frames") << run.Text();
    // From the resume on, at the frame the script names: the pause's own
    // black frame, its presentation once more and twelve blank frames after
    // the restart, then the pictures again.
    const size_t resumedAt =
        size_t(std::atoi(run.lines[size_t(resumed)].c_str() + std::string("resumed after ").size()));
    ASSERT_LT(resumedAt, pattern.size()) << pattern;
    const size_t picturesAgain = pattern.find('p', resumedAt);
    ASSERT_NE(picturesAgain, std::string::npos) << "no pictures after the resume: " << pattern;
    EXPECT_EQ(picturesAgain - resumedAt, 14u) << pattern;
}

// A data set made by zedi-dataset from generated pictures loads from the
// bundle's Data/DataSets, binds the scene's behaviours by name, makes objects
// for the trackables and buttons the scene lacks, and activates; the image
// target's status changes reach its listeners.
TEST_F(ARBridgeScenarioTest, ADataSetLoadsBindsTheSceneAndActivates)
{
    MakeBundle(ImageTargetBundle("DataSetOperations"));
    const std::string camera = PictureFrames(MakeStonesDataSet(), "0,0,400,0,0");
    const ProcessResult run = RunPlayer({"--frames", "45", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.Text().find("is corrupted"), std::string::npos) << "the behaviours' fields are all written\n"
                                                                   << run.Text();
    const char* const expected[] = {
        "exists True False",
        "unheld load False trackables -1",
        "created True data sets 1",
        "loaded True path Data/DataSets/stones.xml storage BundleResources",
        "loaded again False",
        // A data set that fails to load stays with the tracker.
        "missing False data sets 2",
        "trackables 2",
        "scene target stones bound True set stones",
        "trackable stones type 1 in scene True scale 100.0 100.0 100.0 aspect 1.0 size 100.0 100.0",
        "button press of stones bound True area -40.0 40.0 -20.0 20.0 removed with it False data set True",
        // Made from the data set: uniformly scaled to its width, its button
        // fitted to the area the data set gives.
        "trackable pebbles type 1 in scene False scale 80.0 80.0 80.0 aspect 1.0 size 80.0 80.0",
        "button tap of pebbles bound True area -20.0 20.0 0.0 0.0 removed with it False data set True",
        "past the end True",
        "has True False",
        "library buttons 2",
        "added True library buttons 3",
        "activated True active True",
        // Only one data set is active at a time.
        "second activated False active True",
        "index -1 True past the end True",
        // The scene's target belongs to data set stones: another data set with
        // a target of that name gets an object of its own.
        "others loaded True scene target kept True own target 50.0",
        // The parts of a multi target are no trackables of their own.
        "cube trackables 1 multi box type 2 image targets 0",
        // The records of the targets and their buttons are read through pointers.
        "active data set tracking updates 300 of 2 records allocated 0 bytes",
        // A button made at run time leaves the library with its object, the
        // data set deactivated around the change and active again after it.
        "after removal library buttons 2 active True",
        "deactivated True target enabled False status 2",
        "deactivated again False",
        "destroyed True data sets 5 -> 4 target kept True",
        "destroyed null False",
        // Deactivating keeps the records until the trackables change.
        "frame 41 records 2",
    };
    ExpectLinesInOrder(run, expected);
    // The update after the activation makes room for both image targets.
    EXPECT_LT(run.Find("frame 1 records 0"), run.Find("frame 2 records 2")) << run.Text();
    EXPECT_GE(run.Find("frame 1 records 0"), 0) << run.Text();
    // Each enabled target of the active data set hears its first status, not
    // found, the first picture showing none; then found and lost as the
    // picture comes and goes with the pictures going round.
    EXPECT_EQ(StatusChanges(run, "stones"), Joined({"0 -> 2"}, FoundAndLost(4))) << run.Text();
}

// Over camera pictures in which the target never shows, it is never found.
TEST_F(ARBridgeScenarioTest, AnImageTargetIsNotFoundInPicturesWithoutIt)
{
    MakeBundle(ImageTargetBundle("DataSetOperations"));
    const std::string camera = PictureFrames(MakeStonesDataSet(), "", 0);
    const ProcessResult run = RunPlayer({"--frames", "30", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GE(run.Find("activated True active True"), 0) << run.Text();
    EXPECT_EQ(StatusChanges(run, "stones"), (std::vector<std::string>{"0 -> 2"})) << run.Text();
    EXPECT_EQ(run.FindPrefix("trackable in camera "), -1) << run.Text();
}

// Pictures drawn through the player camera's own calibration: the target is
// placed within 1% of its distance.
TEST_F(ARBridgeScenarioTest, AnImageTargetIsPlacedWithinOnePercentOfItsDistance)
{
    MakeBundle(ImageTargetBundle("StonesTracking"));
    const std::string stones = MakeStonesDataSet();
    const ProcessResult probe = RunPlayer({"--frames", "8", "--frame-clock", "--camera", PictureFrames(stones, "", 0)});
    ASSERT_EQ(probe.exitStatus, 0) << probe.Text();
    const long projected = probe.FindPrefix("projection ");
    ASSERT_GE(projected, 0) << probe.Text();
    // The upright screen turns the camera a quarter: the x focal length over
    // half the picture's width is entry 1, the y one over half its height entry 4.
    std::istringstream entries(probe.lines[size_t(projected)].substr(std::string("projection ").size()));
    double across = 0, down = 0;
    entries >> across >> down;
    const double focal = std::fabs(across) * 320;
    ASSERT_GT(focal, 0) << probe.lines[size_t(projected)];
    ASSERT_NEAR(std::fabs(down) * 240, focal, 0.5) << probe.lines[size_t(projected)];

    // The player's camera goes round its pictures, the target in view in a
    // part of each round: found and placed in every round, at the same place.
    const std::string camera = PictureFrames(stones, "20,-10,400,0,0", 8, focal);
    const ProcessResult run = RunPlayer({"--frames", "160", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(StatusChanges(run, "stones"), Joined({"0 -> 2"}, FoundAndLost(13))) << run.Text();
    const long found = run.Find("trackable stones status 2 -> 4");
    ASSERT_GE(found, 0) << run.Text();
    int placements = 0;
    for (long at = run.FindPrefix("trackable in camera ", found); at >= 0;
         at = run.FindPrefix("trackable in camera ", at + 1))
    {
        std::istringstream numbers(run.lines[size_t(at)].substr(std::string("trackable in camera ").size()));
        float x = 0, y = 0, z = 0;
        numbers >> x >> y >> z;
        // The renderer's camera has y down, the AR camera y up, turned a
        // quarter for the upright screen: right of the view is down on the
        // screen, below the view is left of it.
        const float distance = std::sqrt(20.0f * 20.0f + 10.0f * 10.0f + 400.0f * 400.0f);
        EXPECT_LE(std::sqrt((x - 10) * (x - 10) + (y + 20) * (y + 20) + (z - 400) * (z - 400)), 0.01f * distance)
            << run.lines[size_t(at)];
        ++placements;
    }
    EXPECT_EQ(placements, 104) << run.Text();
}

// The picture comes into view at its pose and is found, placed and lost as
// it comes and goes with the camera pictures going round.
TEST_F(ARBridgeScenarioTest, AnImageTargetIsFoundAtItsPoseAndLost)
{
    MakeBundle(ImageTargetBundle("StonesTracking"));
    const std::string camera = PictureFrames(MakeStonesDataSet(), "0,0,400,0,0");
    const ProcessResult run = RunPlayer({"--frames", "40", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GE(run.Find("stones loaded True activated True"), 0) << run.Text();
    EXPECT_EQ(StatusChanges(run, "stones"), Joined({"0 -> 2"}, FoundAndLost(3))) << run.Text();
    const long found = run.Find("trackable stones status 2 -> 4");
    ASSERT_GE(found, 0) << run.Text();
    const long placed = run.FindPrefix("trackable in camera ", found);
    ASSERT_GE(placed, 0) << run.Text();
    std::istringstream numbers(run.lines[size_t(placed)].substr(std::string("trackable in camera ").size()));
    float x = 0, y = 0, z = 0;
    numbers >> x >> y >> z;
    // Straight ahead at 400; the distance is that of the player camera's own calibration.
    EXPECT_NEAR(std::hypot(x, y), 0.0f, 2.0f) << run.lines[size_t(placed)];
    EXPECT_NEAR(z, 400.0f, 80.0f) << run.lines[size_t(placed)];
    // The first target seen is the world origin: the camera moves, the target stays.
    const std::string atOrigin = "trackable in world 0.0 0.0 0.0 camera ";
    const long world = run.FindPrefix(atOrigin, placed);
    ASSERT_GE(world, 0) << run.Text();
    EXPECT_NEAR(std::atof(run.lines[size_t(world)].c_str() + atOrigin.size()), z, 2.0) << run.lines[size_t(world)];
}

// A target that leaves the view and comes back elsewhere is found again
// where it came back, in the same run.
TEST_F(ARBridgeScenarioTest, AnImageTargetThatLeavesIsFoundAgainWhereItReturns)
{
    MakeBundle(ImageTargetBundle("StonesTracking"));
    const std::string camera = PictureSequence(
        MakeStonesDataSet(), {{"a-seen", "0,0,400,0,0", 16}, {"b-absent", "5000,0,400,0,0", 4}, {"c-moved", "40,0,400,0,0", 48}});
    // On the frame clock a frame awaits its picture: found in the first,
    // lost while absent, found again where it came back, and reset once as
    // the player ends.
    const ProcessResult run = RunPlayer({"--frames", "68", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // The first status change after line `from` to one of the given statuses.
    const auto changeAfter = [&](long from, std::initializer_list<const char*> statuses) {
        for (size_t i = size_t(from); i < run.lines.size(); ++i)
            for (const char* status : statuses)
                if (run.lines[i].starts_with("trackable stones status ") && run.lines[i].ends_with(status))
                    return long(i);
        return -1L;
    };
    EXPECT_EQ(StatusChanges(run, "stones"), Joined({"0 -> 4", "4 -> 2"}, {"2 -> 4", "4 -> 2"})) << run.Text();
    const long found = changeAfter(0, {"-> 3", "-> 4"});
    ASSERT_GE(found, 0) << run.Text();
    const long lost = changeAfter(found, {"-> 2"});
    ASSERT_GE(lost, 0) << run.Text();
    const long foundAgain = changeAfter(lost, {"-> 3", "-> 4"});
    ASSERT_GE(foundAgain, 0) << run.Text();
    // The side offset over the distance of the first placement after a line.
    const auto sidewaysAfter = [&](long from) {
        const long placed = run.FindPrefix("trackable in camera ", from);
        EXPECT_GE(placed, 0) << run.Text();
        if (placed < 0)
            return -1.0f;
        std::istringstream numbers(run.lines[size_t(placed)].substr(std::string("trackable in camera ").size()));
        float x = 0, y = 0, z = 0;
        numbers >> x >> y >> z;
        return std::hypot(x, y) / z;
    };
    EXPECT_NEAR(sidewaysAfter(found), 0.0f, 0.01f) << "straight ahead at first";
    // 40 to the side at 400 (the distance in the player camera's own units).
    EXPECT_NEAR(sidewaysAfter(foundAgain), 0.1f, 0.03f) << "found again where it came back";
}

// The picture shaken at random between two places half a unit apart at 400,
// about a pixel: the pose a script reads is the library's smoothed pose,
// which follows so small a move only part of the way, so that it seldom moves
// by the whole shake from one update to the next as the measured pose does.
TEST_F(ARBridgeScenarioTest, AScriptReadsTheSmoothedPoseOfAShakenTarget)
{
    MakeBundle(ImageTargetBundle("ShakenTargetReporter"));
    const std::string stones = MakeStonesDataSet();
    const std::string places[2] = {RenderPicture(stones, "0,0,400,0,0", "", 1, "left"),
                                   RenderPicture(stones, "0.5,0,400,0,0", "", 1, "right")};
    const std::string camera = m_Folder.File("camera");
    std::filesystem::create_directories(camera);
    std::mt19937 random(3);
    for (int k = 0; k < 120; ++k)
    {
        std::error_code error;
        std::filesystem::copy_file(places[random() % 2] + "/" + RenderedFrameName(0), camera + "/" + RenderedFrameName(k),
                                   std::filesystem::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << error.message();
    }
    const ProcessResult run = RunPlayer({"--frames", "300", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GE(run.Find("stones loaded True activated True"), 0) << run.Text();
    std::vector<std::array<float, 3>> positions;
    for (const std::string& line : run.lines)
    {
        std::array<float, 3> p{};
        if (std::sscanf(line.c_str(), "target at %f %f %f", &p[0], &p[1], &p[2]) == 3)
            positions.push_back(p);
    }
    // A pose in every frame from the first find on, the first of them
    // following the measurement.
    constexpr size_t kSettling = 20;
    ASSERT_EQ(positions.size(), 299u) << run.Text();
    float depth = 0;
    for (size_t i = kSettling; i < positions.size(); ++i)
        depth += positions[i][2] / float(positions.size() - kSettling);
    EXPECT_NEAR(depth, 400.0f, 80.0f) << "in the player camera's own units";
    // Across the view the target's own size sets the units, whatever the
    // camera's focal length: the shake is half a unit.
    const float shake = 0.5f;
    int moves = 0, wholeShakes = 0;
    for (size_t i = kSettling + 1; i < positions.size(); ++i)
    {
        const float step = std::hypot(positions[i][0] - positions[i - 1][0], positions[i][1] - positions[i - 1][1]);
        if (step < 0.3f * shake)
            continue;
        ++moves;
        wholeShakes += std::fabs(step - shake) < 0.1f * shake ? 1 : 0;
    }
    ASSERT_GE(moves, 30) << run.Text();
    EXPECT_LT(wholeShakes, moves * 3 / 10) << wholeShakes << " of " << moves << " moves by the whole shake\n"
                                          << run.Text();
}

// The scene's data-set loader loads the listed data sets that exist and
// activates the one it names; the target's content switcher hides the
// content at the start and shows it, telling the scene, while the tracker
// sees the picture, and hides it when the picture leaves.
TEST_F(ARBridgeScenarioTest, TheTargetsSceneIsFoundAndLostThroughTracking)
{
    constexpr int kMeshID = 40, kShaderID = 41, kMaterialID = 42, kTextureID = 43;
    constexpr int kContentObjectID = 1020, kLoaderObjectID = 1030, kControllerObjectID = 1040;
    nlohmann::json objects = {
        {{"id", kMeshID}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}},
        {{"id", kShaderID}, {"class", "Shader"}, {"script", kUnlitColourShader}},
        {{"id", kMaterialID}, {"class", "Material"}, {"shader", kShaderID}},
        {{"id", kTextureID}, {"class", "Texture2D"}, {"name", "Grey"}, {"width", 1}, {"height", 1},
         {"format", "RGBA32"}, {"pixels", {128, 128, 128, 255}}},
        {{"id", kTargetObjectID}, {"class", "GameObject"}, {"name", "Stones"},
         {"components", {kTargetObjectID + 1, kTargetObjectID + 2, kTargetObjectID + 3, kTargetObjectID + 4}}},
        {{"id", kTargetObjectID + 1}, {"class", "Transform"}, {"gameObject", kTargetObjectID},
         {"scale", {100.0, 100.0, 100.0}}, {"children", {kContentObjectID + 1}}},
        ScriptComponent(kTargetObjectID + 2, kTargetObjectID, 0,
                        {{{"string", "stones"}}, {{"string", "Data/DataSets/stones.xml"}}, {{"int", 1}},
                         {{"float", 1.0}}}),
    };
    AppendObjects(objects, MeshObject(kContentObjectID, "Content", kMeshID, kMaterialID));
    for (nlohmann::json& object : objects)
        if (object["id"] == kContentObjectID + 1)
            object["parent"] = kTargetObjectID + 1;
    const nlohmann::json texture = {{"reference", {{"file", "mainData"}, {"id", kTextureID}}}};
    AppendObjects(objects, nlohmann::json::array({
        // A name that has no data set, then the one to activate.
        {{"id", kLoaderObjectID}, {"class", "GameObject"}, {"name", "Loader"},
         {"components", {kLoaderObjectID + 1, kLoaderObjectID + 2}}},
        {{"id", kLoaderObjectID + 1}, {"class", "Transform"}, {"gameObject", kLoaderObjectID}},
        ScriptComponent(kLoaderObjectID + 2, kLoaderObjectID, 1,
                        {{{"string", "stones"}}, {{"array", {{{{"string", "missing"}}}, {{{"string", "stones"}}}}}}}),
        ScriptComponent(kTargetObjectID + 4, kTargetObjectID, 4),
        {{"id", kControllerObjectID}, {"class", "GameObject"}, {"name", "Controller"},
         {"components", {kControllerObjectID + 1, kControllerObjectID + 2}}},
        {{"id", kControllerObjectID + 1}, {"class", "Transform"}, {"gameObject", kControllerObjectID}},
        ScriptComponent(kControllerObjectID + 2, kControllerObjectID, 3,
                        {texture, texture, texture, texture, texture,
                         {{"array", {{{{"reference", {{"file", "mainData"}, {"id", kTargetObjectID + 4}}}}}}}}}),
        ScriptComponent(kTargetObjectID + 3, kTargetObjectID, 2,
                        {{{"reference", {{"file", "mainData"}, {"id", kControllerObjectID + 2}}}}}),
    }));
    MakeBundle(ARBundle({"ImageTargetBehaviour", "DataSetLoader", "TargetContentSwitcher", "SceneController",
                         "SceneEventLogger"},
                        objects));
    // Out of view, in view, then out of view as the pictures start again.
    const std::string camera = PictureFrames(MakeStonesDataSet(), "0,0,400,0,0");
    const ProcessResult run = RunPlayer({"--frames", "40", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.Text().find("is corrupted"), std::string::npos) << run.Text();
    EXPECT_EQ(run.FindPrefix("NullReferenceException"), -1) << run.Text();
    EXPECT_GE(run.Find("Data set missing does not exist."), 0) << run.Text();
    EXPECT_EQ(run.Text().find("Data set stones"), std::string::npos) << run.Text();
    const char* const expected[] = {
        "scene lost, content hidden",
        "Target stones lost.",
        "scene found, content shown",
        "Target stones found.",
        "scene lost, content hidden",
        "Target stones lost.",
    };
    ExpectLinesInOrder(run, expected);
    // One scene only: nothing is ever reset.
    EXPECT_EQ(run.Find("scene reset"), -1) << run.Text();

    // Asked for a camera that is not there, the library does not start, so
    // the loader has no tracker to load into: it says so and stops.
    const ProcessResult without = RunPlayer({"--frames", "5", "--camera", camera + "/none"});
    ASSERT_EQ(without.exitStatus, 0) << without.Text();
    EXPECT_EQ(without.FindPrefix("NullReferenceException"), -1) << without.Text();
    EXPECT_GE(without.Find("There is no image tracker to load data set stones into."), 0) << without.Text();
}

namespace
{
// The frame of a line "frame F TEXT" as VirtualButtonPresses prints it, with
// its text; -1 for other lines.
int PrintedFrame(const std::string& line, std::string& text)
{
    int frame = 0;
    char rest[32] = {};
    if (std::sscanf(line.c_str(), "frame %d %31[a-z ]", &frame, rest) != 2)
        return -1;
    text = rest;
    return frame;
}
} // namespace

// The camera pictures show the target moving gently, first as it is, then
// with a cover over its virtual button, then as it is again. The button is
// pressed soon after the cover comes and released soon after it goes, while
// the target stays tracked; the player quits once the sequence starts again.
TEST_F(ARBridgeScenarioTest, AVirtualButtonIsPressedWhileCoveredAndReleasedWhenUncovered)
{
    MakeBundle(ImageTargetBundle("VirtualButtonPresses"));
    const std::string camera = CoveredButtonFrames(
        MakeStonesDataSet(), {"0,0,400,0,0", "10,0,400,0,5", "20,5,410,5,5", "15,10,400,5,0"}, 10, 3);
    const ProcessResult run = RunPlayer({"--frames", "2000", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GE(run.Find("stones loaded True activated True"), 0) << run.Text();
    const long played = run.FindPrefix("sequence played at frame ");
    ASSERT_GE(played, 0) << run.Text();
    const int end = std::atoi(run.lines[size_t(played)].c_str() + std::string("sequence played at frame ").size());

    // The line and frame where each part of the last play began.
    const auto lastBefore = [&](const std::string& part, long from) {
        for (long i = from; i >= 0; --i)
        {
            std::string text;
            const int frame = PrintedFrame(run.lines[size_t(i)], text);
            if (frame >= 0 && text == "camera " + part)
                return std::pair<long, int>(i, frame);
        }
        return std::pair<long, int>(-1, -1);
    };
    const auto [afterLine, after] = lastBefore("after", played);
    const auto [coveredLine, covered] = lastBefore("covered", afterLine);
    const auto [beforeLine, before] = lastBefore("before", coveredLine);
    ASSERT_TRUE(beforeLine >= 0 && coveredLine > beforeLine && afterLine > coveredLine) << run.Text();
    std::vector<std::pair<std::string, int>> changes;
    for (long i = 0; i < played; ++i)
    {
        std::string text;
        const int frame = PrintedFrame(run.lines[size_t(i)], text);
        if (frame >= before && (text == "pressed press" || text == "released press"))
            changes.emplace_back(text, frame);
    }
    ASSERT_EQ(changes.size(), 2u) << run.Text();
    EXPECT_EQ(changes[0].first, "pressed press") << run.Text();
    EXPECT_EQ(changes[1].first, "released press") << run.Text();
    // On the frame clock the button's area takes two frames to change:
    // pressed two frames into the cover, released two frames after it.
    EXPECT_EQ(changes[0].second, covered + 2) << run.Text();
    EXPECT_EQ(changes[1].second, after + 2) << run.Text();
    EXPECT_LT(after + 2, end) << run.Text();

    // Found in the first picture and never lost until the player ends.
    EXPECT_EQ(StatusChanges(run, "stones"), (std::vector<std::string>{"0 -> 4", "4 -> 2"})) << run.Text();
    const long found = run.Find("trackable stones status 0 -> 4");
    ASSERT_TRUE(found >= 0 && found < coveredLine) << run.Text();
    EXPECT_GT(run.Find("trackable stones status 4 -> 2", found), played) << run.Text();
}

// At the end of an ordinary run the scene goes before the AR library, so
// the AR behaviour's destroy step destroys the data set and deinitialises
// both trackers through it.
TEST_F(ARBridgeScenarioTest, TheARObjectsAreTornDownThroughTheLibraryAtTheEnd)
{
    MakeBundle(ImageTargetBundle("StonesTracking"));
    const std::string camera = PictureFrames(MakeStonesDataSet(), "0,0,400,0,0");
    const ProcessResult run = RunPlayer({"--frames", "20", "--frame-clock", "--camera", camera});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GE(run.Find("stones loaded True activated True"), 0) << run.Text();
    const long terminated = run.Find("-> applicationWillTerminate()");
    ASSERT_GE(terminated, 0) << run.Text();
    EXPECT_GT(run.Find("Stopping the AR camera and trackers.", terminated), terminated) << run.Text();
    for (const char* failure :
         {"Could not deactivate data set Data/DataSets/stones.xml.", "Could not destroy data set Data/DataSets/stones.xml.",
          "Could not deinitialize the tracker of type 1.", "Could not deinitialize the tracker of type 0.",
          "Error: Marker Tracker could not be deinitialized.", "Error: Image Tracker could not be deinitialized."})
        EXPECT_EQ(run.Find(failure), -1) << failure << "\n" << run.Text();
}
