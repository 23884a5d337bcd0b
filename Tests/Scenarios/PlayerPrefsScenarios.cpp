// Preferences written by one run are read by the next.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, PreferencesPersistAcrossRuns)
{
    MakeBundle(ScriptBundle({"PrefsCounter"}));
    const ProcessResult first = RunPlayer({"--frames", "60"});
    ASSERT_EQ(first.exitStatus, 0) << first.Text();
    EXPECT_TRUE(first.Has("launch 1, last text 'none', last number -1")) << first.Text();

    const ProcessResult second = RunPlayer({"--frames", "60"});
    ASSERT_EQ(second.exitStatus, 0) << second.Text();
    EXPECT_TRUE(second.Has("launch 2, last text 'written by launch 1', last number 1.25")) << second.Text();
}

// D10: a string with NULs or control characters comes back as written.
TEST_F(ScenarioTest, PreferenceStringsWithControlCharactersComeBackExactly)
{
    MakeBundle(ScriptBundle({"PrefsControlCharacters"}));
    const ProcessResult first = RunPlayer({"--frames", "60"});
    ASSERT_EQ(first.exitStatus, 0) << first.Text();
    ASSERT_TRUE(first.Has("prefs written")) << first.Text();

    const ProcessResult second = RunPlayer({"--frames", "60"});
    ASSERT_EQ(second.exitStatus, 0) << second.Text();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(second.Has("value " + std::to_string(i) + " matches")) << second.Text();
    EXPECT_TRUE(second.Has("key with nul: keyed")) << second.Text();
}
