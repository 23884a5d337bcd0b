// Materials from scripts: a shader found by name, new materials for it, and
// their properties written, read back and copied.

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
// A red variant, and one that draws the global tint when "SCENARIO_TINT_ON" is enabled.
constexpr const char* kGlobalsShader = R"(Shader "Scenario/Globals" {
  SubShader {
    Pass {
      Cull Off ZTest Always ZWrite Off
      Program "vp" {
        SubProgram "gles " {
          Keywords { "SCENARIO_TINT_OFF" }
          Bind "vertex" Vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }
#endif
"
        }
        SubProgram "gles " {
          Keywords { "SCENARIO_TINT_ON" }
          Bind "vertex" Vertex
          Vector 0 [_ScenarioTint]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _ScenarioTint;
void main() { gl_FragColor = _ScenarioTint; }
#endif
"
        }
      }
    }
  }
})";

constexpr const char* kTintedShader =
    "Shader \"Scenario/Tinted\" { Properties { _Color (\"Main\", Color) = (1, 1, 1, 1) "
    "_Cut (\"Cut\", Range(0, 1)) = 0.5 _MainTex (\"Base\", 2D) = \"white\" {} } "
    "SubShader { Tags { \"RenderType\" = \"Opaque\" } Pass { SetTexture [_MainTex] { constantColor [_Color] "
    "combine texture * constant } } } }";
}

class ShaderScenarioTest : public ScenarioTest
{
protected:
    // A bundle with the script and a shader the name map knows by its name.
    static nlohmann::json BundleWithNamedShader(const std::string& script, int shaderID, const std::string& name,
                                                const char* text)
    {
        nlohmann::json description = ScriptBundle({script});
        nlohmann::json& mainData = description["files"][0]["objects"];
        for (nlohmann::json& object : mainData)
            if (object["class"] == "ScriptMapper")
                object["shaders"] = {{shaderID, name}};
        mainData.push_back({{"id", shaderID}, {"class", "Shader"}, {"script", text}});
        return description;
    }
};

TEST_F(ShaderScenarioTest, ScriptsFindAShaderAndWorkTheirMaterialsProperties)
{
    nlohmann::json description = BundleWithNamedShader("MaterialEditor", 20, "Scenario/Tinted", kTintedShader);
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back({{"id", 21}, {"class", "Texture2D"}, {"name", "checker"}, {"width", 1}, {"height", 1},
                        {"format", "RGBA32"}, {"pixels", {255, 255, 255, 255}}});
    SetResources(mainData, {{"checker", 21}});
    MakeBundle(description);

    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("shader Scenario/Tinted supported True")) << run.Text();
    EXPECT_TRUE(run.Has("unknown shader null"));
    EXPECT_TRUE(run.Has("material Scenario/Tinted of Scenario/Tinted passes 1"));
    EXPECT_TRUE(run.Has("default color RGBA(1.000, 1.000, 1.000, 1.000) cut 0.5"));
    EXPECT_TRUE(run.Has("color RGBA(0.250, 0.500, 0.750, 1.000) cut 0.125 scale (2.0, 4.0)"));
    EXPECT_TRUE(run.Has("texture checker bound True"));
    EXPECT_TRUE(run.Has("absent RGBA(0.000, 0.000, 0.000, 0.000) 0 has False"));
    EXPECT_TRUE(run.Has("copy color RGBA(0.250, 0.500, 0.750, 1.000) cut 0.125 texture bound True"));
    EXPECT_TRUE(run.Has("clone color RGBA(0.250, 0.500, 0.750, 1.000) of Scenario/Tinted"));
    EXPECT_TRUE(run.Has("tag Opaque queue 2000"));
    EXPECT_TRUE(run.Has("vector (1.0, 0.5, 0.3, 1.0) offset (0.5, 0.3) matrix 1 absent matrix 1")) << run.Text();
    EXPECT_TRUE(run.Has("lerp cut 0.25 color RGBA(0.750, 0.750, 1.000, 1.000)")) << run.Text();
    EXPECT_TRUE(run.Has("lerp past the end cut 1 color RGBA(0.000, 0.000, 1.000, 1.000)")) << run.Text();
}

