// The script path of the one check per member, through the player: time and scheduling, a camera, a joint,
// the master server, a line renderer, a projector, a mesh and a constant force each refuse or say what they
// cannot use, naming the member.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, TimeSchedulingCameraJointAndPortMembersSayWhatTheyCannotUse)
{
    const ProcessResult run = RunProbeScript("MemberRuleProbe", "Probe");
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

TEST_F(ScenarioTest, LineProjectorMeshAndConstantForceMembersSayWhatTheyCannotUse)
{
    MakeBundle(ScriptBundle({"RendererMeshForceMemberProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::vector<ProbeStepExpectation> expectations = {
        {"width", "LineRenderer.SetWidth start must be a finite number, not NaN; it keeps its value.",
         "done"},
        {"position", "LineRenderer.SetPosition must be a number from -1e+07 to 1e+07 on every axis, not (inf, 0, 0); it "
                     "keeps its value.",
         "done"},
        {"colors", "LineRenderer.SetColors start must be finite numbers, not (NaN, 0, 0, 1); it keeps its value.", "done"},
        {"projectorfov", "Projector.fieldOfView must be a number above 0 and at most 179, not 200; it keeps its value.",
         "60"},
        {"projectoraspect", "Projector.aspectRatio must be a number above 0 and at most 1e+06, not 0; it keeps its value.",
         "1"},
        {"projectornear", "Projector.nearClipPlane must be a finite number, not NaN; it keeps its value.", "True"},
        {"projectorsize", "Projector.orthographicSize must be a number above 0 and at most 1e+07, not -5; it keeps its "
                          "value.",
         "10"},
        {"tangents", "Mesh 'Probed' was given a tangent that is infinity or nan (vertex 1); it is used as given.", "3"},
        {"bindposes", "Mesh 'Probed' was given a bind pose that is infinity or nan (bind pose 0); the bind poses are not "
                      "changed.",
         "0"},
        {"boneweights", "Mesh 'Probed' was given a bone weight of -1 (vertex 0), which is not a finite number of at least "
                        "0; the weights are not changed.",
         "0"},
        {"bounds", "Mesh 'Probed' was given bounds with centre (0, 0, 0) and extent (-0.5, 0.5, 0.5), which are not "
                   "finite numbers with an extent of at least 0; the bounds are not changed.",
         "True"},
        {"force", "ConstantForce \"Pushed\", force", "0"},
        {"torque", "ConstantForce \"Pushed\", relativeTorque", "0"},
    };
    ExpectProbeSteps(run, "RendererMeshForceMemberProbe", expectations);
}
