// Cameras through the player: a level with a camera and a cube shows the
// cube in the captured frames, with the camera's clear colour around it.

#include <filesystem>
#include <map>
#include <regex>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/SkinnedStrip.h"

namespace
{
constexpr int kCubeMeshID = 40;
constexpr int kShaderID = 42;
constexpr int kMaterialID = 43;
// The level's objects, where a script bundle's level objects start.
constexpr int kCameraObjectID = 1000;
constexpr int kCubeObjectID = 1010;


// A camera 5 units in front of a unit cube at the origin, clearing to blue;
// the cube's material reference is the one given (0: none).
nlohmann::json CubeLevel(int materialReference)
{
    nlohmann::json objects = nlohmann::json::array({
        {{"id", kCameraObjectID}, {"class", "GameObject"}, {"name", "Main Camera"},
         {"components", {kCameraObjectID + 1, kCameraObjectID + 2}}},
        {{"id", kCameraObjectID + 1}, {"class", "Transform"}, {"gameObject", kCameraObjectID},
         {"position", {0, 0, -5}}},
        {{"id", kCameraObjectID + 2}, {"class", "Camera"}, {"gameObject", kCameraObjectID}, {"clearFlags", 2},
         {"backgroundColor", {0, 0, 1, 1}}},
    });
    AppendObjects(objects, MeshObject(kCubeObjectID, "Cube", kCubeMeshID, materialReference));
    return objects;
}
} // namespace

class RenderScenarioTest : public ScenarioTest
{
protected:
    nlohmann::json CubeBundle(int materialReference)
    {
        nlohmann::json description = ScriptBundle({});
        nlohmann::json& mainData = description["files"][0]["objects"];
        mainData.push_back({{"id", kCubeMeshID}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}});
        mainData.push_back({{"id", kShaderID}, {"class", "Shader"}, {"script", kUnlitColourShader}});
        mainData.push_back({{"id", kMaterialID}, {"class", "Material"}, {"name", "Red"}, {"shader", kShaderID},
                            {"colors", {{"_Color", {1, 0, 0, 1}}}}});
        AppendObjects(mainData, CubeLevel(materialReference));
        return description;
    }

    // The cube level with the script on its camera, tagged as the main camera.
    nlohmann::json CubeBundleWithCameraScript(const char* scriptClass)
    {
        nlohmann::json description = CubeBundle(kMaterialID);
        nlohmann::json& mainData = description["files"][0]["objects"];
        mainData.push_back(Script(kFirstScriptID, scriptClass));
        constexpr int kMainCameraTag = 5;
        for (nlohmann::json& object : mainData)
            if (object["id"] == kCameraObjectID)
            {
                object["components"].push_back(kCameraObjectID + 3);
                object["tag"] = kMainCameraTag;
            }
        mainData.push_back({{"id", kCameraObjectID + 3}, {"class", "MonoBehaviour"}, {"gameObject", kCameraObjectID},
                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}});
        return description;
    }

    DecodedPNG LastCapturedFrame()
    {
        ProcessResult run;
        const std::vector<std::string> frames = CaptureFrames(3, run);
        EXPECT_EQ(run.exitStatus, 0) << run.Text();
        return frames.empty() ? DecodedPNG() : ReadPNGAsRGB(frames.back());
    }
};

TEST_F(RenderScenarioTest, TheCameraDrawsTheCubeInItsMaterialOverItsClearColour)
{
    MakeBundle(CubeBundle(kMaterialID));
    const DecodedPNG frame = LastCapturedFrame();
    ASSERT_TRUE(frame.ok && frame.width > 16 && frame.height > 16);
    const int cx = frame.width / 2, cy = frame.height / 2;
    EXPECT_EQ(PixelAt(frame, cx, cy), kRed);
    // The cube's front face spans about a fifth of the height at this distance.
    const int half = frame.height / 12;
    EXPECT_EQ(PixelAt(frame, cx - half, cy - half), kRed);
    EXPECT_EQ(PixelAt(frame, cx + half, cy + half), kRed);
    EXPECT_EQ(PixelAt(frame, cx, cy - frame.height / 6), kBlue);
    EXPECT_EQ(PixelAt(frame, cx + frame.height / 6, cy), kBlue);
    for (const auto& [x, y] : {std::pair{2, 2}, {frame.width - 3, 2}, {2, frame.height - 3},
                               {frame.width - 3, frame.height - 3}})
        EXPECT_EQ(PixelAt(frame, x, y), kBlue) << x << ", " << y;
}

