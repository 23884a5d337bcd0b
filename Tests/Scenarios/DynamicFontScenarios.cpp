// A font that renders its glyphs at run time, through the player: a script
// writes a text mesh in it, and the captured frames show the letters.

#include <string>
#include <vector>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kCameraID = 1100;
constexpr int kAtlasID = 1200;
constexpr int kAtlasMaterialID = 1201;
constexpr int kFontID = 1202;
constexpr int kSignID = 1210;

// A camera five units back clearing to blue; the dynamic font "Sans" carrying
// the DejaVu Sans file at 16 pixels, its atlas texture (made 1 x 1; the font
// sizes it) and a font material; a text mesh "Sign" left of the centre.
nlohmann::json SignLevel()
{
    return nlohmann::json::array({
        {{"id", kCameraID}, {"class", "GameObject"}, {"name", "Main Camera"}, {"components", {kCameraID + 1, kCameraID + 2}}},
        {{"id", kCameraID + 1}, {"class", "Transform"}, {"gameObject", kCameraID}, {"position", {0, 0, -5}}},
        {{"id", kCameraID + 2}, {"class", "Camera"}, {"gameObject", kCameraID}, {"clearFlags", 2},
         {"backgroundColor", {0, 0, 1, 1}}},
        {{"id", kAtlasID}, {"class", "Texture2D"}, {"name", "Sans Atlas"}, {"width", 1}, {"height", 1},
         {"format", "Alpha8"}, {"pixels", {0}}},
        {{"id", kAtlasMaterialID}, {"class", "Material"}, {"name", "Sans Material"}, {"shader", {{"builtin", "Font.shader"}}},
         {"textures", {{"_MainTex", {{"texture", kAtlasID}}}}}},
        {{"id", kFontID}, {"class", "Font"}, {"name", "Sans"}, {"gridFont", false}, {"convertCase", -2},
         {"fontSize", 16}, {"lineSpacing", 19}, {"fontNames", {"DejaVu Sans"}},
         {"fontDataFile", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, {"texture", kAtlasID},
         {"material", kAtlasMaterialID}},
        {{"id", kSignID}, {"class", "GameObject"}, {"name", "Sign"}, {"components", {kSignID + 1, kSignID + 2, kSignID + 3}}},
        {{"id", kSignID + 1}, {"class", "Transform"}, {"gameObject", kSignID}, {"position", {-1.5, 0.5, 0}}},
        {{"id", kSignID + 2}, {"class", "TextMesh"}, {"gameObject", kSignID}, {"characterSize", 0.2}, {"font", kFontID}},
        {{"id", kSignID + 3}, {"class", "MeshRenderer"}, {"gameObject", kSignID}, {"materials", {kAtlasMaterialID}}},
    });
}

bool IsBright(const DecodedPNG& image, int x, int y)
{
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3;
    return image.rgb[at] > 200 && image.rgb[at + 1] > 200 && image.rgb[at + 2] > 200;
}

// Bright pixels in rows y0..y1 of the frame.
int CountBright(const DecodedPNG& image, int y0, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width; ++x)
            count += IsBright(image, x, y) ? 1 : 0;
    return count;
}
} // namespace

TEST_F(ScenarioTest, TextInAFontRenderedAtRunTimeShowsItsLettersAndGrowsWithItsFontSize)
{
    nlohmann::json description = ScriptBundle({"DynamicSignWriter"});
    AppendObjects(description["files"][0]["objects"], SignLevel());
    MakeBundle(description);
    ProcessResult run;
    const std::vector<std::string> captured = CaptureFrames(7, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("DynamicSignWriter font Sans names DejaVu Sans has H True has CJK False")) << run.Text();
    const long atlas = run.FindPrefix("DynamicSignWriter atlas ");
    ASSERT_GE(atlas, 0) << run.Text();
    EXPECT_NE(run.lines[static_cast<size_t>(atlas)], "DynamicSignWriter atlas 256 x 256") << "the atlas grew";
    EXPECT_TRUE(run.Has("DynamicSignWriter names now DejaVu Sans,Sans")) << run.Text();
    ASSERT_GE(captured.size(), 7u);
    const DecodedPNG small = ReadPNGAsRGB(captured[2]);
    const DecodedPNG large = ReadPNGAsRGB(captured.back());
    ASSERT_TRUE(small.ok && large.ok && small.width == 640 && small.height == 960);

    // The sign hangs below y = 0.5 (about 400 pixels from the top): the letters are there and
    // nothing bright is above them; at twice the font size they take more pixels, also
    // after new names emptied the atlas.
    const int smallInk = CountBright(small, 380, 560);
    EXPECT_GT(smallInk, 300) << "letters of the sign";
    EXPECT_EQ(CountBright(small, 0, 370), 0);
    EXPECT_EQ(CountBright(small, 600, 960), 0);
    const int largeInk = CountBright(large, 380, 700);
    EXPECT_GT(largeInk, 2 * smallInk) << smallInk << " then " << largeInk;
}
