// Text meshes and screen overlays through the player: a script writes a GUI
// text and a text mesh, moves a GUI texture and hit-tests it; the captured
// frame shows all three over the camera's clear colour. Another script
// changes a lens flare, which then draws over the clear colour. A third
// moves, turns off and darkens halos, which brighten the frame around their
// places only while they are on.

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/PlanePixels.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kRedTextureID = 40;
// The built-in font's material among the built-in resources.
constexpr int kBuiltinFontMaterialID = 10100;
constexpr int kCameraID = 1100;
constexpr int kLabelID = 1110;
constexpr int kOverlayID = 1120;
constexpr int kPanelID = 1130;
constexpr int kFlareID = 1140;
constexpr int kGlintID = 1150;
constexpr int kGlowID = 1160;
constexpr int kSparkID = 1170;
constexpr int kLampID = 1180;
constexpr int kHaloManagerID = 1190;
constexpr int kRenderSettingsID = 1191;

struct PixelBox
{
    int x0, y0, x1, y1;
};

bool IsBlue(const DecodedPNG& image, int x, int y)
{
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3;
    return image.rgb[at] < 40 && image.rgb[at + 1] < 40 && image.rgb[at + 2] > 215;
}

bool IsBright(const DecodedPNG& image, int x, int y)
{
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3;
    return image.rgb[at] > 200 && image.rgb[at + 1] > 200 && image.rgb[at + 2] > 200;
}

// Counts of glyph pixels and background pixels in the box.
std::array<int, 2> CountTextPixels(const DecodedPNG& image, const PixelBox& box)
{
    std::array<int, 2> counts{0, 0};
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
        {
            counts[0] += IsBright(image, x, y) ? 1 : 0;
            counts[1] += IsBlue(image, x, y) ? 1 : 0;
        }
    return counts;
}

// The main camera, the distance in front of the origin, clearing to the colour, with a layer component.
nlohmann::json MainCamera(int distance, const nlohmann::json& background, const char* layerClass)
{
    return nlohmann::json::array({
        {{"id", kCameraID}, {"class", "GameObject"}, {"name", "Main Camera"},
         {"components", {kCameraID + 1, kCameraID + 2, kCameraID + 3}}},
        {{"id", kCameraID + 1}, {"class", "Transform"}, {"gameObject", kCameraID}, {"position", {0, 0, -distance}}},
        {{"id", kCameraID + 2}, {"class", "Camera"}, {"gameObject", kCameraID}, {"clearFlags", 2},
         {"backgroundColor", background}},
        {{"id", kCameraID + 3}, {"class", layerClass}, {"gameObject", kCameraID}},
    });
}

// A camera clearing to blue with a GUI layer, a text mesh above the centre,
// an empty GUI text at the screen centre and a GUI texture of a red texture
// at a quarter of the screen; the texts are empty until the script writes them.
nlohmann::json OverlayLevel()
{
    nlohmann::json level = MainCamera(5, {0, 0, 1, 1}, "GUILayer");
    AppendObjects(level, nlohmann::json::array({
        {{"id", kRedTextureID}, {"class", "Texture2D"}, {"name", "Red"}, {"width", 2}, {"height", 2},
         {"format", "RGBA32"}, {"pixels", {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}}},
        {{"id", kLabelID}, {"class", "GameObject"}, {"name", "Label"}, {"components", {kLabelID + 1, kLabelID + 2, kLabelID + 3}}},
        {{"id", kLabelID + 1}, {"class", "Transform"}, {"gameObject", kLabelID}, {"position", {0, 1, 0}}},
        {{"id", kLabelID + 2}, {"class", "TextMesh"}, {"gameObject", kLabelID}, {"characterSize", 0.5}},
        {{"id", kLabelID + 3}, {"class", "MeshRenderer"}, {"gameObject", kLabelID},
         {"materials", {{{"file", "library/zorvo default resources"}, {"id", kBuiltinFontMaterialID}}}}},
        {{"id", kOverlayID}, {"class", "GameObject"}, {"name", "Overlay"}, {"components", {kOverlayID + 1, kOverlayID + 2}}},
        {{"id", kOverlayID + 1}, {"class", "Transform"}, {"gameObject", kOverlayID}, {"position", {0.5, 0.5, 1}}},
        {{"id", kOverlayID + 2}, {"class", "GUIText"}, {"gameObject", kOverlayID}},
        {{"id", kPanelID}, {"class", "GameObject"}, {"name", "Panel"}, {"components", {kPanelID + 1, kPanelID + 2}}},
        {{"id", kPanelID + 1}, {"class", "Transform"}, {"gameObject", kPanelID}, {"position", {0.25, 0.25, 0}},
         {"scale", {0, 0, 1}}},
        {{"id", kPanelID + 2}, {"class", "GUITexture"}, {"gameObject", kPanelID}, {"texture", kRedTextureID}},
    }));
    return level;
}

