// Text meshes and screen overlays through the player: a script writes a GUI
// text and a text mesh, moves a GUI texture and hit-tests it; the captured
// frame shows all three over the camera's clear colour. Another script
// changes a lens flare, which then draws over the clear colour.

#include <array>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Tests/Platform/GLES/TestPNG.h"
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

// A camera clearing to blue with a GUI layer, a text mesh above the centre,
// an empty GUI text at the screen centre and a GUI texture of a red texture
// at a quarter of the screen; the texts are empty until the script writes them.
nlohmann::json OverlayLevel()
{
    return nlohmann::json::array({
        {{"id", kRedTextureID}, {"class", "Texture2D"}, {"name", "Red"}, {"width", 2}, {"height", 2},
         {"format", "RGBA32"}, {"pixels", {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}}},
        {{"id", kCameraID}, {"class", "GameObject"}, {"name", "Main Camera"},
         {"components", {kCameraID + 1, kCameraID + 2, kCameraID + 3}}},
        {{"id", kCameraID + 1}, {"class", "Transform"}, {"gameObject", kCameraID}, {"position", {0, 0, -5}}},
        {{"id", kCameraID + 2}, {"class", "Camera"}, {"gameObject", kCameraID}, {"clearFlags", 2},
         {"backgroundColor", {0, 0, 1, 1}}},
        {{"id", kCameraID + 3}, {"class", "GUILayer"}, {"gameObject", kCameraID}},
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
    });
}
// A camera clearing to blue with a flare layer, looking at a lens flare of a
// red flare at the origin.
nlohmann::json FlareLevel()
{
    return nlohmann::json::array({
        {{"id", kRedTextureID}, {"class", "Texture2D"}, {"name", "Red"}, {"width", 2}, {"height", 2},
         {"format", "RGBA32"}, {"pixels", {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}}},
        {{"id", kFlareID}, {"class", "Flare"}, {"name", "Spark"}, {"texture", kRedTextureID},
         {"elements", {{{"size", 5}, {"color", {1, 1, 1, 1}}}}}},
        {{"id", kCameraID}, {"class", "GameObject"}, {"name", "Main Camera"},
         {"components", {kCameraID + 1, kCameraID + 2, kCameraID + 3}}},
        {{"id", kCameraID + 1}, {"class", "Transform"}, {"gameObject", kCameraID}, {"position", {0, 0, -5}}},
        {{"id", kCameraID + 2}, {"class", "Camera"}, {"gameObject", kCameraID}, {"clearFlags", 2},
         {"backgroundColor", {0, 0, 1, 1}}},
        {{"id", kCameraID + 3}, {"class", "FlareLayer"}, {"gameObject", kCameraID}},
        {{"id", kGlintID}, {"class", "GameObject"}, {"name", "Glint"}, {"components", {kGlintID + 1, kGlintID + 2}}},
        {{"id", kGlintID + 1}, {"class", "Transform"}, {"gameObject", kGlintID}},
        {{"id", kGlintID + 2}, {"class", "LensFlare"}, {"gameObject", kGlintID}, {"flare", kFlareID},
         {"brightness", 0.5}},
    });
}

class OverlayScenarioTest : public ScenarioTest
{
protected:
    // Runs the player for the frames over the level with the script, keeping the last captured frame.
    ProcessResult RunLevel(const char* script, const nlohmann::json& level, const char* frames)
    {
        nlohmann::json description = ScriptBundle({script});
        AppendObjects(description["files"][0]["objects"], level);
        MakeBundle(description);
        const std::string captures = m_Folder.File("captures");
        std::filesystem::create_directories(captures);
        const ProcessResult run = RunPlayer({"--frames", frames, "--capture", captures});
        std::vector<std::string> captured;
        for (const auto& entry : std::filesystem::directory_iterator(captures))
            captured.push_back(entry.path().string());
        std::sort(captured.begin(), captured.end());
        if (!captured.empty())
            m_LastFrame = ReadPNGAsRGB(captured.back());
        return run;
    }

    DecodedPNG m_LastFrame;
};
} // namespace

TEST_F(OverlayScenarioTest, AScriptWritesGUITextAndATextMeshAndHitTestsAGUITexture)
{
    const ProcessResult run = RunLevel("OverlayWriter", OverlayLevel(), "4");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter guiText Hello font Arial same element True")) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter textMesh World font Arial alignment 1 size 0.5 drawn with True")) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter guiTexture Red inset -40 80 alpha 0.5")) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter rect 120 200 80 80")) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter panel inside True right edge False")) << run.Text();
    EXPECT_TRUE(run.Has("OverlayWriter layer hit Panel elsewhere True")) << run.Text();

    const DecodedPNG& frame = m_LastFrame;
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
    const ProcessResult run = RunLevel("LensFlareTuner", FlareLevel(), "40");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("LensFlareTuner flare Spark brightness 0.5")) << run.Text();
    EXPECT_TRUE(run.Has("LensFlareTuner without flare True")) << run.Text();
    EXPECT_TRUE(run.Has("LensFlareTuner brightness 2 red 1 green 0 same flare True")) << run.Text();

    const DecodedPNG& frame = m_LastFrame;
    ASSERT_TRUE(frame.ok && frame.width == 640 && frame.height == 960) << frame.width << " x " << frame.height;
    // The red flare adds to the blue clear colour at the screen centre; a corner keeps the clear colour.
    const size_t centre = (480 * 640 + 320) * 3;
    EXPECT_GT(frame.rgb[centre], 150);
    EXPECT_GT(frame.rgb[centre + 2], 215);
    EXPECT_TRUE(IsBlue(frame, 10, 10));
}
