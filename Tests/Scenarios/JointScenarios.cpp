// Joints through the player: a body on a hinge with limits swings up to
// them, then breaks at a limit once it has a break force, with OnJointBreak; a
// body on a spring joint bounces about the end of its slack; a configurable
// joint drives its body to a target; a character joint stops a twist at its limit;
// joints a script makes on bodies without colliders hold their connected bodies.

#include "Tests/Scenarios/PhysicsLevels.h"
#include "Tests/Scenarios/ScenarioFixture.h"

class JointScenarioTest : public ScenarioTest
{
protected:
    // Level 0: the script's body, a small box at the origin hung from a world
    // point one unit above by the joint described, and nothing else.
    static nlohmann::json HungLevel(const std::string& script, const nlohmann::json& joint, float height);
};

nlohmann::json JointScenarioTest::HungLevel(const std::string& script, const nlohmann::json& joint, float height)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, script));
    for (const nlohmann::json& object :
         GameObjectWith(2000, "Bob",
                        {{{"class", "Transform"}, {"position", {0, height, 0}}},
                         {{"class", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}},
                         {{"class", "Rigidbody"}},
                         joint,
                         {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}))
        objects.push_back(object);
    return description;
}

TEST_F(JointScenarioTest, HingeSwingsToItsLimitAndBreaksPastItsBreakForce)
{
    MakeBundle(HungLevel("HingeSwing",
                         {{"class", "HingeJoint"},
                          {"anchor", {0, 1, 0}},
                          {"axis", {0, 0, 1}},
                          {"limits", {{"min", -30}, {"max", 30}}},
                          {"useLimits", true}},
                         0.0f));
    const ProcessResult run = RunPlayer({"--frames", "900"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("HingeSwing settings -30 30 limits True motor False world True axis 1 anchor 1 unbreakable True"))
        << run.Text();
    EXPECT_TRUE(run.Has("HingeSwing widest within the limit True reached it True")) << run.Text();
    EXPECT_EQ(run.Count("HingeSwing broke past the break force True after the weakening True at the limit True"), 1) << run.Text();
    EXPECT_TRUE(run.Has("HingeSwing joint gone True falling True")) << run.Text();
    EXPECT_FALSE(run.Has("HingeSwing never broke")) << run.Text();
}

TEST_F(JointScenarioTest, SpringJointBouncesAboutTheEndOfItsSlack)
{
    MakeBundle(HungLevel("SpringBob", {{"class", "SpringJoint"}, {"anchor", {0, 0, 0}}, {"maxDistance", 0.5}}, 2.0f));
    const ProcessResult run = RunPlayer({"--frames", "900"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("SpringBob settings 50 0.0 0.0 0.5")) << run.Text();
    EXPECT_TRUE(run.Has("SpringBob oscillates True stretched True held True")) << run.Text();
}

TEST_F(JointScenarioTest, ConfigurableJointDrivesItsBodyToTheTargetAlongAFreeAxis)
{
    MakeBundle(HungLevel("ConfigurableDrive",
                         {{"class", "ConfigurableJoint"},
                          {"anchor", {0, 1, 0}},
                          {"axis", {0, 0, 1}},
                          {"yMotion", 0},
                          {"angularXMotion", 0},
                          {"angularYMotion", 0},
                          {"angularZMotion", 0},
                          {"lowAngularXLimit", {{"limit", 40}}},
                          {"highAngularXLimit", {{"limit", -40}}}},
                         0.0f));
    const ProcessResult run = RunPlayer({"--frames", "900"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("ConfigurableDrive motions Free Locked Locked limits 40 -40 drive None True")) << run.Text();
    EXPECT_TRUE(run.Has("ConfigurableDrive reached the target True held up True spring 40 Position bounciness 0.5"))
        << run.Text();
}

// The joint slides along y only, 0.5 free before a soft limit whose spring holds the weight.
TEST_F(JointScenarioTest, ConfigurableJointRestsOnItsSoftLimitsSpringAndProjectionPullsItBack)
{
    MakeBundle(HungLevel("ConfigurableSoftLimit",
                         {{"class", "ConfigurableJoint"},
                          {"anchor", {0, 0, 0}},
                          {"xMotion", 0},
                          {"yMotion", 1},
                          {"zMotion", 0},
                          {"angularXMotion", 0},
                          {"angularYMotion", 0},
                          {"angularZMotion", 0},
                          {"linearLimit", {{"limit", 0.5}, {"spring", 100}, {"damper", 20}}}},
                         0.0f));
    const ProcessResult run = RunPlayer({"--frames", "900"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("ConfigurableSoftLimit limit 0.5 spring 100 damper 20 projection None")) << run.Text();
    EXPECT_TRUE(run.Has("ConfigurableSoftLimit rests past the limit by the stretch True True")) << run.Text();
    EXPECT_TRUE(run.Has("ConfigurableSoftLimit projected back True mode PositionOnly distance 0.1")) << run.Text();
}

TEST_F(JointScenarioTest, CharacterJointStopsATwistAtItsLimit)
{
    MakeBundle(HungLevel("CharacterLimb",
                         {{"class", "CharacterJoint"},
                          {"anchor", {0, 1, 0}},
                          {"axis", {0, 0, 1}},
                          {"highTwistLimit", {{"limit", 45}}}},
                         0.0f));
    const ProcessResult run = RunPlayer({"--frames", "900"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("CharacterLimb limits -20 45 40 swing axis 1")) << run.Text();
    EXPECT_TRUE(run.Has("CharacterLimb twist stopped at the limit True reached it True")) << run.Text();
}

// Every kind of constraint joint, made by a script on a body without a
// collider and then connected to another body, with or without a collider.
TEST_F(JointScenarioTest, JointsMadeOnBodiesWithoutCollidersHoldTheirConnectedBodies)
{
    MakeBundle(ScriptBundle({"ShapelessJointEnds"}));
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    for (const char* kind : {"HingeJoint", "CharacterJoint", "ConfigurableJoint", "FixedJoint"})
        for (const char* other : {"to a collider", "to a bare body"})
            EXPECT_TRUE(run.Has(std::string("ShapelessJointEnds ") + kind + " " + other + " held True")) << run.Text();
}
