// Culling through the player: a script tests boxes against the camera's
// frustum planes, enlarges a LOD group so that its detailed level replaces
// the rough one, and opens an occlusion portal behind which a cube waits;
// another hears "OnWillRenderObject" and culls the culling camera again.

#include <array>
#include <string>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kCubeMeshID = 40;
constexpr int kCullingShaderID = 42;
constexpr int kRedID = 43;
constexpr int kCullingGreenID = 44;
constexpr int kYellowID = 45;
constexpr int kCameraObjectID = 1000;
constexpr int kDetailedObjectID = 1010;
constexpr int kRoughObjectID = 1020;
constexpr int kLevelsObjectID = 1030;
constexpr int kBehindObjectID = 1040;
constexpr int kDoorObjectID = 1050;
constexpr int kSceneID = 1060;
// Where the scenario fixture puts the first script.
constexpr int kScriptID = 100;


// The camera 5 units in front of the origin looking down +z, clearing to
// blue. On its left a LOD group of a red detailed cube, drawn from a
// screen height of 0.3, and a green rough one; at distance 5 the group's
// unit size shows the rough cube. On its right, in the room past the door
// at z = 2 (closed at the start), a yellow cube.
nlohmann::json CullingLevel()
{
    nlohmann::json objects = nlohmann::json::array({
        {{"id", kCameraObjectID}, {"class", "GameObject"}, {"name", "Main Camera"}, {"tag", 5},
         {"components", {kCameraObjectID + 1, kCameraObjectID + 2, kCameraObjectID + 3}}},
        {{"id", kCameraObjectID + 1}, {"class", "Transform"}, {"gameObject", kCameraObjectID}, {"position", {0, 0, -5}}},
        {{"id", kCameraObjectID + 2}, {"class", "Camera"}, {"gameObject", kCameraObjectID}, {"clearFlags", 2},
         {"backgroundColor", {0, 0, 1, 1}}},
        {{"id", kCameraObjectID + 3}, {"class", "MonoBehaviour"}, {"gameObject", kCameraObjectID},
         {"script", {{"file", "mainData"}, {"id", kScriptID}}}},
        {{"id", kLevelsObjectID}, {"class", "GameObject"}, {"name", "Levels"},
         {"components", {kLevelsObjectID + 1, kLevelsObjectID + 2}}},
        {{"id", kLevelsObjectID + 1}, {"class", "Transform"}, {"gameObject", kLevelsObjectID}, {"position", {-1.5, 0, 0}}},
        {{"id", kLevelsObjectID + 2}, {"class", "LODGroup"}, {"gameObject", kLevelsObjectID},
         {"lods", {{{"height", 0.3}, {"renderers", {kDetailedObjectID + 3}}},
                   {{"height", 0.01}, {"renderers", {kRoughObjectID + 3}}}}}},
        {{"id", kDoorObjectID}, {"class", "GameObject"}, {"name", "Door"},
         {"components", {kDoorObjectID + 1, kDoorObjectID + 2, kDoorObjectID + 3}}},
        {{"id", kDoorObjectID + 1}, {"class", "Transform"}, {"gameObject", kDoorObjectID}, {"position", {0, 0, 2}}},
        {{"id", kDoorObjectID + 2}, {"class", "OcclusionPortal"}, {"gameObject", kDoorObjectID}, {"open", false},
         {"size", {10, 10, 0.2}}},
        {{"id", kDoorObjectID + 3}, {"class", "OcclusionArea"}, {"gameObject", kDoorObjectID}, {"size", {20, 20, 30}}},
        // Two rooms split at z = 2: the camera's sees nothing of its own, the
        // far one sees object 0, the yellow cube; the door joins them.
        {{"id", kSceneID},
         {"class", "Scene"},
         {"objects", {kBehindObjectID + 3}},
         {"portals", {kDoorObjectID + 2}},
         {"occlusion",
          {{"version", 2},
           {"objects", {0}},
           {"cells",
            {{{"min", {-20, -20, -20}}, {"max", {20, 20, 2}}, {"visible", nlohmann::json::array()}},
             {{"min", {-20, -20, 2}}, {"max", {20, 20, 30}}, {"visible", {0}}}}},
           {"portals", {{{"index", 1}, {"min", {-5, -5, 1.9}}, {"max", {5, 5, 2.1}}, {"cells", {0, 1}}}}}}}},
    });
    for (const nlohmann::json& more :
         {MeshObject(kDetailedObjectID, "Detailed", kCubeMeshID, kRedID, {-1.5f, 0, 0}),
          MeshObject(kRoughObjectID, "Rough", kCubeMeshID, kCullingGreenID, {-1.5f, 0, 0}),
          MeshObject(kBehindObjectID, "Behind", kCubeMeshID, kYellowID, {1.5f, 0, 5})})
        AppendObjects(objects, more);
    return objects;
}
} // namespace

