// A light's flare and halo through the player: a script hands a flare from
// one light to another and changes that light's colour; the flare moves with
// it and the light's halo takes the new colour.

#include <string>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/PlanePixels.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kRedTextureID = 40;
constexpr int kFlareID = 1140;
constexpr int kCameraID = 1100;
constexpr int kLampID = 1180;
constexpr int kBeaconID = 1170;

// A camera ten units back clearing to black with a flare and a halo layer;
// full halo strength; a white point light "Lamp" drawing a halo below the
// centre and a point light "Beacon" with a red flare above it.
nlohmann::json LampsLevel()
{
    return nlohmann::json::array({
        {{"id", kCameraID}, {"class", "GameObject"}, {"name", "Main Camera"},
         {"components", {kCameraID + 1, kCameraID + 2, kCameraID + 3, kCameraID + 4}}},
        {{"id", kCameraID + 1}, {"class", "Transform"}, {"gameObject", kCameraID}, {"position", {0, 0, -10}}},
        {{"id", kCameraID + 2}, {"class", "Camera"}, {"gameObject", kCameraID}, {"clearFlags", 2},
         {"backgroundColor", {0, 0, 0, 1}}},
        {{"id", kCameraID + 3}, {"class", "FlareLayer"}, {"gameObject", kCameraID}},
        {{"id", kCameraID + 4}, {"class", "HaloLayer"}, {"gameObject", kCameraID}},
        {{"id", 1190}, {"class", "HaloManager"}},
        {{"id", 1191}, {"class", "RenderSettings"}, {"haloStrength", 1}, {"flareStrength", 1}},
        {{"id", kRedTextureID}, {"class", "Texture2D"}, {"name", "Red"}, {"width", 2}, {"height", 2},
         {"format", "RGBA32"}, {"pixels", {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}}},
        {{"id", kFlareID}, {"class", "Flare"}, {"name", "Sun"}, {"texture", kRedTextureID},
         {"elements", {{{"size", 10}, {"color", {1, 1, 1, 1}}}}}},
        {{"id", kLampID}, {"class", "GameObject"}, {"name", "Lamp"}, {"components", {kLampID + 1, kLampID + 2}}},
        {{"id", kLampID + 1}, {"class", "Transform"}, {"gameObject", kLampID}, {"position", {0, -2, 0}}},
        {{"id", kLampID + 2}, {"class", "Light"}, {"gameObject", kLampID}, {"type", 2}, {"range", 0.8},
         {"color", {1, 1, 1, 1}}, {"drawHalo", true}},
        {{"id", kBeaconID}, {"class", "GameObject"}, {"name", "Beacon"}, {"components", {kBeaconID + 1, kBeaconID + 2}}},
        {{"id", kBeaconID + 1}, {"class", "Transform"}, {"gameObject", kBeaconID}, {"position", {0, 2, 0}}},
        {{"id", kBeaconID + 2}, {"class", "Light"}, {"gameObject", kBeaconID}, {"type", 2}, {"range", 0.8},
         {"color", {1, 1, 1, 1}}, {"flare", kFlareID}},
    });
}
} // namespace

TEST_F(ScenarioTest, AScriptHandsALightsFlareToAnotherLightWhoseHaloTakesItsNewColour)
{
    nlohmann::json description = ScriptBundle({"LampFlareSwitcher"});
    AppendObjects(description["files"][0]["objects"], LampsLevel());
    MakeBundle(description);
    ProcessResult run;
    const std::vector<std::string> captured = CaptureFrames(18, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("LampFlareSwitcher lamp flare True beacon flare Sun")) << run.Text();
    EXPECT_TRUE(run.Has("LampFlareSwitcher switched lamp flare Sun beacon flare True")) << run.Text();
    ASSERT_GE(captured.size(), 18u);
    const DecodedPNG before = ReadPNGAsRGB(captured[6]);
    const DecodedPNG after = ReadPNGAsRGB(captured.back());
    ASSERT_TRUE(before.ok && after.ok && before.width == 640 && before.height == 960);

    // Before: the beacon's red flare above, the lamp's white halo below.
    const RGB beaconBefore = PixelOfPoint(before, 0, 2), lampBefore = PixelOfPoint(before, 0, -2);
    EXPECT_GT(beaconBefore[0], 150) << "beacon flare";
    EXPECT_LT(beaconBefore[1], 20) << "beacon flare";
    for (const int channel : lampBefore)
        EXPECT_GT(channel, 200) << "white lamp halo";
    for (const int channel : PixelOfPoint(before, 0.9, -2))
        EXPECT_LT(channel, 10) << "beside the lamp, past its halo";

    // After: nothing at the beacon; the lamp's halo magenta.
    const RGB beaconAfter = PixelOfPoint(after, 0, 2), lampAfter = PixelOfPoint(after, 0, -2);
    for (const int channel : beaconAfter)
        EXPECT_LT(channel, 10) << "beacon without flare";
    EXPECT_GT(lampAfter[0], 200) << "magenta lamp halo";
    EXPECT_LT(lampAfter[1], 20) << "magenta lamp halo";
    EXPECT_GT(lampAfter[2], 200) << "magenta lamp halo";
    // Beside it, past the halo, the red flare it took over.
    const RGB besideAfter = PixelOfPoint(after, 0.9, -2);
    EXPECT_GT(besideAfter[0], 150) << "the lamp's flare";
    EXPECT_LT(besideAfter[1], 20) << "the lamp's flare";
    EXPECT_LT(besideAfter[2], 20) << "the lamp's flare";
}