TEST_F(ScenarioTest, ABundledMaterialDrawsWithABuiltinShader)
{
    nlohmann::json description = ScriptBundle({"BundleMaterialReader"});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back({{"id", 30},
                        {"class", "Material"},
                        {"name", "Tinted"},
                        {"shader", {{"builtin", "Normal-Diffuse.shader"}}},
                        {"colors", {{"_Color", {0.5, 0.25, 1, 1}}}},
                        {"textures", {{"_MainTex", {{"texture", 31}}}}}});
    mainData.push_back({{"id", 31}, {"class", "Texture2D"}, {"name", "checker"}, {"width", 1}, {"height", 1},
                        {"format", "RGBA32"}, {"pixels", {255, 255, 255, 255}}});
    SetResources(mainData, {{"tinted", 30}});
    MakeBundle(description);

    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("bundle material Tinted shader Diffuse supported True")) << run.Text();
    EXPECT_TRUE(run.Has("same as found True builtin True unknown builtin True"));
    EXPECT_TRUE(run.Has("saved color RGBA(0.500, 0.250, 1.000, 1.000) texture checker queue 2000")) << run.Text();
    EXPECT_TRUE(run.Has("instance color RGBA(1.000, 0.000, 0.000, 1.000) original RGBA(0.500, 0.250, 1.000, 1.000)"));
    EXPECT_GE(run.Find("Trying to access pass 5, but material 'Tinted' subshader (0) has only 1 valid passes."), 0);
    EXPECT_TRUE(run.Has("pass 0 True pass 5 False"));
}

TEST_F(ScenarioTest, MaterialsMadeByScriptsOutliveLevelLoads)
{
    nlohmann::json description = ScriptBundle({"MaterialKeeper"});
    for (nlohmann::json& object : description["files"][0]["objects"])
        if (object["class"] == "BuildSettings")
            object["levels"] = {"Assets/First.level", "Assets/Second.level"};
    description["files"].push_back({{"path", "level0"}, {"objects", nlohmann::json::array()}});
    description["files"].push_back({{"path", "sharedassets1.assets"}, {"objects", {{{"id", 1}, {"class", "PreloadData"}}}}});
    MakeBundle(description);

    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long made = run.Find("made Scenario/Kept and Diffuse");
    const long after = run.Find("after LoadLevel 1: text material alive, its shader alive, shader material alive");
    ASSERT_GE(made, 0) << run.Text();
    EXPECT_GT(after, made) << run.Text();
    EXPECT_TRUE(run.Has("kept color RGBA(0.000, 0.500, 1.000, 1.000)"));
}

// The bundle's material names a shader whose text does not parse: the log
// says why, the material draws magenta with the error shader, and warming
// every shader up draws with the loaded ones.
TEST_F(ScenarioTest, ABrokenShaderDrawsWithTheErrorShaderAndTheLogSaysWhy)
{
    nlohmann::json description = ScriptBundle({"BrokenShaderDrawer"});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back({{"id", 50},
                        {"class", "Shader"},
                        {"script", "Shader \"Scenario/Broken\" { SubShader { Pass { Lighting Maybe } } }"}});
    mainData.push_back({{"id", 51}, {"class", "Material"}, {"name", "Broken"}, {"shader", 50}});
    SetResources(mainData, {{"broken", 51}});
    MakeBundle(description);

    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("Unsupported: Scenario/Broken")) << run.Text();
    EXPECT_GE(run.FindPrefix("Shader error in 'Scenario/Broken': Parse error: syntax error at line 1"), 0) << run.Text();
    EXPECT_TRUE(run.Has("BrokenShaderDrawer shader Scenario/Broken supported False passes 1")) << run.Text();
    EXPECT_TRUE(run.Has("BrokenShaderDrawer pass True")) << run.Text();
    EXPECT_TRUE(run.Has("BrokenShaderDrawer texel 255 0 255")) << run.Text();
    EXPECT_GE(run.FindPrefix("Shader warmup: "), 0) << run.Text();
    EXPECT_TRUE(run.Has("BrokenShaderDrawer warmed up")) << run.Text();
}

// Global keywords choose the program variant and global colours reach it.
TEST_F(ShaderScenarioTest, GlobalKeywordsAndColoursReachTheDraw)
{
    MakeBundle(BundleWithNamedShader("ShaderGlobalsDrawer", 60, "Scenario/Globals", kGlobalsShader));

    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("ShaderGlobalsDrawer ids True -1")) << run.Text();
    EXPECT_TRUE(run.Has("ShaderGlobalsDrawer plain 255 0 0")) << run.Text();
    EXPECT_TRUE(run.Has("ShaderGlobalsDrawer tinted 0 255 0")) << run.Text();
    EXPECT_TRUE(run.Has("ShaderGlobalsDrawer retinted 0 0 255")) << run.Text();
    EXPECT_TRUE(run.Has("ShaderGlobalsDrawer untinted 255 0 0")) << run.Text();
    EXPECT_TRUE(run.Has("ShaderGlobalsDrawer queue 2000 lod -1")) << run.Text();
    EXPECT_TRUE(run.Has("ShaderGlobalsDrawer lods 150 300")) << run.Text();
}