class CullingScenarioTest : public ScenarioTest
{
protected:
    nlohmann::json CullingBundle()
    {
        nlohmann::json description = ScriptBundle({});
        nlohmann::json& mainData = description["files"][0]["objects"];
        static_assert(kScriptID == kFirstScriptID);
        mainData.push_back(Script(kFirstScriptID, "CullingProbe"));
        mainData.push_back({{"id", kCubeMeshID}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}});
        mainData.push_back({{"id", kCullingShaderID}, {"class", "Shader"}, {"script", kUnlitColourShader}});
        const std::pair<int, std::array<float, 4>> colours[] = {
            {kRedID, {1, 0, 0, 1}}, {kCullingGreenID, {0, 1, 0, 1}}, {kYellowID, {1, 1, 0, 1}}};
        for (const auto& [id, rgba] : colours)
            mainData.push_back({{"id", id}, {"class", "Material"}, {"shader", kCullingShaderID}, {"colors", {{"_Color", rgba}}}});
        AppendObjects(mainData, CullingLevel());
        return description;
    }
};

TEST_F(CullingScenarioTest, AScriptSwitchesALODLevelAndOpensAPortal)
{
    MakeBundle(CullingBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(8, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("CullingProbe planes 6 ahead True behind False none True near facing True")) << run.Text();
    EXPECT_TRUE(run.Has("CullingProbe lod count 2 size 1 reference 0 0 0")) << run.Text();
    EXPECT_TRUE(run.Has("CullingProbe area 0 1 2 size 20 20 30")) << run.Text();
    EXPECT_TRUE(run.Has("CullingProbe door open False")) << run.Text();
    EXPECT_TRUE(run.Has("CullingProbe changed size 4 reference 0 0 0.5 door open True")) << run.Text();

    ASSERT_GE(frames.size(), 8u);
    const DecodedPNG before = ReadPNGAsRGB(frames[1]);
    const DecodedPNG after = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(before.ok && after.ok);
    // Screen positions of the two cubes' centres: x / (distance tan 30) of half the height from the middle.
    const int cy = before.height / 2;
    const int lodX = before.width / 2 - static_cast<int>(0.26f * before.height);
    const int behindX = before.width / 2 + static_cast<int>(0.13f * before.height);
    EXPECT_EQ(PixelAt(before, lodX, cy), kGreen);
    EXPECT_EQ(PixelAt(before, behindX, cy), kBlue);
    EXPECT_EQ(PixelAt(after, lodX, cy), kRed);
    EXPECT_EQ(PixelAt(after, behindX, cy), kYellow);
}

namespace
{
constexpr int kSeenObjectID = 1100;
constexpr int kUnseenObjectID = 1110;

// A cube with the script on it too.
nlohmann::json ScriptedCube(int id, const char* name, const std::array<float, 3>& position)
{
    nlohmann::json objects = MeshObject(id, name, kCubeMeshID, kRedID, position);
    objects[0]["components"].push_back(id + 4);
    objects.push_back({{"id", id + 4}, {"class", "MonoBehaviour"}, {"gameObject", id},
                       {"script", {{"file", "mainData"}, {"id", kScriptID}}}});
    return objects;
}
} // namespace

class WillRenderScenarioTest : public ScenarioTest
{
};

// Each cull sends "OnWillRenderObject" once to the renderer it keeps and never
// to the one behind the camera; a script that renders the culling camera from
// inside the message gets the recursion error, and the player carries on.
TEST_F(WillRenderScenarioTest, TheCullSendsWillRenderToWhatItKeepsAndRefusesARecursiveCull)
{
    nlohmann::json description = ScriptedCameraBundle("WillRenderProbe", 5);
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back({{"id", kCubeMeshID}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}});
    mainData.push_back({{"id", kCullingShaderID}, {"class", "Shader"}, {"script", kUnlitColourShader}});
    mainData.push_back({{"id", kRedID}, {"class", "Material"}, {"shader", kCullingShaderID}, {"colors", {{"_Color", {1, 0, 0, 1}}}}});
    AppendObjects(mainData, ScriptedCube(kSeenObjectID, "Seen", {0, 0, 0}));
    AppendObjects(mainData, ScriptedCube(kUnseenObjectID, "Unseen", {0, 0, -20}));
    MakeBundle(description);
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(6, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GE(frames.size(), 6u) << run.Text();
    for (int call = 1; call <= 6; ++call)
        EXPECT_TRUE(run.Has("WillRenderProbe Seen call " + std::to_string(call) + " camera Main Camera")) << run.Text();
    EXPECT_EQ(run.Text().find("twice in cull"), std::string::npos) << run.Text();
    EXPECT_EQ(run.Text().find("WillRenderProbe Unseen"), std::string::npos) << run.Text();
    EXPECT_TRUE(run.Has("Recursive culling with the same camera is not possible")) << run.Text();
    EXPECT_TRUE(run.Has("WillRenderProbe rendered the culling camera again")) << run.Text();
    // The frames after the refused cull draw the cube as before.
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(last.ok);
    EXPECT_EQ(PixelAt(last, last.width / 2, last.height / 2), kRed);
}
