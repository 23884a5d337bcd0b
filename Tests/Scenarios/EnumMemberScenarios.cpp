// Enum members given a value outside their enums by a script, through the player: each refuses it by name and
// keeps the value it had, a body's freeze flags keep the bits that are flags.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, EnumMembersRefuseValuesOutsideTheirEnumsAndKeepTheirOwn)
{
    const ProcessResult run = RunProbeScript("EnumMemberProbe", "Probe");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::vector<ProbeStepExpectation> expectations = {
        {"wrap", "Texture.wrapMode must be one of 0 to 1, not 77; it keeps its value.", "0"},
        {"filter", "Texture.filterMode must be one of 0 to 2, not 77; it keeps its value.", "1"},
        {"rolloff", "AudioSource.rolloffMode must be one of 0 to 2, not 77; it keeps its value.", "0"},
        {"particles", "ParticleRenderer.particleRenderMode must be one of 0 to 5, not 77; it keeps its value.", "0"},
        {"animwrap", "Animation.wrapMode must be one of 0, 1, 2, 4, 8, not 3; it keeps its value.", "0"},
        {"avoidance", "NavMeshAgent.obstacleAvoidanceType must be one of 0 to 7, not 77; it keeps its value.", "4"},
        {"statesync", "NetworkView.stateSynchronization must be one of 0 to 2, not 77; it keeps its value.", "1"},
        {"priority", "Application.backgroundLoadingPriority must be one of 0, 1, 2, 4, not 3; it keeps its value.",
         "True"},
        {"constraints", "Invalid parameter because 77 holds bits 0x1 that are no flags of it; they are dropped.\n"
                        "Rigidbody \"Ball\", constraints",
         "76"},
        {"forcemode", "Invalid parameter because 77 is not one of 0 to 5.\nRigidbody \"Ball\", AddForce mode", "0"},
    };
    ExpectProbeSteps(run, "EnumMemberProbe", expectations);
}