// An empty material slot draws with the built-in default material.
TEST_F(RenderScenarioTest, ACubeWithoutAMaterialIsDrawnWithTheDefaultMaterial)
{
    MakeBundle(CubeBundle(0));
    const DecodedPNG frame = LastCapturedFrame();
    ASSERT_TRUE(frame.ok && frame.width > 16 && frame.height > 16);
    EXPECT_NE(PixelAt(frame, frame.width / 2, frame.height / 2), kBlue);
    EXPECT_EQ(PixelAt(frame, 2, 2), kBlue);
}

// A script on the main camera's object reads the camera and converts points,
// then narrows its field of view, clears to green and moves it, and later
// culls every layer: the frames show each change.
TEST_F(RenderScenarioTest, AScriptChangingTheCameraChangesTheFrames)
{
    MakeBundle(CubeBundleWithCameraScript("CameraDirector"));

    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(11, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("CameraDirector start fov 60 clear SolidColor depth 0 cameras 1 same True")) << run.Text();
    EXPECT_TRUE(run.Has("CameraDirector origin on screen 0.50 0.50 5.00")) << run.Text();
    EXPECT_TRUE(run.Has("CameraDirector main True round trip 0.50 -0.25 2.00")) << run.Text();
    EXPECT_TRUE(run.Has("CameraDirector changed fov 30 background 1")) << run.Text();
    EXPECT_TRUE(run.Has("CameraDirector culling mask 0")) << run.Text();
    ASSERT_GE(frames.size(), 11u);
    const DecodedPNG before = ReadPNGAsRGB(frames[1]);
    const DecodedPNG after = ReadPNGAsRGB(frames[6]);
    const DecodedPNG culled = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(before.ok && after.ok && culled.ok);
    const int cx = before.width / 2, cy = before.height / 2;
    // At half the field of view the cube fills over twice the height, and the
    // lowered camera sees it higher up.
    const int probe = before.height / 7;
    EXPECT_EQ(PixelAt(before, 2, 2), kBlue);
    EXPECT_EQ(PixelAt(before, cx, cy - probe), kBlue);
    EXPECT_EQ(PixelAt(after, 2, 2), kGreen);
    EXPECT_EQ(PixelAt(after, cx, cy - probe), kRed);
    EXPECT_EQ(PixelAt(culled, cx, cy), kGreen);
}

