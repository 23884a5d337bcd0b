// The line, trail and primitive renderers through the player: a script makes
// a cube primitive with its own textured material, a line and a moving trail,
// and the captured frame shows each of them. Another reads and changes the
// level's projector and lightmap settings.

#include <array>
#include <tuple>
#include <vector>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
using RGB = std::array<int, 3>;

// Where a point at depth 5 in front of the camera lands, for a 60 degree field of view: the half height is 5 tan 30.
double ScreenX(double x, const DecodedPNG& image)
{
    const double halfHeight = 5.0 * 0.57735026919;
    const double aspect = static_cast<double>(image.width) / image.height;
    return 0.5 + x / (2.0 * halfHeight * aspect);
}

double ScreenYFromTop(double y)
{
    return 0.5 - y / (2.0 * 5.0 * 0.57735026919);
}


// Level 0 gains directional lightmap settings with one lightmap, a game object "Slide" with an
// orthographic projector and its material, a yellow line "Ruler" in its own space and a magenta
// trail "Comet" drawn in their vertex colours, a cloth renderer "Sheet" and a camera five units
// back clearing to blue.
nlohmann::json LevelWithSlide(nlohmann::json description)
{
    constexpr int kBakedID = 1990, kPaintShaderID = 1991, kPaintID = 1992, kTintShaderID = 1993, kTintID = 1994;
    constexpr int kSlideID = 2000, kRulerID = 2010, kCometID = 2020, kSheetID = 2030, kEyeID = 2040;
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", kBakedID}, {"class", "Texture2D"}, {"name", "Baked"}, {"width", 2}, {"height", 2},
                       {"format", "RGBA32"}, {"pixels", std::vector<int>(16, 128)}});
    objects.push_back({{"id", kPaintShaderID}, {"class", "Shader"},
                       {"script", "Shader \"Scenario/Paint\" { SubShader { Pass { Color (1, 0, 0, 1) } } }"}});
    objects.push_back({{"id", kPaintID}, {"class", "Material"}, {"name", "Slide Paint"}, {"shader", kPaintShaderID}});
    AddVertexColourMaterial(objects, kTintShaderID, kTintID, "Tint");
    objects.push_back({{"id", 1999}, {"class", "LightmapSettings"}, {"lightmapsMode", 2},
                       {"lightmaps", {{{"lightmap", kBakedID}}}}});
    objects.push_back({{"id", kSlideID}, {"class", "GameObject"}, {"name", "Slide"}, {"components", {kSlideID + 1, kSlideID + 2}}});
    objects.push_back({{"id", kSlideID + 1}, {"class", "Transform"}, {"gameObject", kSlideID}});
    objects.push_back({{"id", kSlideID + 2},
                       {"class", "Projector"},
                       {"gameObject", kSlideID},
                       {"near", 0.5},
                       {"far", 20},
                       {"fieldOfView", 30},
                       {"aspectRatio", 2},
                       {"orthographic", true},
                       {"orthographicSize", 3},
                       {"ignoreLayers", 4},
                       {"material", kPaintID}});
    const std::tuple<int, const char*, nlohmann::json, nlohmann::json> renderers[] = {
        {kRulerID, "Ruler", {0, 2, 0},
         {{"class", "LineRenderer"}, {"positions", {{-1, 0, 0}, {1, 0, 0}, {1, 0.5, 0}}}, {"useWorldSpace", false},
          {"widths", {0.3, 0.3}}, {"colors", {1, 1, 0, 1, 1, 1, 0, 1}}, {"materials", {kTintID}}}},
        {kCometID, "Comet", {-1.5, -2, 0},
         {{"class", "TrailRenderer"}, {"time", 2.5}, {"startWidth", 0.5}, {"endWidth", 0.125}, {"autodestruct", true},
          {"minVertexDistance", 0.2}, {"colors", {1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1}}, {"materials", {kTintID}}}},
        {kSheetID, "Sheet", {0, 0, 0}, {{"class", "ClothRenderer"}, {"castShadows", false}, {"pauseWhenNotVisible", true}}},
        {kEyeID, "Eye", {0, 0, -5}, {{"class", "Camera"}, {"clearFlags", 2}, {"backgroundColor", {0, 0, 1, 1}}}},
    };
    for (const auto& [id, name, position, renderer] : renderers)
    {
        objects.push_back({{"id", id}, {"class", "GameObject"}, {"name", name}, {"components", {id + 1, id + 2}}});
        objects.push_back({{"id", id + 1}, {"class", "Transform"}, {"gameObject", id}, {"position", position}});
        nlohmann::json component = renderer;
        component["id"] = id + 2;
        component["gameObject"] = id;
        objects.push_back(component);
    }
    return description;
}
} // namespace

