// Transform hierarchies built and moved from scripts.

#include <algorithm>
#include <string>
#include <vector>

#include "Tests/Scenarios/ScenarioFixture.h"

// A chain sixty thousand levels deep is built, moved and read back; every
// walk along it runs without a stack frame per level, and the run ends.
TEST_F(ScenarioTest, AScriptBuildsMovesAndReadsAChainSixtyThousandLevelsDeep)
{
    MakeBundle(ScriptBundle({"DeepChainBuilder"}));
    const ProcessResult run = RunPlayer({"--frames", "5"});
    EXPECT_EQ(run.exitStatus, 0) << run.Text().substr(0, 4000);
    EXPECT_GE(run.Find("DeepChainBuilder leaf at 3.00 4.00 4.00 below 59999 ancestors"), 0) << run.Text().substr(0, 4000);
}

// Poses that are not numbers are refused by the member a script sets, in
// every way a script sets them, and the transform keeps its pose.
TEST_F(ScenarioTest, ATransformRefusesPosesThatAreNotNumbersByTheMemberSet)
{
    MakeBundle(ScriptBundle({"TransformNumberGuard"}));
    const ProcessResult run = RunPlayer({"--frames", "5"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("TransformNumberGuard kept 1.00 2.00 0.00 rotation 1.00 scale 2.00")) << run.Text();
    for (const char* member : {"position", "localPosition", "rotation", "localRotation", "localScale", "localEulerAngles"})
        EXPECT_GE(run.FindPrefix(std::string("Transform.") + member + " must hold finite numbers, not ("), 0)
            << member << "\n"
            << run.Text();
    // Translate carries the step through the rotation first.
    EXPECT_EQ(run.Count("Transform.position must hold finite numbers, not (NaN, NaN, NaN); it keeps its value."), 1)
        << run.Text();
}

// A chain a hundred thousand levels deep is deactivated, reactivated, cloned
// and destroyed from a script: none of these walks takes a stack frame per level.
TEST_F(ScenarioTest, AScriptDeactivatesReactivatesAndClonesAChainAHundredThousandLevelsDeep)
{
    MakeBundle(ScriptBundle({"DeepChainWaker"}));
    const ProcessResult run = RunPlayer({"--frames", "5"});
    EXPECT_EQ(run.exitStatus, 0) << run.Text().substr(0, 4000);
    EXPECT_TRUE(run.Has("DeepChainWaker deactivated True reactivated True")) << run.Text().substr(0, 4000);
    EXPECT_TRUE(run.Has("DeepChainWaker clone WakerRoot(Clone) depth 100000 leaf WakerLeaf at 1.00 2.00 active True"))
        << run.Text().substr(0, 4000);
    EXPECT_TRUE(run.Has("DeepChainWaker destroyed True")) << run.Text().substr(0, 4000);
}

// Scripts that destroy or move a sibling from their own notices while their
// parent is destroyed or deactivated: what a notice destroyed is skipped, what
// it moved away stays, and every other object is told once.
TEST_F(ScenarioTest, NoticesThatDestroyOrMoveASiblingLeaveTheRestOfTheWalkWhole)
{
    MakeBundle(ScriptBundle({"HierarchyNoticeKills"}));
    const ProcessResult run = RunPlayer({"--frames", "10"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    struct Lane
    {
        const char* name;
        const char* left;
        std::vector<std::string> destroyed;
        std::vector<std::string> disabled;
    };
    const std::vector<std::string> everyone = {"P", "C0", "C1", "G", "C2"};
    const Lane lanes[] = {
        {"destroy-ondestroy", "none", everyone, everyone},
        {"destroy-ondisable", "none", everyone, everyone},
        {"destroy-moves", "C1+ G+", {"P", "C0", "C2"}, {"P", "C0", "C2"}},
        {"deactivate-later", "P- C0- C2-", {"C1", "G"}, {"P", "C0", "C2"}},
        {"deactivate-earlier", "P- C1- G- C2-", {"C0"}, everyone},
    };
    for (const Lane& lane : lanes)
    {
        EXPECT_TRUE(run.Has(std::string("HierarchyNoticeKills ") + lane.name + " left " + lane.left)) << lane.name << "\n"
                                                                                                  << run.Text();
        for (const std::string& name : everyone)
        {
            const auto heard = [&](const std::vector<std::string>& names) {
                return std::find(names.begin(), names.end(), name) != names.end() ? 1 : 0;
            };
            const std::string witness = std::string("NoticeWitness ") + lane.name + " " + name;
            EXPECT_EQ(run.Count(witness + " destroyed"), heard(lane.destroyed)) << witness << "\n" << run.Text();
            EXPECT_EQ(run.Count(witness + " disabled"), heard(lane.disabled)) << witness << "\n" << run.Text();
        }
    }
    EXPECT_TRUE(run.Has("HierarchyNoticeKills deferred gone True True")) << run.Text();
    EXPECT_EQ(run.Count("NoticeWitness deferred C1 destroyed"), 1) << run.Text();
    EXPECT_EQ(run.Count("NoticeWitness deferred C2 destroyed"), 1) << run.Text();
}