// Turning the device to landscape turns the interface, and the screen camera
// draws into the whole turned surface.
TEST_F(RenderScenarioTest, TheCameraFollowsTheSurfaceWhenTheDeviceTurns)
{
    nlohmann::json description = CubeBundleWithCameraScript("CameraSizeReporter");
    nlohmann::json& mainData = description["files"][0]["objects"];
    constexpr int kAutorotation = 4;
    for (nlohmann::json& object : mainData)
        if (object["class"] == "PlayerSettings")
            object["defaultScreenOrientation"] = kAutorotation;
    MakeBundle(description);
    m_Folder.Write("input.txt", "0.5 orientation 3\n");

    const std::string captures = m_Folder.File("captures");
    std::filesystem::create_directories(captures);
    const ProcessResult run = RunPlayer({"--frames", "30", "--capture", captures,
                                         "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long portrait = run.Find("camera pixels 640 960");
    ASSERT_GE(portrait, 0) << run.Text();
    EXPECT_GT(run.Find("camera pixels 960 640", portrait), portrait) << run.Text();
}

// Two red cubes under a root, batched by a script on the camera: both draw
// from one mesh of two submeshes and still show; a third cube outside the
// root keeps its own mesh, above them.
TEST_F(RenderScenarioTest, AStaticallyBatchedGroupDrawsFromOneCombinedMesh)
{
    constexpr int kRootObjectID = 1100;
    constexpr int kRightObjectID = 1020;
    constexpr int kLooseObjectID = 1030;
    nlohmann::json description = CubeBundle(kMaterialID);
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back(Script(kFirstScriptID, "StaticBatchGroup"));
    for (nlohmann::json& object : mainData)
    {
        if (object["id"] == kCameraObjectID)
            object["components"].push_back(kCameraObjectID + 3);
        if (object["id"] == kCubeObjectID)
            object["name"] = "Left";
        if (object["id"] == kCubeObjectID + 1)
        {
            object["position"] = {-1.25, 0, 0};
            object["parent"] = kRootObjectID + 1;
        }
    }
    mainData.push_back({{"id", kCameraObjectID + 3}, {"class", "MonoBehaviour"}, {"gameObject", kCameraObjectID},
                        {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}});
    const auto cube = [&](int id, const char* name, const nlohmann::json& transform) {
        mainData.push_back({{"id", id}, {"class", "GameObject"}, {"name", name}, {"components", {id + 1, id + 2, id + 3}}});
        nlohmann::json placed = transform;
        placed.update({{"id", id + 1}, {"class", "Transform"}, {"gameObject", id}});
        mainData.push_back(placed);
        mainData.push_back({{"id", id + 2}, {"class", "MeshFilter"}, {"gameObject", id}, {"mesh", kCubeMeshID}});
        mainData.push_back({{"id", id + 3}, {"class", "MeshRenderer"}, {"gameObject", id}, {"materials", {kMaterialID}}});
    };
    cube(kRightObjectID, "Right", {{"position", {1.25, 0, 0}}, {"parent", kRootObjectID + 1}});
    cube(kLooseObjectID, "Loose", {{"position", {0, 2, 0}}, {"scale", {0.5, 0.5, 0.5}}});
    mainData.push_back({{"id", kRootObjectID}, {"class", "GameObject"}, {"name", "Cubes"}, {"components", {kRootObjectID + 1}}});
    mainData.push_back({{"id", kRootObjectID + 1}, {"class", "Transform"}, {"gameObject", kRootObjectID},
                        {"children", {kCubeObjectID + 1, kRightObjectID + 1}}});
    MakeBundle(description);

    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(3, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("StaticBatchGroup indices True True 0")) << run.Text();
    EXPECT_TRUE(run.Has("StaticBatchGroup mesh Combined Mesh of Cubes 48 2 root Cubes")) << run.Text();
    EXPECT_TRUE(run.Has("StaticBatchGroup loose mesh Cube")) << run.Text();
    ASSERT_FALSE(frames.empty());
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok);
    const int cx = frame.width / 2, cy = frame.height / 2;
    // A unit 4.5 units away spans this many pixels at a 60 degree field of view.
    const float unit = static_cast<float>(frame.height) / (2.0f * 4.5f * 0.57735f);
    const int offset = static_cast<int>(1.25f * unit);
    EXPECT_EQ(PixelAt(frame, cx - offset, cy), kRed);
    EXPECT_EQ(PixelAt(frame, cx + offset, cy), kRed);
    EXPECT_EQ(PixelAt(frame, cx, cy), kBlue);
    EXPECT_EQ(PixelAt(frame, cx, cy - static_cast<int>(2.0f * unit)), kRed);
}

namespace
{
// The unit cube's vertices, scaled to span the middle 80 % of the screen in
// clip space, show the grabbed texture where they lie, inverted.
constexpr const char* kInvertGrabShader = R"(Shader "Scenario/InvertGrab" {
  SubShader {
    Tags { "Queue" = "Transparent" }
    GrabPass { }
    Pass {
      Cull Off ZTest Always ZWrite Off
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          SetTexture 0 [_GrabTexture] 2D
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
varying highp vec2 xlv_UV;
void main() { gl_Position = vec4(_glesVertex.xy * 1.6, 0.0, 1.0); xlv_UV = _glesVertex.xy * 0.8 + 0.5; }
#endif
#ifdef FRAGMENT
uniform sampler2D _GrabTexture;
varying highp vec2 xlv_UV;
void main() { gl_FragColor = vec4(1.0) - texture2D(_GrabTexture, xlv_UV); }
#endif
"
        }
      }
    }
  }
}
)";
}

