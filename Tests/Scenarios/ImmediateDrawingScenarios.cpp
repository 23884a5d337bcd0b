// Drawing without renderers through the player: a script on the camera
// queues a mesh for the camera and draws a quad in immediate mode after it,
// and reads the screen and the quality levels; another draws textures at once.


#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kMeshID = 40;
constexpr int kShaderID = 42;
constexpr int kRedID = 43;
constexpr int kGreenID = 44;
constexpr int kYellowID = 45;

// A flat colour whatever the depth or winding.
constexpr const char* kColourShader =
    "Shader \"Scenario/FlatColour\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) } "
    "SubShader { Pass { Cull Off ZTest Always ZWrite Off Lighting Off "
    "SetTexture [_Dummy] { constantColor [_Color] combine constant } } } }";

constexpr const char* kQuad =
    "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "f 1/1 2/2 3/3\nf 1/1 3/3 4/4\n";

constexpr RGB kMagenta{255, 0, 255};
} // namespace

class ImmediateDrawingScenarioTest : public ScenarioTest
{
protected:
    // A camera 5 units before the origin clearing to blue, with the script on it.
    nlohmann::json DrawingBundle(const char* scriptClass = "ImmediateDrawer")
    {
        m_Folder.Write("quad.obj", kQuad);
        nlohmann::json description = ScriptedCameraBundle(scriptClass, 5);
        nlohmann::json& mainData = description["files"][0]["objects"];
        mainData.push_back({{"id", kMeshID}, {"class", "Mesh"}, {"name", "Quad"}, {"obj", m_Folder.File("quad.obj")}});
        mainData.push_back({{"id", kShaderID}, {"class", "Shader"}, {"script", kColourShader}});
        mainData.push_back({{"id", kRedID}, {"class", "Material"}, {"name", "Red"}, {"shader", kShaderID},
                            {"colors", {{"_Color", {1, 0, 0, 1}}}}});
        mainData.push_back({{"id", kGreenID}, {"class", "Material"}, {"name", "Green"}, {"shader", kShaderID},
                            {"colors", {{"_Color", {0, 1, 0, 1}}}}});
        mainData.push_back({{"id", kYellowID}, {"class", "Material"}, {"name", "Yellow"}, {"shader", kShaderID},
                            {"colors", {{"_Color", {1, 1, 0, 1}}}}});
        SetResources(mainData, {{"quad", kMeshID}, {"red", kRedID}, {"green", kGreenID}, {"yellow", kYellowID}});
        return description;
    }
};

TEST_F(ImmediateDrawingScenarioTest, TheQueuedMeshTheImmediateQuadAndTheBlitAreAllInTheFrame)
{
    MakeBundle(DrawingBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(4, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_FALSE(frames.empty()) << run.Text();
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok && frame.width > 16 && frame.height > 16) << frames.back();
    // Images are stored top row first.
    const int w = frame.width, h = frame.height;
    EXPECT_EQ(PixelAt(frame, w / 2, h / 2), kRed) << run.Text();
    EXPECT_EQ(PixelAt(frame, w - 3, 2), kGreen) << run.Text();
    EXPECT_EQ(PixelAt(frame, w * 7 / 8, h / 8), kGreen);
    // The mesh drawn at once with the pass set for the quad.
    EXPECT_EQ(PixelAt(frame, w * 3 / 16, h * 3 / 16), kGreen);
    EXPECT_EQ(PixelAt(frame, w * 3 / 8, h * 3 / 16), kBlue);
    EXPECT_EQ(PixelAt(frame, 2, h - 3), kYellow);
    EXPECT_EQ(PixelAt(frame, w / 4 - 3, h - h / 4 + 2), kYellow);
    EXPECT_EQ(PixelAt(frame, w / 4 + 2, h - 3), kBlue);
    // The skybox strip.
    EXPECT_EQ(PixelAt(frame, w / 8, h / 2), kRed);
    EXPECT_EQ(PixelAt(frame, w / 4 + 2, h / 2), kBlue);
    EXPECT_EQ(PixelAt(frame, w / 8, h * 3 / 8 - 3), kBlue);
    EXPECT_EQ(PixelAt(frame, 2, h - h / 4 - 3), kBlue);
    EXPECT_EQ(PixelAt(frame, w / 2, h / 8), kBlue);
    EXPECT_EQ(PixelAt(frame, w * 5 / 8, h * 3 / 8), kBlue);
    // A pass the material lacks is reported and the call returns.
    const long reported = run.FindPrefix("Invalid pass number for Graphics.Blit");
    EXPECT_GE(reported, 0) << run.Text();
    EXPECT_GT(run.Find("ImmediateDrawer blit with a bad pass returned"), reported) << run.Text();
    // The built-in copy material brings a texture into a render texture.
    EXPECT_TRUE(run.Has("ImmediateDrawer copied 255 0 255")) << run.Text();
    EXPECT_TRUE(run.Has("ImmediateDrawer multi-tap 255 255 0")) << run.Text();
}

// Colour and depth from a render texture and the screen cannot be mixed;
// one to four colour buffers are accepted.
TEST_F(ImmediateDrawingScenarioTest, RenderTargetsFromBuffersAreCheckedBeforeTheyAreSet)
{
    MakeBundle(DrawingBundle());
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.Count("Invalid color buffer count for SetRenderTarget"), 2) << run.Text();
    const long depth = run.FindPrefix("SetRenderTarget can only mix color & depth buffers from RenderTextures. You're "
                                      "trying to set depth buffer from the screen.");
    EXPECT_GE(depth, 0) << run.Text();
    EXPECT_GT(run.FindPrefix("SetRenderTarget can only mix color & depth buffers from RenderTextures. You're trying "
                             "to set color buffer from the screen.",
                             depth),
              depth)
        << run.Text();
    EXPECT_TRUE(run.Has("ImmediateDrawer refused targets leave the screen True")) << run.Text();
    EXPECT_TRUE(run.Has("ImmediateDrawer buffers target the texture True")) << run.Text();
    EXPECT_TRUE(run.Has("ImmediateDrawer back on the screen True")) << run.Text();
}

