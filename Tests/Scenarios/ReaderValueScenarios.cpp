// Script calls of meshes, agents, objects, materials and services given
// values no script should: each is refused or taken with a message naming the
// member, and what it left behind is what the member holds.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ScriptCallsGivenValuesNoScriptShouldAreRefusedOrSaidByTheMember)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "ReaderValueProbe"));
    AppendObjects(objects,
                  GameObjectWith(2000, "Probe",
                                 {{{"class", "Transform"}},
                                  {{"class", "NavMeshAgent"}},
                                  {{"class", "Camera"}, {"enabled", false}},
                                  {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::vector<ProbeStepExpectation> expectations = {
        // Meshes
        {"settriangles", "Mesh.SetTriangles was given no array; submesh 0 of the mesh 'Tri' is left with no triangles.",
         "0"},
        {"colors", "Mesh.colors is not valid. The supplied colour array holds a colour that is nan.", "1"},
        {"combine", "Mesh.CombineMeshes was given no array; the mesh 'Tri' is left as it was.", "3"},
        // Navigation
        {"layercost", "NavMesh.SetLayerCost must be a finite number, not NaN; it keeps its value.", "2"},
        {"agentspeed", "NavMeshAgent.speed must be a finite number, not NaN; it keeps its value.", "2"},
        {"agentradius", "NavMeshAgent.radius must be a number from 0 to 1e+07, not -1; it keeps its value.", "0.5"},
        {"stopdistance", "NavMeshAgent.stoppingDistance must be a finite number, not NaN; it keeps its value.", "1"},
        // Time and application
        {"targetfps", "Application.targetFrameRate of 2147483647 is above 1000; the player aims at 1000 frames a second.",
         "2147483647"},
        {"targetfpsneg", "Application.targetFrameRate of -5 sets no target; the player runs as fast as it can.", "-5"},
        {"resolution",
         "Screen.SetResolution: 100000 x 100000 is larger than a screen of 16384 pixels a side; the request is ignored.",
         "done"},
        {"quality", "QualitySettings has no level 99; the last level, 5, is taken.", "5"},
        // Camera
        {"projection", "Camera.projectionMatrix must be an invertible matrix of finite numbers; it keeps its value.", "1"},
        {"worldtocamera", "Camera.worldToCameraMatrix must be an invertible matrix of finite numbers; it keeps its value.",
         "1"},
        // Objects
        {"destroynan", "Object.Destroy of 'Doomed': the delay NaN is not a number; the object is not destroyed.", "done"},
        {"addcomponent", "AddComponent was given no type; 'Probe' gets no component.", "True"},
        {"getcomponent", "GetComponent was given no type; it finds nothing on 'Probe'.", "True"},
        {"primitive", "CreatePrimitive: 77 is no primitive type (0 to 4); no game object is made.", "True"},
        // Player preferences
        {"prefskey", "PlayerPrefs.SetString was given no key; the value is kept under the empty key.", "v"},
        {"prefsfloat", "PlayerPrefs.SetFloat of 'f' stores NaN, which is not a number.", "NaN"},
        {"prefssurrogate",
         "PlayerPrefs.SetString of 'u': the text has a UTF-16 surrogate without its pair at 0, which no stored text can "
         "hold; the key keeps its value.",
         "PlayerPrefsWriteException kept"},
        // Materials and shaders
        {"setcolor", "Material._Color must be finite numbers, not (NaN, 0, 0, 1); it keeps its value.", "1"},
        {"setfloatnull", "Material.SetFloat of 'Plain' was given no property name; nothing is set.", "done"},
        {"setfloatnan", "Material._Shine must be a number, not NaN; it keeps its value.", "1"},
        {"texscale", "Material.SetTextureScale was given values that are not finite numbers; the call is ignored.", "1"},
        {"renderqueue",
         "Material.renderQueue of 'Plain' is set to -100000, below 0; it reads back as 2147383648 and the material is "
         "drawn after every other.",
         "2147383648"},
        {"globalfloat", "Shader._Probe must be a number, not NaN; it keeps its value.", "done"},
        {"lerp", "Material.Lerp was given values that are not finite numbers; the call is ignored.", "1"},
        // Services
        {"movie", "Handheld.PlayFullScreenMovie was given no path; nothing is played.", "True"},
        {"location", "LocationService.Start was given values that are not finite numbers; the call is ignored.",
         "Stopped"},
        {"blit", "Graphics.Blit was given no source texture; the copy draws with none.", "done"},
        {"smooth", "AnimationCurve.SmoothTangents was given values that are not finite numbers; the call is ignored.",
         nullptr},
    };
    ExpectProbeSteps(run, "ReaderValueProbe", expectations);
}