// A grabbing cube at the red cube's place, drawn after it: the middle of the
// screen shows the red cube and the blue clear colour around it inverted.
TEST_F(RenderScenarioTest, AGrabPassDrawsBackWhatTheCameraDrewBeforeIt)
{
    constexpr int kGrabShaderID = 44;
    constexpr int kGrabMaterialID = 45;
    constexpr int kGrabObjectID = 1020;
    nlohmann::json description = CubeBundle(kMaterialID);
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back({{"id", kGrabShaderID}, {"class", "Shader"}, {"script", kInvertGrabShader}});
    mainData.push_back({{"id", kGrabMaterialID}, {"class", "Material"}, {"name", "Grab"}, {"shader", kGrabShaderID}});
    AppendObjects(mainData, MeshObject(kGrabObjectID, "Grab", kCubeMeshID, kGrabMaterialID));
    MakeBundle(description);
    const DecodedPNG frame = LastCapturedFrame();
    ASSERT_TRUE(frame.ok && frame.width > 16 && frame.height > 16);
    const int cx = frame.width / 2, cy = frame.height / 2;
    constexpr RGB kCyan{0, 255, 255};
    EXPECT_EQ(PixelAt(frame, cx, cy), kCyan);
    EXPECT_EQ(PixelAt(frame, cx, cy - frame.height / 4), kYellow);
    EXPECT_EQ(PixelAt(frame, cx, cy + frame.height / 4), kYellow);
    // Outside the grabbing cube the screen stays as the camera drew it.
    EXPECT_EQ(PixelAt(frame, 2, 2), kBlue);
    EXPECT_EQ(PixelAt(frame, frame.width - 3, frame.height - 3), kBlue);
}

// The strip is drawn upright; once the script turns the upper bone, its top
// swings over to the left.
TEST_F(RenderScenarioTest, AScriptTurningABoneBendsTheSkinnedStrip)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    SkinnedStrip::AddSkinnedStrip(mainData, kFirstScriptID);
    mainData.push_back(Script(kFirstScriptID, "StripBender"));
    MakeBundle(description);

    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(6, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("StripBender bones 2 Upper quality Bones2 mesh Strip offscreen False")) << run.Text();
    EXPECT_TRUE(run.Has("StripBender bounds 0.0 4.0 1.0 4.0")) << run.Text();
    // The lower bone's box reaches 7 high; the upper one's, turned, spans x -4 to 3.
    EXPECT_TRUE(run.Has("StripBender bent bounds -0.5 3.5 3.5 3.5")) << run.Text();
    ASSERT_GE(frames.size(), 6u);
    const DecodedPNG before = ReadPNGAsRGB(frames[1]);
    const DecodedPNG after = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(before.ok && after.ok);
    const auto at = &SkinnedStrip::StripPixel;
    EXPECT_EQ(at(before, 0.0f, 7.0f), kRed);
    EXPECT_EQ(at(before, -3.6f, 4.2f), kBlue);
    EXPECT_EQ(at(before, 0.0f, 0.5f), kRed);
    EXPECT_EQ(at(after, 0.0f, 7.0f), kBlue);
    EXPECT_EQ(at(after, -3.6f, 4.2f), kRed);
    EXPECT_EQ(at(before, 3.0f, 4.0f), kBlue);
}

namespace
{
constexpr int kSunObjectID = 1200;
// A vertex-lit pass: the material colour lit by the vertex lights and the ambient.
constexpr const char* kLitShader =
    "Shader \"Scenario/Lit\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) } "
    "SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" } Material { Diffuse [_Color] Ambient [_Color] } "
    "Lighting On } } }";

int Brightness(const RGB& pixel)
{
    return pixel[0] + pixel[1] + pixel[2];
}
} // namespace

// The same scenarios on each OpenGL ES version the player can be asked for.
class GLESRenderScenarioTest : public RenderScenarioTest, public ::testing::WithParamInterface<const char*>
{
protected:
    std::vector<std::string> GLESOption() const { return {"--gles", GetParam()}; }