// A camera clearing to blue with a flare layer, looking at a lens flare of a
// red flare at the origin.
nlohmann::json FlareLevel()
{
    nlohmann::json level = MainCamera(5, {0, 0, 1, 1}, "FlareLayer");
    AppendObjects(level, nlohmann::json::array({
        {{"id", kRedTextureID}, {"class", "Texture2D"}, {"name", "Red"}, {"width", 2}, {"height", 2},
         {"format", "RGBA32"}, {"pixels", {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}}},
        {{"id", kFlareID}, {"class", "Flare"}, {"name", "Spark"}, {"texture", kRedTextureID},
         {"elements", {{{"size", 5}, {"color", {1, 1, 1, 1}}}}}},
        {{"id", kGlintID}, {"class", "GameObject"}, {"name", "Glint"}, {"components", {kGlintID + 1, kGlintID + 2}}},
        {{"id", kGlintID + 1}, {"class", "Transform"}, {"gameObject", kGlintID}},
        {{"id", kGlintID + 2}, {"class", "LensFlare"}, {"gameObject", kGlintID}, {"flare", kFlareID},
         {"brightness", 0.5}},
    }));
    return level;
}

// A camera clearing to black with a halo layer, the level's halo manager and
// render settings at full halo strength; a red halo "Glow" and a green halo
// "Spark" above the centre, and a white lamp that draws a halo below it.
nlohmann::json HaloLevel()
{
    nlohmann::json level = MainCamera(10, {0, 0, 0, 1}, "HaloLayer");
    AppendObjects(level, nlohmann::json::array({
        {{"id", kHaloManagerID}, {"class", "HaloManager"}},
        {{"id", kRenderSettingsID}, {"class", "RenderSettings"}, {"haloStrength", 1}},
        {{"id", kLampID}, {"class", "GameObject"}, {"name", "Lamp"}, {"components", {kLampID + 1, kLampID + 2}}},
        {{"id", kLampID + 1}, {"class", "Transform"}, {"gameObject", kLampID}, {"position", {0, -2, 0}}},
        {{"id", kLampID + 2}, {"class", "Light"}, {"gameObject", kLampID}, {"type", 2}, {"range", 0.8},
         {"color", {1, 1, 1, 1}}, {"drawHalo", true}},
    }));
    for (const auto& [id, name, x, color] : {std::tuple{kGlowID, "Glow", -1.5, nlohmann::json{1, 0, 0, 1}},
                                             std::tuple{kSparkID, "Spark", 1.5, nlohmann::json{0, 1, 0, 1}}})
    {
        level.push_back({{"id", id}, {"class", "GameObject"}, {"name", name}, {"components", {id + 1, id + 2}}});
        level.push_back({{"id", id + 1}, {"class", "Transform"}, {"gameObject", id}, {"position", {x, 1.5, 0}}});
        level.push_back({{"id", id + 2}, {"class", "Halo"}, {"gameObject", id}, {"color", color}, {"size", 0.8}});
    }
    return level;
}

bool IsBlack(const RGB& pixel)
{
    return pixel[0] < 10 && pixel[1] < 10 && pixel[2] < 10;
}

class OverlayScenarioTest : public ScenarioTest
{
protected:
    // Runs the player for the frames over the level with the script, keeping the captured frames.
    ProcessResult RunLevel(const char* script, const nlohmann::json& level, int frames)
    {
        nlohmann::json description = ScriptBundle({script});
        AppendObjects(description["files"][0]["objects"], level);
        MakeBundle(description);
        ProcessResult run;
        for (const std::string& captured : CaptureFrames(frames, run))
            m_Frames.push_back(ReadPNGAsRGB(captured));
        return run;
    }

    std::vector<DecodedPNG> m_Frames;
};
} // namespace

