// Depth textures through the player: a script asks the camera for depth and
// depth-normals textures, rendered with the built-in replacement shaders, and
// reads them back.

#include <sstream>
#include <string>

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kDepthCubeMeshID = 40;
constexpr int kCubeShaderID = 41;
constexpr int kCubeMaterialID = 42;
constexpr int kShowShaderID = 43;
constexpr int kDepthCameraObjectID = 1000;
constexpr int kCubeObjectID = 1010;

constexpr const char* kOpaqueShader = "Shader \"Scenario/Opaque\" { SubShader { Tags { \"RenderType\" = \"Opaque\" } "
                                      "Pass { Lighting Off Color (1, 0, 0, 1) } } }";

// A pass drawing the global texture over the render target as it is.
std::string ShowTexturePass(const std::string& texture)
{
    return R"(    Pass {
      Cull Off ZTest Always ZWrite Off
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          SetTexture 0 [)" + texture + R"(] 2D
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
varying highp vec2 xlv_UV;
void main() { gl_Position = _glesVertex; xlv_UV = _glesVertex.xy * 0.5 + 0.5; }
#endif
#ifdef FRAGMENT
uniform sampler2D )" + texture + R"(;
varying highp vec2 xlv_UV;
void main() { gl_FragColor = texture2D()" + texture + R"(, xlv_UV); }
#endif
"
        }
      }
    }
)";
}

// Pass 0 shows the depth-normals texture, pass 1 the depth texture.
std::string ShowShader()
{
    return "Shader \"Scenario/ShowDepthTextures\" {\n  SubShader {\n" + ShowTexturePass("_CameraDepthNormalsTexture") +
           ShowTexturePass("_CameraDepthTexture") + "  }\n}\n";
}
} // namespace

// The camera 5 units in front of a unit cube, far plane at 10: the cube's
// face toward the camera is at depth 4.5 / 10. The script on the camera.
class DepthTextureScenarioTest : public ScenarioTest
{
protected:
    static nlohmann::json CubeBundle(const char* cameraScript)
    {
        nlohmann::json description = ScriptBundle({});
        nlohmann::json& mainData = description["files"][0]["objects"];
        mainData.push_back(Script(kFirstScriptID, cameraScript));
        for (nlohmann::json& object : mainData)
            if (object["class"] == "ScriptMapper")
                object["shaders"] = {{kShowShaderID, "Scenario/ShowDepthTextures"}};
        mainData.push_back({{"id", kDepthCubeMeshID}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}});
        mainData.push_back({{"id", kCubeShaderID}, {"class", "Shader"}, {"script", kOpaqueShader}});
        mainData.push_back({{"id", kCubeMaterialID}, {"class", "Material"}, {"shader", kCubeShaderID}});
        mainData.push_back({{"id", kShowShaderID}, {"class", "Shader"}, {"script", ShowShader()}});
        AppendObjects(mainData, nlohmann::json::array({
                                    {{"id", kDepthCameraObjectID},
                                     {"class", "GameObject"},
                                     {"name", "Main Camera"},
                                     {"tag", 5},
                                     {"components", {kDepthCameraObjectID + 1, kDepthCameraObjectID + 2, kDepthCameraObjectID + 3}}},
                                    {{"id", kDepthCameraObjectID + 1},
                                     {"class", "Transform"},
                                     {"gameObject", kDepthCameraObjectID},
                                     {"position", {0, 0, -5}}},
                                    {{"id", kDepthCameraObjectID + 2},
                                     {"class", "Camera"},
                                     {"gameObject", kDepthCameraObjectID},
                                     {"clearFlags", 2},
                                     {"backgroundColor", {0, 0, 0, 1}},
                                     {"far", 10}},
                                    {{"id", kDepthCameraObjectID + 3},
                                     {"class", "MonoBehaviour"},
                                     {"gameObject", kDepthCameraObjectID},
                                     {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}},
                                }));
        AppendObjects(mainData, MeshObject(kCubeObjectID, "Cube", kDepthCubeMeshID, kCubeMaterialID));
        return description;
    }
};

TEST_F(DepthTextureScenarioTest, ACameraRendersItsDepthTexturesWithTheBuiltinShaders)
{
    MakeBundle(CubeBundle("DepthTexturesReader"));

    const ProcessResult run = RunPlayer({"--frames", "4"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("DepthTexturesReader mode 3")) << run.Text();
    // The built-in shaders load and draw without a word in the log.
    for (const std::string& line : run.lines)
        EXPECT_EQ(line.find("Camera-Depth"), std::string::npos) << line;

    // The background keeps the clear colour (0.5, 0.5, 1, 1).
    EXPECT_TRUE(run.Has("DepthTexturesReader background 128 128 255 255")) << run.Text();

    // The face toward the camera: normal (0, 0, 1) encoded as (0.5, 0.5), depth 0.45 over b and a.
    const std::string prefix = "DepthTexturesReader cube ";
    const long at = run.FindPrefix(prefix);
    ASSERT_GE(at, 0) << run.Text();
    std::istringstream cube(run.lines[at].substr(prefix.size()));
    int r = 0, g = 0, b = 0, a = 0;
    cube >> r >> g >> b >> a;
    EXPECT_NEAR(r, 128, 2);
    EXPECT_NEAR(g, 128, 2);
    const float depth = b / 255.0f + a / (255.0f * 255.0f);
    EXPECT_NEAR(depth, 0.45f, 0.01f) << b << " " << a;

    // The depth texture: cleared to the far plane around the cube, nearer on it.
    EXPECT_TRUE(run.Has("DepthTexturesReader depth background 255 255 255 255")) << run.Text();
    const std::string depthPrefix = "DepthTexturesReader depth cube ";
    const long depthAt = run.FindPrefix(depthPrefix);
    ASSERT_GE(depthAt, 0) << run.Text();
    EXPECT_LT(std::stoi(run.lines[depthAt].substr(depthPrefix.size())), 255) << run.lines[depthAt];
}

// ES 1.1 draws no depth textures: the script's stand-ins stay in their places,
// and the GLSL-only built-in shaders stay quiet.
TEST_F(DepthTextureScenarioTest, NoDepthTexturesOnES11)
{
    MakeBundle(CubeBundle("DepthTexturesAbsent"));
    const ProcessResult run = RunPlayer({"--frames", "4", "--gles", "1.1"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("DepthTexturesAbsent mode 3")) << run.Text();
    EXPECT_TRUE(run.Has("DepthTexturesAbsent depth 255 0 255")) << run.Text();
    EXPECT_TRUE(run.Has("DepthTexturesAbsent depth normals 0 255 255")) << run.Text();
    for (const std::string& line : run.lines)
        EXPECT_EQ(line.find("Camera-Depth"), std::string::npos) << line;
}