    // The cube in a grey lit material, a white "Sun" shining along the
    // camera's view onto its front face, and a dim ambient; the script on the camera.
    nlohmann::json LitCubeBundle(const char* scriptClass)
    {
        nlohmann::json description = CubeBundleWithCameraScript(scriptClass);
        nlohmann::json& mainData = description["files"][0]["objects"];
        for (nlohmann::json& object : mainData)
            if (object["id"] == kShaderID)
                object["script"] = kLitShader;
            else if (object["id"] == kMaterialID)
                object["colors"] = {{"_Color", {0.5, 0.5, 0.5, 1}}};
        mainData.push_back({{"id", kSunObjectID - 1}, {"class", "RenderSettings"}, {"ambientLight", {0.2, 0.2, 0.2, 1}}});
        mainData.push_back({{"id", kSunObjectID}, {"class", "GameObject"}, {"name", "Sun"},
                            {"components", {kSunObjectID + 1, kSunObjectID + 2}}});
        mainData.push_back({{"id", kSunObjectID + 1}, {"class", "Transform"}, {"gameObject", kSunObjectID}});
        mainData.push_back({{"id", kSunObjectID + 2}, {"class", "Light"}, {"gameObject", kSunObjectID}, {"type", 1},
                            {"intensity", 1}, {"color", {1, 1, 1, 1}}});
        return description;
    }
};

INSTANTIATE_TEST_SUITE_P(Versions, GLESRenderScenarioTest, ::testing::Values("2.0", "1.1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("GLES") + (info.param[0] == '2' ? "20" : "11");
                         });

// The camera's clear colour and the unlit cube's constant colour, on either device.
TEST_P(GLESRenderScenarioTest, TheCubeAndTheClearColourShowOnTheDeviceAskedFor)
{
    MakeBundle(CubeBundle(kMaterialID));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(3, run, GLESOption());
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_FALSE(frames.empty());
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(PixelAt(frame, frame.width / 2, frame.height / 2), kRed);
    EXPECT_EQ(PixelAt(frame, 2, 2), kBlue);
}

// The script turns the sun off in frame 3, on in frame 5 and red in frame 7:
// the lit face goes dark, comes back, then keeps only its red.
TEST_P(GLESRenderScenarioTest, AScriptSwitchingAndRecolouringTheSunChangesTheLitCube)
{
    MakeBundle(LitCubeBundle("LampBlinker"));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(9, run, GLESOption());
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("LampBlinker sun True")) << run.Text();
    EXPECT_TRUE(run.Has("LampBlinker frame 3 enabled False red 1 green 1")) << run.Text();
    EXPECT_TRUE(run.Has("LampBlinker frame 5 enabled True red 1 green 1")) << run.Text();
    EXPECT_TRUE(run.Has("LampBlinker frame 7 enabled True red 1 green 0")) << run.Text();
    ASSERT_GE(frames.size(), 9u);
    std::vector<RGB> centre;
    for (const std::string& path : frames)
    {
        const DecodedPNG frame = ReadPNGAsRGB(path);
        ASSERT_TRUE(frame.ok) << path;
        centre.push_back(PixelAt(frame, frame.width / 2, frame.height / 2));
    }
    // Whether the first capture precedes the first update or not, these
    // frames lie inside one state each.
    const RGB lit = centre[1], dark = centre[3], relit = centre[5], red = centre[8];
    EXPECT_GT(Brightness(lit), Brightness(dark) + 150) << "the sun lights the face";
    EXPECT_GT(dark[0], 0) << "the ambient still shows";
    EXPECT_EQ(relit, lit);
    EXPECT_EQ(red[0], lit[0]);
    EXPECT_EQ(red[1], dark[1]);
    EXPECT_EQ(red[2], dark[2]);
}

// An image effect on the camera draws the picture inverted: the red cube
// shows cyan and the blue clear colour yellow.
TEST_P(GLESRenderScenarioTest, AnImageEffectOnTheCameraInvertsThePicture)
{
    MakeBundle(CubeBundleWithCameraScript("ImageInverter"));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(3, run, GLESOption());
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // The camera draws into a temporary of its own size; the last effect writes the screen.
    EXPECT_TRUE(run.Has("ImageInverter source True 640 960 destination True")) << run.Text();
    ASSERT_FALSE(frames.empty());
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(PixelAt(frame, frame.width / 2, frame.height / 2), (RGB{0, 255, 255}));
    EXPECT_EQ(PixelAt(frame, 2, 2), (RGB{255, 255, 0}));
    EXPECT_EQ(PixelAt(frame, frame.width - 3, frame.height - 3), (RGB{255, 255, 0}));
}