TEST_F(ScenarioTest, AScriptDrawsAPrimitiveALineAndATrail)
{
    MakeBundle(ScriptBundle({"RendererFamilyDrawer"}));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(10, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("RendererFamily primitive Cube True True Default-Diffuse")) << run.Text();
    EXPECT_TRUE(run.Has("RendererFamily none True")) << run.Text();
    EXPECT_TRUE(run.Has("RendererFamily line True")) << run.Text();
    EXPECT_TRUE(run.Has("RendererFamily trail 100 False")) << run.Text();
    EXPECT_GE(run.FindPrefix("LineRenderer.SetPosition index out of bounds!"), 0) << run.Text();
    EXPECT_GE(run.FindPrefix("LineRenderer.SetVertexCount 100000000 is more points than a line can draw (at most 1048576); "
                             "the line keeps its 2 points."),
              0)
        << run.Text();

    ASSERT_FALSE(frames.empty());
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok && frame.width > 16 && frame.height > 16);
    // The cube in its red texture, the clear colour around it.
    EXPECT_EQ(PixelAtFraction(frame, 0.5, 0.5), kRed);
    EXPECT_EQ(PixelAtFraction(frame, 0.02, 0.02), kBlue);
    // The line across y = 1.5, 0.3 wide: on it, and clear just above and below it.
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(0.0, frame), ScreenYFromTop(1.5)), kYellow);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(-1.2, frame), ScreenYFromTop(1.5)), kYellow);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(0.0, frame), ScreenYFromTop(1.8)), kBlue);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(0.0, frame), ScreenYFromTop(1.2)), kBlue);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(1.8, frame), ScreenYFromTop(1.5)), kBlue);
    // The trail from where the mover started towards where it is now, along y = -1.5.
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(-1.0, frame), ScreenYFromTop(-1.5)), kGreen);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(-0.2, frame), ScreenYFromTop(-1.5)), kGreen);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(-1.0, frame), ScreenYFromTop(-1.85)), kBlue);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(-1.8, frame), ScreenYFromTop(-1.5)), kBlue);
}

TEST_F(ScenarioTest, AScriptReadsAndChangesTheProjectorAndTheLightmapSettings)
{
    MakeBundle(LevelWithSlide(ScriptBundle({"RendererFamilySettings"})));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(8, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("RendererFamilySettings projector 0.5 20 30 2 True 3 4 Slide Paint")) << run.Text();
    EXPECT_TRUE(run.Has("RendererFamilySettings projector now False 7 45 Scenario/Plain")) << run.Text();
    EXPECT_TRUE(run.Has("RendererFamilySettings lightmaps 1 Baked True Directional True")) << run.Text();
    // The indirect lightmap left out reads back as null, as does the second entry made empty.
    EXPECT_TRUE(run.Has("RendererFamilySettings lightmaps now 2 True True True Single")) << run.Text();
    EXPECT_TRUE(run.Has("RendererFamilySettings cube lightmap 1 0.5 0.25 0.125")) << run.Text();
    EXPECT_TRUE(run.Has("RendererFamilySettings probes used False True anchor True True")) << run.Text();
    // The anchor is kept unresolved, so one whose object is gone reads back as null.
    EXPECT_TRUE(run.Has("RendererFamilySettings destroyed anchor True")) << run.Text();
    // The line's bounds cover its points, placed by its transform; the trail and the cloth renderer keep
    // what the bundle gave them.
    EXPECT_TRUE(run.Has("RendererFamilySettings ruler False centre 0 2.25 0 extents 1 0.25")) << run.Text();
    EXPECT_TRUE(run.Has("RendererFamilySettings comet 2.5 0.5 0.125 True")) << run.Text();
    EXPECT_TRUE(run.Has("RendererFamilySettings sheet True False")) << run.Text();
    // The line is drawn along y = 2 in its yellow, 0.3 wide, from x = -1 to 1.
    ASSERT_FALSE(frames.empty());
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok && frame.width > 16 && frame.height > 16);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(0.0, frame), ScreenYFromTop(2.0)), kYellow);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(-0.8, frame), ScreenYFromTop(2.1)), kYellow);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(0.0, frame), ScreenYFromTop(2.25)), kBlue);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(0.0, frame), ScreenYFromTop(1.75)), kBlue);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(-1.3, frame), ScreenYFromTop(2.0)), kBlue);
    // The trail follows the comet right along y = -2 in its magenta keys, narrowing behind it.
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(-0.5, frame), ScreenYFromTop(-2.0)), (RGB{255, 0, 255}));
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(-0.5, frame), ScreenYFromTop(-2.4)), kBlue);
    EXPECT_EQ(PixelAtFraction(frame, ScreenX(-1.8, frame), ScreenYFromTop(-2.0)), kBlue);
    // The group keeps no positions of its own.
    EXPECT_TRUE(run.Has("RendererFamilySettings probes 0")) << run.Text();
}
