// Meshes, textures and materials handed input they must refuse: the player
// lives through it and says what it refused.

#include <string>

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kMeshID = 40;
constexpr int kShaderID = 41;
constexpr int kMaterialID = 42;
constexpr int kMissingShaderMaterialID = 43;
constexpr int kMeshAsShaderMaterialID = 44;
constexpr int kMissingFileMaterialID = 45;
constexpr int kFirstCubeID = 1000;

constexpr const char* kRedShader = "Shader \"Scenario/Red\" { SubShader { Pass { Lighting Off Color (1, 0, 0, 1) } } }";
// The material 'MeshShader' names a mesh as its shader, the cube 'MaterialAsMeshCube' a
// material as its mesh; 'Red' and 'GoodCube' are sound.
void ExpectWrongClassReferencesNamed(const ProcessResult& run)
{
    EXPECT_EQ(run.Count("Material 'MeshShader' refers to a Mesh where its shader belongs; it draws with the default "
                        "shader instead."),
              1)
        << run.Text();
    EXPECT_EQ(run.Count("The mesh filter of 'MaterialAsMeshCube' refers to a Material where its mesh belongs; it "
                        "shows no mesh."),
              1)
        << run.Text();
    EXPECT_LT(run.FindPrefix("Material 'Red'"), 0) << run.Text();
    EXPECT_LT(run.FindPrefix("The mesh filter of 'GoodCube'"), 0) << run.Text();
}
} // namespace

TEST_F(ScenarioTest, ScriptInputThatMeshesAndTexturesCannotTakeIsRefusedWithAMessage)
{
    MakeBundle(ScriptBundle({"ContentAbuser"}));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    for (const char* count : {"-5", "100000000", "1000000000", "2147483647"})
    {
        EXPECT_TRUE(run.Has(std::string("ContentAbuser subMeshCount ") + count + " gives 1")) << run.Text();
        EXPECT_TRUE(run.Has(std::string("Mesh.subMeshCount must be between 0 and 65535; ") + count + " is refused."))
            << run.Text();
    }
    EXPECT_TRUE(run.Has("Mesh.boneWeights holds a negative bone index; the weights are not changed.")) << run.Text();
    EXPECT_TRUE(run.Has("ContentAbuser boneWeights kept 0")) << run.Text();
    EXPECT_TRUE(run.Has("ContentAbuser LoadImage png True 2")) << run.Text();
    EXPECT_LT(run.FindPrefix("JPEG:"), 0) << run.Text();
    EXPECT_TRUE(run.Has("ContentAbuser LoadImage garbage False 8")) << run.Text();
    EXPECT_GE(run.FindPrefix("Could not decode 4096 bytes as a PNG or JPEG image"), 0) << run.Text();
    EXPECT_TRUE(run.Has("ContentAbuser pack padding -100 True")) << run.Text();
    EXPECT_TRUE(run.Has("ContentAbuser pack maximum -1 True")) << run.Text();
    EXPECT_TRUE(run.Has("ContentAbuser pack 1000 into 16 null")) << run.Text();
    EXPECT_TRUE(run.Has("Texture2D.PackTextures could not pack 1000 textures into an atlas of at most 16 x 16; it "
                        "returns null."))
        << run.Text();
    // Null entries are allowed: they get an empty rectangle.
    EXPECT_TRUE(run.Has("ContentAbuser pack with nulls 3 0 1")) << run.Text();
    EXPECT_GE(run.FindPrefix("Texture2D.PackTextures needs a padding of 0 or more and a maximum atlas size of 1 or "
                             "more, not -100 and 64"),
              0)
        << run.Text();
    EXPECT_GE(run.FindPrefix("Texture2D.PackTextures needs a padding of 0 or more and a maximum atlas size of 1 or "
                             "more, not 0 and -1"),
              0)
        << run.Text();
}

// References that name nothing, or the wrong kind of object, are reported
// with the object that holds them instead of drawing magenta or nothing.
TEST_F(ScenarioTest, BrokenMaterialAndMeshReferencesAreReportedByName)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back({{"id", kMeshID}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}});
    mainData.push_back({{"id", kShaderID}, {"class", "Shader"}, {"script", kRedShader}});
    mainData.push_back({{"id", kMaterialID}, {"class", "Material"}, {"name", "Red"}, {"shader", kShaderID}});
    mainData.push_back(
        {{"id", kMissingShaderMaterialID}, {"class", "Material"}, {"name", "NoShader"}, {"shader", 9999}});
    mainData.push_back(
        {{"id", kMeshAsShaderMaterialID}, {"class", "Material"}, {"name", "MeshShader"}, {"shader", kMeshID}});
    mainData.push_back({{"id", kMissingFileMaterialID},
                        {"class", "Material"},
                        {"name", "FarShader"},
                        {"shader", {{"file", "nosuch.assets"}, {"id", 5}}}});
    AppendObjects(mainData, MeshObject(kFirstCubeID, "MissingShaderCube", kMeshID, kMissingShaderMaterialID));
    AppendObjects(mainData, MeshObject(kFirstCubeID + 40, "MissingFileCube", kMeshID, kMissingFileMaterialID));
    AppendObjects(mainData, MeshObject(kFirstCubeID + 10, "MeshAsShaderCube", kMeshID, kMeshAsShaderMaterialID));
    AppendObjects(mainData, MeshObject(kFirstCubeID + 20, "MaterialAsMeshCube", kMaterialID, kMaterialID));
    AppendObjects(mainData, MeshObject(kFirstCubeID + 30, "GoodCube", kMeshID, kMaterialID));
    MakeBundle(description);

    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.Count("Material 'NoShader' refers to an object that cannot be found where its shader belongs; it "
                        "draws with the default shader instead."),
              1)
        << run.Text();
    EXPECT_EQ(run.Count("Material 'FarShader' refers to an object that cannot be found where its shader belongs; it "
                        "draws with the default shader instead."),
              1)
        << run.Text();
    ExpectWrongClassReferencesNamed(run);
}

// The same wrong-class references held in the shared assets of a level, the
// way a bundle's materials and meshes usually travel.
TEST_F(ScenarioTest, WrongClassReferencesInSharedAssetsAreReportedByName)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    nlohmann::json& shared = description["files"][1]["objects"];
    const auto inShared = [](int id) { return nlohmann::json{{"file", "sharedassets0.assets"}, {"id", id}}; };
    shared.push_back({{"id", kMeshID}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}});
    shared.push_back({{"id", kShaderID}, {"class", "Shader"}, {"script", kRedShader}});
    shared.push_back({{"id", kMaterialID}, {"class", "Material"}, {"name", "Red"}, {"shader", kShaderID}});
    shared.push_back(
        {{"id", kMeshAsShaderMaterialID}, {"class", "Material"}, {"name", "MeshShader"}, {"shader", kMeshID}});
    AppendObjects(mainData, MeshObject(kFirstCubeID, "MeshAsShaderCube", 0, inShared(kMeshAsShaderMaterialID)));
    AppendObjects(mainData, MeshObject(kFirstCubeID + 10, "MaterialAsMeshCube", 0, inShared(kMaterialID)));
    AppendObjects(mainData, MeshObject(kFirstCubeID + 20, "GoodCube", 0, inShared(kMaterialID)));
    for (nlohmann::json& object : mainData)
        if (object["class"] == "MeshFilter")
            object["mesh"] = inShared(object["gameObject"] == kFirstCubeID + 10 ? kMaterialID : kMeshID);
    MakeBundle(description);

    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ExpectWrongClassReferencesNamed(run);
}
