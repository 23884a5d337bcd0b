// Script setters of bodies, colliders, joints, the physics and network
// settings and the GUI colours, font size, positions and layout sizes given
// numbers no script should:
// each is refused with a message naming the member, and the member keeps what
// it held.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, BodyNetworkAndGUISettingsGivenNumbersNoScriptShouldAreRefusedByTheMember)
{
    const ProcessResult run = RunProbeScript("BodySettingProbe", "Crate");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::vector<ProbeStepExpectation> expectations = {
        {"sleepvelocity", "Invalid parameter because it was infinity or nan.\nRigidbody \"Crate\", sleepVelocity", "0.5"},
        {"sleepvelocityneg", "Invalid parameter because -1 is below 0.\nRigidbody \"Crate\", sleepVelocity", "0.5"},
        {"sleepangular", "Invalid parameter because -1 is below 0.\nRigidbody \"Crate\", sleepAngularVelocity", "0.5"},
        {"maxangular", "Invalid parameter because -3 is below 0.\nRigidbody \"Crate\", maxAngularVelocity", "7"},
        {"physicssleep", "Invalid parameter because it was infinity or nan.\nPhysicsManager \"PhysicsManager\", sleepVelocity", "0.5"},
        {"physicssleepangular", "Invalid parameter because it was infinity or nan.\nPhysicsManager \"PhysicsManager\", sleepAngularVelocity", "0.5"},
        {"physicsmaxangular", "Invalid parameter because it was infinity or nan.\nPhysicsManager \"PhysicsManager\", maxAngularVelocity", "7"},
        {"explosion", "Invalid parameter because it was infinity or nan.\nRigidbody \"Crate\", AddExplosionForce radius", "0"},
        {"capsuleradius", "Invalid parameter because -3 is below 0.\nCapsuleCollider \"Crate\", radius", "0.5"},
        {"capsuleheight", "Invalid parameter because it was infinity or nan.\nCapsuleCollider \"Crate\", height", "2"},
        {"move", "Invalid parameter because it was infinity or nan.\nCharacterController \"Walker\", Move motion", "True"},
        {"hingeself",
         "A joint cannot be connected to the body of its own game object; it keeps its connected body.\n"
         "HingeJoint \"Crate\", connectedBody",
         "True"},
        {"levelprefix", "Network.SetLevelPrefix takes a prefix from 0 to 32767, not -100000; the prefix stays 3.",
         "done"},
        {"minimumviewids", "Network.minimumAllocatableViewIDs must not be negative, not -5; it keeps its value.", "60"},
        {"guicolor", "GUI.color must be finite numbers, not (NaN, 0, 0, 1); it keeps its value.", "1"},
        {"guibackground", "GUI.backgroundColor must be finite numbers, not (0, Infinity, 0, 1); it keeps its value.", "0"},
        {"guicontent", "GUI.contentColor must be finite numbers, not (0, 0, 0, NaN); it keeps its value.", "1"},
        {"fontsize", "GUIStyle.fontSize must not be negative, not -5; it keeps its value.", "12"},
        {"guifirstlayout", "GUIAutoLayout.FixedWidth must be a finite number, not NaN; the hint is ignored.",
         "width finite True"},
        {"guifirstrepaint",
         "GUIStyle 'label' was asked to draw at a position that is not finite numbers, (NaN, 0, 100, 20); nothing is "
         "drawn there.",
         "width finite True"},
        {"guiagainlayout", nullptr, "width finite True"},
        {"guiagainrepaint", nullptr, "width finite True"},
    };
    ExpectProbeSteps(run, "BodySettingProbe", expectations);
    // Controls and their hints are made again every frame: each is said once.
    for (const char* said : {"GUIAutoLayout.FixedWidth must be a finite number", "GUIStyle 'label' was asked to draw"})
    {
        const std::string text = run.Text();
        const size_t first = text.find(said);
        ASSERT_NE(first, std::string::npos) << said;
        EXPECT_EQ(text.find(said, first + 1), std::string::npos) << said << "\n" << text;
    }
}
