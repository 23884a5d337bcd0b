// A network player made from an address and a port: a script meets the
// default player and an error each time.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ANetworkPlayerMadeFromAnAddressIsTheDefaultOneWithAnErrorEachTime)
{
    MakeBundle(ScriptBundle({"NetworkPlayerFromAddress"}));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("NetworkPlayerFromAddress players 0 0 default True")) << run.Text();
    size_t errors = 0;
    for (const std::string& line : run.lines)
        errors += line == "A NetworkPlayer cannot be made from an address and a port." ? 1 : 0;
    EXPECT_EQ(errors, 2u) << run.Text();
}
