// The content tool run the way a user runs it from a shell.

#include <filesystem>

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"

// Relative description and data folder paths are taken from the working
// folder, and the player runs the bundle written there.
TEST_F(ScenarioTest, TheContentToolTakesRelativePathsFromTheWorkingFolder)
{
    std::filesystem::create_directories(BundleFolder());
    m_Folder.Write("bundle/description.json", ScriptBundle({"Thrower"}).dump(2));
    const ProcessResult made = RunProcess({ScenarioPaths::contentTool, "description.json", "Data",
                                           ScenarioPaths::engineAssembly, ScenarioPaths::scenarioAssembly},
                                          BundleFolder());
    ASSERT_EQ(made.exitStatus, 0) << made.Text();
    EXPECT_TRUE(std::filesystem::exists(m_Folder.File("bundle/Data/mainData")));
    const ProcessResult run = RunPlayer({"--frames", "8"});
    EXPECT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.Find("Thrower still updating at 5"), 0) << run.Text();
}

// A script component described without its fields is written with the
// values a new instance of its class holds, which the player reads whole.
TEST_F(ScenarioTest, AScriptComponentDescribedWithoutItsFieldsGetsItsClassDefaults)
{
    MakeBundle(ScriptBundle({"FieldDefaultsReader"}));
    const ProcessResult run = RunPlayer({"--frames", "8"});
    EXPECT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("FieldDefaultsReader 7 2.5 True seven (1.0, 2.0, 3.0) True 2 5 1.5 soft 9")) << run.Text();
    EXPECT_EQ(run.Find("is corrupted"), -1) << run.Text();
}
