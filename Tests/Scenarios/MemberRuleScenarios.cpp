// The script path of the one check per member, through the player: time and scheduling, a camera, a joint
// and the master server each refuse or say what they cannot use, naming the member.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, TimeSchedulingCameraJointAndPortMembersSayWhatTheyCannotUse)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "MemberRuleProbe"));
    AppendObjects(objects,
                  GameObjectWith(2000, "Probe",
                                 {{{"class", "Transform"}},
                                  {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::vector<ProbeStepExpectation> expectations = {
        {"timescale", "Time.timeScale of -1 is below 0 and runs game time backwards; it is taken.", "-1"},
        {"capture", "Time.captureFramerate of -5 is below 0, which turns the capture frame rate off as 0 does; it is "
                    "taken.",
         "-5"},
        {"invokenan", "MonoBehaviour.Invoke of 'Once' was given a delay that is not a number; nothing is scheduled.",
         "False"},
        {"invokezero", "MonoBehaviour.InvokeRepeating of 'Once' was given a repeat rate of 0; it is called once.", "done"},
        {"waitnan", "WaitForSeconds was given a time that is not a number; the coroutine resumes next frame.", "started"},
        {"port", "MasterServer.port must be one of 0 to 65535, not -1; it keeps its value.", "True"},
        {"fov", "Camera.fieldOfView must be a number above 0 and at most 179, not 200; it keeps its value.", "60"},
        {"fovzero", "Camera.fieldOfView must be a number above 0 and at most 179, not 0; it keeps its value.", "60"},
        {"aspect", "Camera.aspect must be a number above 0 and at most 1e+06, not 0; it keeps its value.", "True"},
        {"clearflags", "Camera.clearFlags must be one of 1 to 4, not 77; it keeps its value.", "1"},
        {"limits", "HingeJoint \"Hinged\", limits.min", "0"},
        {"breakforce", "HingeJoint \"Hinged\", breakForce", "Infinity"},
        {"anchor", "HingeJoint \"Hinged\", anchor", "0"},
    };
    ExpectProbeSteps(run, "MemberRuleProbe", expectations);
}
