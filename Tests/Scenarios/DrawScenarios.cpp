// Immediate mesh drawing through the player: a script draws the bundle's
// quad with the bundle's material and reads the screen back.


#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kMeshID = 40;
constexpr int kTextureID = 41;
constexpr int kDrawShaderID = 42;
constexpr int kMaterialID = 43;

// The texture as it is, lit by nothing, drawn whatever the depth or winding.
constexpr const char* kUnlitShader =
    "Shader \"Scenario/Unlit\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
    "SubShader { Pass { Cull Off ZTest Always ZWrite Off Lighting Off SetTexture [_MainTex] { combine texture } } } }";

// A quad over the whole of clip space, its texture coordinates running 0 to 1.
constexpr const char* kClipSpaceQuad =
    "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "f 1/1 2/2 3/3\nf 1/1 3/3 4/4\n";

// Texels bottom row first: red, green; blue, yellow.
nlohmann::json FourTexels()
{
    return nlohmann::json::array({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255});
}

// The last draw turned the quad half round: its top-right texel fills the
// screen's bottom-left quarter. Images are stored top row first.
bool ShowsTheHalfTurnedTexture(const DecodedPNG& image)
{
    const int right = image.width - 3, bottom = image.height - 3;
    return PixelAt(image, 2, 2) == RGB{0, 255, 0} && PixelAt(image, right, 2) == RGB{255, 0, 0} &&
           PixelAt(image, 2, bottom) == RGB{255, 255, 0} && PixelAt(image, right, bottom) == RGB{0, 0, 255};
}
} // namespace

class DrawScenarioTest : public ScenarioTest
{
protected:
    nlohmann::json DrawingBundle(const std::string& script = "MeshDrawer")
    {
        m_Folder.Write("quad.obj", kClipSpaceQuad);
        nlohmann::json description = ScriptBundle({script});
        nlohmann::json& mainData = description["files"][0]["objects"];
        mainData.push_back({{"id", kMeshID}, {"class", "Mesh"}, {"name", "Quad"}, {"obj", m_Folder.File("quad.obj")}});
        mainData.push_back({{"id", kTextureID}, {"class", "Texture2D"}, {"name", "FourTexels"}, {"width", 2},
                            {"height", 2}, {"format", "RGBA32"}, {"filterMode", 0}, {"wrapMode", 1},
                            {"pixels", FourTexels()}});
        mainData.push_back({{"id", kDrawShaderID}, {"class", "Shader"}, {"script", kUnlitShader}});
        mainData.push_back({{"id", kMaterialID},
                            {"class", "Material"},
                            {"name", "Unlit"},
                            {"shader", kDrawShaderID},
                            {"textures", {{"_MainTex", {{"texture", kTextureID}}}}}});
        SetResources(mainData, {{"quad", kMeshID}, {"unlit", kMaterialID}});
        return description;
    }
};

TEST_F(DrawScenarioTest, AScriptDrawsABundledMeshWithItsTextureAndReadsItBack)
{
    MakeBundle(DrawingBundle());
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_TRUE(run.Has("MeshDrawer loaded True True")) << run.Text();
    EXPECT_TRUE(run.Has("MeshDrawer pass True")) << run.Text();
    EXPECT_TRUE(run.Has("MeshDrawer texel 0 0 255 0 0")) << run.Text();
    EXPECT_TRUE(run.Has("MeshDrawer texel 1 0 0 255 0")) << run.Text();
    EXPECT_TRUE(run.Has("MeshDrawer texel 0 1 0 0 255")) << run.Text();
    EXPECT_TRUE(run.Has("MeshDrawer texel 1 1 255 255 0")) << run.Text();
}

// Before any pass is set nothing is drawn and nothing raises, not even for a
// null mesh; once one is set, a null mesh raises.
TEST_F(DrawScenarioTest, DrawingBeforeSetPassIsReportedAndANullMeshRaisesAfter)
{
    MakeBundle(DrawingBundle());
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.Count("DrawMesh requires material.SetPass before!"), 2) << run.Text();
    const long returned = run.Find("MeshDrawer before SetPass returned");
    EXPECT_GE(returned, 0) << run.Text();
    EXPECT_LT(run.FindPrefix("DrawMesh requires material.SetPass before!"), returned) << run.Text();
    EXPECT_TRUE(run.Has("MeshDrawer null mesh NullReferenceException")) << run.Text();
}

// Nothing clears the screen without a camera, so the draw stays in the frames after it.
TEST_F(DrawScenarioTest, TheDrawAtTheEndOfAFrameIsPresented)
{
    MakeBundle(DrawingBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(3, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_FALSE(frames.empty()) << run.Text();
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(last.ok && last.width > 8 && last.height > 8) << frames.back();
    EXPECT_TRUE(ShowsTheHalfTurnedTexture(last)) << run.Text();
}

// The driver loses the GL context mid-run: the shell makes a new one and the
// device brings back the shader and the texture, so the quad is drawn again
// with its texels, on either device.
TEST_F(DrawScenarioTest, AfterALostContextTheQuadIsDrawnAgainWithItsTexture)
{
    MakeBundle(DrawingBundle("ContextLossDrawer"));
    m_Folder.Write("input.txt", "1.5 contextlost\n");
    for (const char* gles : {"2.0", "1.1"})
    {
        const ProcessResult run = RunPlayer({"--frames", "300", "--gles", gles,
                                             "--frame-clock", "--input", m_Folder.File("input.txt")});
        ASSERT_EQ(run.exitStatus, 0) << gles << "\n" << run.Text();
        const long before = run.Find("ContextLossDrawer before corner 255 0 0");
        const long lost = run.Find("WARNING -> graphics context lost");
        const long after = run.Find("ContextLossDrawer after corner 255 0 0");
        EXPECT_GE(before, 0) << gles << "\n" << run.Text();
        EXPECT_GT(lost, before) << gles << "\n" << run.Text();
        EXPECT_GT(after, lost) << gles << "\n" << run.Text();
    }
}
