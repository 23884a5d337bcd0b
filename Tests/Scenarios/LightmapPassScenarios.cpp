// A lightmapped renderer through the player, on each OpenGL ES version: it
// draws with its shader's lightmap passes whichever render loop draws it.

#include <string>
#include <vector>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
class LightmapPassScenarioTest : public ScenarioTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>>
{
};
} // namespace

TEST_P(LightmapPassScenarioTest, ALightmappedCubeDrawsItsLightmapPass)
{
    const auto [gles, path] = GetParam();
    MakeBundle(ScriptBundle({"LightmappedPassPicker"}));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(3, run, {"--gles", gles});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has(std::string("LightmappedPassPicker path ") + path + " lightmap 0")) << run.Text();
    ASSERT_FALSE(frames.empty());
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok && frame.width > 16 && frame.height > 16);
    EXPECT_EQ(PixelAt(frame, frame.width / 2, frame.height / 2), (RGB{0, 255, 0}));
    EXPECT_EQ(PixelAt(frame, 2, 2), (RGB{0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(EachLoop, LightmapPassScenarioTest,
                         ::testing::Values(std::pair{"1.1", "VertexLit"}, std::pair{"2.0", "Forward"}));