// The device profile's screen is a portrait 640 x 960 at scale 2; the level
// chosen by the script is where the next run starts.
TEST_F(ImmediateDrawingScenarioTest, TheScriptReadsTheScreenAndItsQualityLevelIsKept)
{
    MakeBundle(DrawingBundle());
    const ProcessResult first = RunPlayer({"--frames", "2"});
    ASSERT_EQ(first.exitStatus, 0) << first.Text();
    EXPECT_TRUE(first.Has("ImmediateDrawer screen 640x960 dpi 320 orientation Portrait")) << first.Text();
    EXPECT_TRUE(first.Has("ImmediateDrawer quality Fastest,Fast,Simple,Good,Beautiful,Fantastic level 3"))
        << first.Text();
    EXPECT_TRUE(first.Has("ImmediateDrawer quality now 2 Simple")) << first.Text();
    const ProcessResult second = RunPlayer({"--frames", "2"});
    ASSERT_EQ(second.exitStatus, 0) << second.Text();
    EXPECT_TRUE(second.Has("ImmediateDrawer quality Fastest,Fast,Simple,Good,Beautiful,Fantastic level 2"))
        << second.Text();
}

// Each cell of the screen holds one texture drawn in pixels, y down, with the
// blue clear colour in the margins: two cells in each of the top two thirds,
// one across the bottom third.
TEST_F(ImmediateDrawingScenarioTest, TexturesDrawnAtOnceFillTheirScreenRectangles)
{
    MakeBundle(DrawingBundle("TextureDrawer"));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(3, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_FALSE(frames.empty()) << run.Text();
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok && frame.width > 16 && frame.height > 16) << frames.back();
    const int w = frame.width, h = frame.height, margin = w / 16;
    // The default colour of 128 is doubled by the GUI texture shader.
    EXPECT_EQ(PixelAt(frame, w / 4, h / 6), kRed) << run.Text();
    // Only the green half of the texture is drawn, across the whole rectangle.
    EXPECT_EQ(PixelAt(frame, w * 5 / 8, h / 6), kGreen);
    EXPECT_EQ(PixelAt(frame, w - margin - 3, h / 6), kGreen);
    // The colour (1, 0.5, 0, 2) reaches the shader as (255, 127, 0, 255).
    const RGB tinted = PixelAt(frame, w / 4, h / 2);
    EXPECT_EQ(tinted[0], 255);
    EXPECT_NEAR(tinted[1], 254, 1);
    EXPECT_EQ(tinted[2], 0);
    EXPECT_EQ(PixelAt(frame, w * 3 / 4, h / 2), kMagenta);
    // The left and top borders keep their 16 texels as 16 pixels; the
    // texture's middle stretches over the rest, right and bottom included.
    const int left = margin, top = h * 2 / 3 + margin, right = w - margin, bottom = h - margin;
    const RGB kWhite{255, 255, 255};
    EXPECT_EQ(PixelAt(frame, left + 8, top + 100), kRed);
    EXPECT_EQ(PixelAt(frame, left + 24, top + 100), kWhite);
    EXPECT_EQ(PixelAt(frame, left + 100, top + 8), kGreen);
    EXPECT_EQ(PixelAt(frame, left + 100, top + 24), kWhite);
    EXPECT_EQ(PixelAt(frame, right - 3, bottom - 3), kWhite);
    for (const auto& [x, y] : {std::pair{2, 2}, {w / 2, h / 6}, {w / 4, h / 3}, {w / 4, h * 2 / 3}, {w - 3, h - 3}})
        EXPECT_EQ(PixelAt(frame, x, y), kBlue) << x << ", " << y;
    const long reported = run.FindPrefix("DrawGUITexture: texture is null");
    EXPECT_GE(reported, 0) << run.Text();
    EXPECT_GT(run.Find("TextureDrawer null texture returned"), reported) << run.Text();
}

// A mesh destroyed after it was queued for drawing tells its frame's
// renderer, which then draws nothing; the frame and the next ones go on.
TEST_F(ScenarioTest, AMeshDestroyedAfterItWasQueuedIsNotDrawn)
{
    MakeBundle(ScriptedCameraBundle("MeshGoneBeforeItsDraw"));
    const ProcessResult run = RunPlayer({"--frames", "30"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long queued = run.Find("MeshGoneBeforeItsDraw queued two, destroyed one");
    EXPECT_GE(queued, 0) << run.Text();
    EXPECT_GT(run.Find("MeshGoneBeforeItsDraw drew on"), queued) << run.Text();
}
