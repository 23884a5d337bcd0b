// Values no script should hand the engine, through the player: each is
// refused or taken with a message that names the member, and what it left
// behind stays within what the member holds.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, BadValuesFromAScriptAreRefusedOrTakenWithAMessageNamingTheMember)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "BadValueProbe"));
    AppendObjects(objects,
                  GameObjectWith(2000, "Probe",
                                 {{{"class", "Transform"}},
                                  {{"class", "AudioSource"}, {"playOnAwake", false}},
                                  {{"class", "ParticleSystem"}, {"playOnAwake", false}, {"shape", {{"enabled", false}}}},
                                  {{"class", "EllipsoidParticleEmitter"}, {"emit", false}},
                                  {{"class", "Light"}, {"type", 2}},
                                  {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::vector<ProbeStepExpectation> expectations = {
        {"time", nullptr, "0.1"},
        {"timeSamples", nullptr, "0"},
        {"pan", "AudioSource.pan must be a number, not NaN; it keeps its value.", "0.5"},
        {"oneshot", "AudioSource.PlayOneShot was given no clip; nothing is played.", "done"},
        {"spectrum", "AudioSource.GetSpectrumData of 1048576 samples of channel 0: ", "done"},
        {"output", "AudioSource.GetOutputData of 256 samples of channel 99: ", "done"},
        {"setdata", "AudioClip.SetData was given no array; nothing is written.", "done"},
        {"speed", "AnimationState.speed must be a finite number, not NaN; it keeps its value.", "1"},
        {"statetime", "AnimationState.time must be a finite number, not inf; it keeps its value.", "0"},
        {"crossfade", "Animation.CrossFade was given values that are not finite numbers; the call is ignored.", "done"},
        {"addevent", "AnimationClip.AddEvent: the event's time of 'Never' is not a finite number; the event is not added.",
         "done"},
        {"emit", "A particle system holds from 0 to 16384 particles; Emit(-5) is taken as 0.", "done"},
        {"getparticles", "ParticleSystem.GetParticles was given no array; it returns 0.", "0"},
        {"setparticles", "ParticleSystem.SetParticles: size 1000 is more than the 10 particles of the array; 10 are set.",
         "done"},
        {"velocity", "A particle emitter takes only a finite number for worldVelocity; the call is ignored.", "0"},
        {"emitmany", "A particle emitter holds from 0 to 16250 particles; Emit(2147483647) is taken as 16250.", "16250"},
        {"emitnan", "A particle emitter takes only a finite number for Emit's position; the call is ignored.", "16250"},
        {"particles", "ParticleEmitter.particles was given no array; the emitter is left with no particles.", "0"},
        {"intensity", "Light.intensity must be a finite number, not NaN; it keeps its value.", "2"},
        {"lighttype", "Light.type must be Spot, Directional, Point or Area (0 to 3), not 77; it keeps its value.", "Point"},
        {"fog", "RenderSettings.fogDensity must be a finite number, not NaN; it keeps its value.", nullptr},
        {"readpixels", nullptr, "done"},
    };
    ExpectProbeSteps(run, "BadValueProbe", expectations);
    // Read-backs wait for the frame's rendering, so this one is said after its step.
    EXPECT_TRUE(run.Has("Texture2D.ReadPixels of '': the rectangle (NaN, NaN, NaN, NaN) is not one of pixels (finite "
                        "numbers within 1.07374e+09); nothing is read."))
        << run.Text();
}
