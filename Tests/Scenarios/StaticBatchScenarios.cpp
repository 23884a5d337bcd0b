// Static batching from scripts through the player: what batched renderers'
// scripts hear, and arrays with holes.

#include <string>

#include "Tests/Scenarios/ScenarioFixture.h"

// Batching takes each renderer out of the scene and puts it back with its
// combined mesh, so its scripts hear it leave and come back.
TEST_F(ScenarioTest, StaticallyBatchedRenderersLeaveTheViewAndComeBack)
{
    MakeBundle(ScriptBundle({"BatchVisibilityWitness"}));
    const ProcessResult run = RunPlayer({"--frames", "6"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_TRUE(run.Has("BatchVisibilityWitness combined at frame 3 index True")) << run.Text();
    for (const char* name : {"Batched0", "Batched1"})
    {
        const std::string prefix = std::string("BatchVisibilityWitness ") + name;
        const long first = run.FindPrefix(prefix + " visible at frame ");
        ASSERT_GE(first, 0) << run.Text();
        const long left = run.Find(prefix + " invisible at frame 3", first);
        ASSERT_GE(left, 0) << run.Text();
        EXPECT_GE(run.FindPrefix(prefix + " visible at frame ", left), 0) << run.Text();
    }
}

TEST_F(ScenarioTest, StaticBatchingSkipsNullAndDestroyedObjectsOfItsArray)
{
    MakeBundle(ScriptBundle({"BatchWithHoles"}));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("BatchWithHoles batched True True")) << run.Text();
}

// Surplus materials are dropped with a warning, a mirrored object's triangles
// are turned, and a batch stops short of 64000 vertices: of three meshes of
// 30000 the first two share one, the third is left on its own.
TEST_F(ScenarioTest, StaticBatchingDropsSurplusMaterialsTurnsMirroredObjectsAndSplitsLargeGroups)
{
    MakeBundle(ScriptBundle({"BatchEdgeCases"}));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.FindPrefix("Mesh 'Cube' has 1 submeshes but its renderer has 3 materials; the surplus materials are "
                             "dropped."),
              0)
        << run.Text();
    EXPECT_TRUE(run.Has("BatchEdgeCases materials 1 submeshes 2 straight 1 turned 1")) << run.Text();
    EXPECT_TRUE(run.Has("BatchEdgeCases heavy batched 2 together True")) << run.Text();
}
