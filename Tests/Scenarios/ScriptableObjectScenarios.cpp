// Scriptable objects of the engine's own classes, which no bundle carries a
// script asset for, made by a script every way it can make one.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, TheEngineSkinClassIsMadeAlikeByTypeByNewAndByName)
{
    MakeBundle(ScriptBundle({"EngineScriptableCreation"}));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // By type comes first, before any other way could have made the skin's script.
    for (const char* way : {"by type", "by generic type", "by new", "by name"})
        EXPECT_TRUE(run.Has(std::string(way) + " gave GUISkin bound True named " + way)) << way << "\n" << run.Text();
    EXPECT_EQ(run.FindPrefix("Instance of GUISkin couldn't be created"), -1) << run.Text();
    // The managed new operator still works, with its warning.
    EXPECT_GE(run.FindPrefix("ZorvoEngine.GUISkin must be instantiated using the ScriptableObject.CreateInstance method"), 0)
        << run.Text();
}