TEST_F(OverlayScenarioTest, AScriptWritesGUITextAndATextMeshAndHitTestsAGUITexture)
{
    const ProcessResult run = RunLevel("OverlayWriter", OverlayLevel(), 4);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter guiText Hello font Arial same element True")) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter textMesh World font Arial alignment 1 size 0.5 drawn with True")) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter guiTexture Red inset -40 80 alpha 0.5")) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter rect 120 200 80 80")) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter panel inside True right edge False")) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter layer hit Panel elsewhere True")) << run.Text();

    ASSERT_FALSE(m_Frames.empty());
    const DecodedPNG& frame = m_Frames.back();
    ASSERT_TRUE(frame.ok && frame.width == 640 && frame.height == 960) << frame.width << " x " << frame.height;

    // The GUI texture covers pixels 120..200 across and 200..280 up from the bottom, in red.
    for (const auto& [x, y] : {std::pair{125, 955 - 200}, {195, 965 - 280}, {160, 960 - 240}})
    {
        const size_t at = (static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 3;
        EXPECT_GT(frame.rgb[at], 230) << x << ", " << y;
        EXPECT_LT(frame.rgb[at + 2], 30) << x << ", " << y;
    }
    EXPECT_TRUE(IsBlue(frame, 115, 960 - 240));
    EXPECT_TRUE(IsBlue(frame, 205, 960 - 240));

    // "Hello" hangs from the screen centre: glyph pixels among the clear colour.
    const std::array<int, 2> gui = CountTextPixels(frame, {320, 480, 400, 500});
    EXPECT_GT(gui[0], 40) << "GUI text glyph pixels";
    EXPECT_GT(gui[1], 200) << "clear colour between the GUI text's glyphs";
    EXPECT_EQ(CountTextPixels(frame, {240, 480, 316, 500})[0], 0) << "nothing left of the GUI text";

    // "World" hangs from one unit above the centre, to the right: about 130 pixels tall.
    const std::array<int, 2> world = CountTextPixels(frame, {320, 300, 640, 470});
    EXPECT_GT(world[0], 2000) << "text mesh glyph pixels";
    EXPECT_GT(world[1], 2000) << "clear colour between the text mesh's glyphs";
    EXPECT_EQ(CountTextPixels(frame, {0, 300, 310, 470})[0], 0) << "nothing left of the text mesh";
}

TEST_F(OverlayScenarioTest, AScriptChangesALensFlareThatDrawsOverTheScene)
{
    const ProcessResult run = RunLevel("LensFlareTuner", FlareLevel(), 40);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("LensFlareTuner flare Spark brightness 0.5")) << run.Text();
    EXPECT_TRUE(run.Has("LensFlareTuner without flare True")) << run.Text();
    EXPECT_TRUE(run.Has("LensFlareTuner brightness 2 red 1 green 0 same flare True")) << run.Text();

    ASSERT_FALSE(m_Frames.empty());
    const DecodedPNG& frame = m_Frames.back();
    ASSERT_TRUE(frame.ok && frame.width == 640 && frame.height == 960) << frame.width << " x " << frame.height;
    // The red flare adds to the blue clear colour at the screen centre; a corner keeps the clear colour.
    const size_t centre = (480 * 640 + 320) * 3;
    EXPECT_GT(frame.rgb[centre], 150);
    EXPECT_GT(frame.rgb[centre + 2], 215);
    EXPECT_TRUE(IsBlue(frame, 10, 10));
}

TEST_F(OverlayScenarioTest, HalosBrightenTheFrameAroundThemWhileTheyAreOn)
{
    const ProcessResult run = RunLevel("HaloSwitcher", HaloLevel(), 8);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("HaloSwitcher halo strength 1")) << run.Text();
    EXPECT_TRUE(run.Has("HaloSwitcher switched spark enabled False strength 0")) << run.Text();
    ASSERT_GE(m_Frames.size(), 8u);
    for (const DecodedPNG& frame : m_Frames)
        ASSERT_TRUE(frame.ok && frame.width == 640 && frame.height == 960) << frame.width << " x " << frame.height;

    // Before the switch: each halo bright in its colour at its place, fading to black at the rim.
    const DecodedPNG& before = m_Frames[1];
    const RGB glow = PixelOfPoint(before, -1.5, 1.5), spark = PixelOfPoint(before, 1.5, 1.5);
    const RGB lamp = PixelOfPoint(before, 0, -2);
    EXPECT_GT(glow[0], 200) << "Glow";
    EXPECT_LT(glow[1], 20) << "Glow";
    EXPECT_GT(spark[1], 200) << "Spark";
    EXPECT_LT(spark[0], 20) << "Spark";
    for (const int channel : lamp)
        EXPECT_GT(channel, 200) << "lamp";
    const RGB halfWay = PixelOfPoint(before, -1.5 + 0.4, 1.5);
    EXPECT_GT(halfWay[0], 100) << "Glow half way to its rim";
    EXPECT_LT(halfWay[0], glow[0]) << "Glow half way to its rim";
    for (const auto& [x, y] : {std::pair{-1.5, 2.5}, {0.0, 1.5}, {0.0, -3.0}, {-3.5, -5.5}, {0.0, 3.0}})
        EXPECT_TRUE(IsBlack(PixelOfPoint(before, x, y))) << x << ", " << y;

    // After it: Glow followed its game object up, Spark is off and the lamp's halo is dark.
    const DecodedPNG& after = m_Frames.back();
    EXPECT_GT(PixelOfPoint(after, -1.5, 3.0)[0], 200) << "Glow moved";
    for (const auto& [x, y] : {std::pair{-1.5, 1.5}, {1.5, 1.5}, {0.0, -2.0}})
        EXPECT_TRUE(IsBlack(PixelOfPoint(after, x, y))) << x << ", " << y;
}
