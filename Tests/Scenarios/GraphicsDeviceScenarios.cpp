// The graphics device over a player's life: GL names across frames.

#include <cstdio>

#include "Tests/Scenarios/ScenarioFixture.h"

class GraphicsDeviceScenarioTest : public ScenarioTest, public ::testing::WithParamInterface<const char*>
{
};

INSTANTIATE_TEST_SUITE_P(Versions, GraphicsDeviceScenarioTest, ::testing::Values("2.0", "1.1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "2.0" ? std::string("GLES20") : std::string("GLES11");
                         });

// Frames that make no texture hold no new names: a texture made hundreds of
// frames after another is as far from it in names as one made the next frame.
TEST_P(GraphicsDeviceScenarioTest, TextureNamesStayFlatAcrossFrames)
{
    MakeBundle(ScriptBundle({"TextureNameProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "400", "--gles", GetParam()});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long line = run.FindPrefix("TextureNameProbe next frame ");
    ASSERT_NE(line, -1) << run.Text();
    int nextFrame = 0, afterFrames = 0;
    ASSERT_EQ(std::sscanf(run.lines[line].c_str(), "TextureNameProbe next frame %d, after 300 frames %d", &nextFrame,
                          &afterFrames),
              2)
        << run.lines[line];
    EXPECT_GE(nextFrame, 1) << run.lines[line];
    EXPECT_EQ(afterFrames, nextFrame) << run.lines[line];
}