// An effect marked as opaque-stage reads the camera's picture with its depth
// and writes the second temporary, which the final stage copies to the screen.
TEST_F(RenderScenarioTest, AnOpaqueStageImageEffectWritesATemporaryRatherThanTheScreen)
{
    MakeBundle(CubeBundleWithCameraScript("OpaqueStageProbe"));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("OpaqueStageProbe source depth 24 destination depth 0")) << run.Text();
}

// A script with OnRenderObject is called after the frames' camera renders,
// with that camera current, once per frame, until it is disabled.
TEST_F(RenderScenarioTest, OnRenderObjectIsCalledAfterEachCameraUntilTheScriptIsDisabled)
{
    MakeBundle(CubeBundleWithCameraScript("RenderObjectCounter"));
    const ProcessResult run = RunPlayer({"--frames", "5"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::string text = run.Text();
    std::map<int, int> callsByFrame;
    const std::regex line("RenderObjectCounter frame (\\d+) calls (\\d+) camera (.*)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
    {
        const int frame = std::stoi((*it)[1]);
        callsByFrame[frame] = std::stoi((*it)[2]);
        if (frame > 1)
        {
            EXPECT_EQ((*it)[3], "Main Camera") << text;
        }
    }
    ASSERT_EQ(callsByFrame.size(), 3u) << "disabled in frame 3, it sees no later update\n" << text;
    EXPECT_EQ(callsByFrame[1], 0) << text;
    EXPECT_GE(callsByFrame[2], 1) << text;
    EXPECT_EQ(callsByFrame[3], callsByFrame[2] + 1) << text;
    EXPECT_TRUE(run.Has("RenderObjectCounter disabled after " + std::to_string(callsByFrame[3]))) << text;
    EXPECT_FALSE(run.Has("RenderObjectCounter called while disabled")) << text;
}

// Each face sees along its axis from the camera: only +z meets the red cube.
// A mask of 1 renders +x alone and leaves the other faces as they were.
TEST_F(RenderScenarioTest, AScriptRendersTheSceneIntoTheCubemapFacesItsMaskSelects)
{
    MakeBundle(CubeBundleWithCameraScript("CubemapCapture"));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* expected[] = {
        "CubemapCapture first face True PositiveX 001 NegativeX 111 PositiveY 111 NegativeY 111 PositiveZ 111 "
        "NegativeZ 111",
        "CubemapCapture every face True PositiveX 001 NegativeX 001 PositiveY 001 NegativeY 001 PositiveZ 100 "
        "NegativeZ 001",
        "CubemapCapture cube render texture True",
        "CubemapCapture flat render texture False",
        "CubemapCapture null cubemap False",
        "CubemapCapture null render texture False",
        "CubemapCapture destroyed camera, null cubemap False",
        "CubemapCapture destroyed camera raises NullReferenceException",
    };
    for (const char* line : expected)
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Text();
    EXPECT_GE(run.FindPrefix("Render texture must be a cubemap"), 0) << run.Text();
    // Once for each null target, each before the call returns, the destroyed camera's included.
    const long nullCubemap = run.FindPrefix("Cubemap must not be null");
    const long nullRenderTexture = run.FindPrefix("Cubemap must not be null", nullCubemap + 1);
    const long destroyedCamera = run.FindPrefix("Cubemap must not be null", nullRenderTexture + 1);
    EXPECT_GE(nullCubemap, 0) << run.Text();
    EXPECT_GT(nullRenderTexture, run.Find("CubemapCapture null cubemap False")) << run.Text();
    EXPECT_GT(run.Find("CubemapCapture null render texture False"), nullRenderTexture) << run.Text();
    EXPECT_GT(destroyedCamera, run.Find("CubemapCapture null render texture False")) << run.Text();
}
