// Fonts from scripts: the built-in font the content tool bakes, read through
// its scripting members.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ScriptsReadTheBuiltinFontsGlyphsAndMaterial)
{
    MakeBundle(ScriptBundle({"FontReader"}));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("FontReader Arial A True tab False")) << run.Text();
    EXPECT_TRUE(run.Has("FontReader material Font Material GUI/Text Shader")) << run.Text();
    EXPECT_NE(run.Text().find("Font.names can only be set for dynamic fonts."), std::string::npos) << run.Text();
    EXPECT_TRUE(run.Has("FontReader names 0")) << run.Text();
    EXPECT_TRUE(run.Has("FontReader material cleared True")) << run.Text();
    EXPECT_TRUE(run.Has("FontReader material back True")) << run.Text();
}
