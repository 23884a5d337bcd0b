// Meshes through the player: one built by a script, one carried by the level,
// and the combining steps of static batching.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ScriptBuildsAMeshAndReadsItBackThroughAMeshFilter)
{
    MakeBundle(ScriptBundle({"MeshBuilder"}));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("MeshBuilder same mesh True")) << run.Text();
    EXPECT_TRUE(run.Has("MeshBuilder counts 4 6 4 1")) << run.Text();
    EXPECT_TRUE(run.Has("MeshBuilder bounds 1 2 -1 1 2 1")) << run.Text();
    // Vertex 1 belongs to the first triangle only, whose face normal points along -z.
    EXPECT_TRUE(run.Has("MeshBuilder normal1 0 0 -1")) << run.Text();
    // Two copies, the second 10 to the right: its second triangle's indices start after the first copy's 4 vertices.
    EXPECT_TRUE(run.Has("MeshBuilder combined 8 12 1 6 6")) << run.Text();
    EXPECT_TRUE(run.Has("MeshBuilder skin 4 3 True")) << run.Text();
    EXPECT_GE(run.FindPrefix("Mesh.boneWeights is out of bounds."), 0) << run.Text();
    // Vertices still used by the triangles cannot be removed.
    EXPECT_GE(run.FindPrefix("Mesh.vertices is too small."), 0) << run.Text();
    EXPECT_TRUE(run.Has("MeshBuilder after shrink 4")) << run.Text();
    long refusal = -1;
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        refusal = run.FindPrefix("Mesh.vertices is not valid.", refusal + 1);
        EXPECT_GE(refusal, 0) << run.Text();
        EXPECT_GT(run.Find("MeshBuilder refused " + std::to_string(i) + " 4 2 2"), refusal) << run.Text();
    }
    EXPECT_GE(run.FindPrefix("Mesh.vertices is too large."), 0) << run.Text();
    EXPECT_TRUE(run.Has("MeshBuilder too many for a destroyed mesh logged")) << run.Text();
}

namespace
{
// The script's game object in level 0 also gets a MeshFilter naming a mesh asset of the level.
nlohmann::json LevelWithMesh(nlohmann::json description, const nlohmann::json& mesh)
{
    constexpr int kMeshID = 2000;
    constexpr int kFilterID = 2001;
    constexpr int kGameObjectID = 1000;
    nlohmann::json& objects = description["files"][0]["objects"];
    for (nlohmann::json& object : objects)
        if (object["id"] == kGameObjectID)
            object["components"].push_back(kFilterID);
    nlohmann::json meshObject = mesh;
    meshObject["id"] = kMeshID;
    meshObject["class"] = "Mesh";
    objects.push_back(meshObject);
    objects.push_back({{"id", kFilterID},
                       {"class", "MeshFilter"},
                       {"gameObject", kGameObjectID},
                       {"mesh", {{"file", "mainData"}, {"id", kMeshID}}}});
    return description;
}
} // namespace

TEST_F(ScenarioTest, LevelCarriesAMeshAssetThatItsMeshFilterNames)
{
    MakeBundle(LevelWithMesh(ScriptBundle({"MeshReader"}), {{"name", "Crate"}, {"shape", "cube"}}));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("MeshReader Crate 24 36 24 24 0.5 0.5 0.5 0 0")) << run.Text();
    EXPECT_TRUE(run.Has("MeshReader own Crate Instance True True True 24")) << run.Text();
}

// The content tool's other shapes: what their builders lay out, read back through the level.
struct BuiltShape
{
    const char* shape;
    const char* expected;
};

class BuiltShapeScenario : public ScenarioTest, public ::testing::WithParamInterface<BuiltShape>
{
};

TEST_P(BuiltShapeScenario, ReadsBackWithItsCountsBoundsAndSkin)
{
    MakeBundle(LevelWithMesh(ScriptBundle({"MeshReader"}), {{"name", "Shape"}, {"shape", GetParam().shape}}));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has(GetParam().expected)) << run.Text();
}

// A sphere of 12 rings by 24 segments with a seam column; a plane of 10 x 10 quads, 10 wide; a strip of one quad
// by 8, 2 wide and 8 high, on two bones. A cylinder two high of six rings (the cap rims twice), three bands; a
// capsule two high of two seven-ring hemispheres, thirteen bands.
INSTANTIATE_TEST_SUITE_P(Shapes, BuiltShapeScenario,
                         ::testing::Values(BuiltShape{"sphere", "MeshReader Shape 325 1728 325 325 0.5 0.5 0.5 0 0"},
                                           BuiltShape{"cylinder", "MeshReader Shape 150 432 150 150 0.5 1 0.5 0 0"},
                                           BuiltShape{"capsule", "MeshReader Shape 350 1872 350 350 0.5 1 0.5 0 0"},
                                           BuiltShape{"plane", "MeshReader Shape 121 600 121 121 5 0 5 0 0"},
                                           BuiltShape{"skinnedStrip", "MeshReader Shape 18 48 18 18 1 4 0 18 2"}),
                         [](const ::testing::TestParamInfo<BuiltShape>& info) { return std::string(info.param.shape); });

TEST_F(ScenarioTest, LevelCarriesACompressedMeshReadFromAnOBJFile)
{
    m_Folder.Write("tetra.obj", "v 0 0 0\nv 2 0 0\nv 0 2 0\nv 0 0 2\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n");
    MakeBundle(LevelWithMesh(ScriptBundle({"MeshReader"}),
                             {{"name", "Tetra"}, {"obj", m_Folder.File("tetra.obj")}, {"compression", 2}}));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // No normals in the file: they are computed; no uvs: none stored.
    EXPECT_TRUE(run.Has("MeshReader Tetra 4 12 4 0 1 1 1 0 0")) << run.Text();
}

TEST_F(ScenarioTest, StaticBatchingStepsCombineVerticesAndWriteASubmeshPerRecord)
{
    MakeBundle(ScriptBundle({"StaticBatchCombiner"}));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // Vertex 5 is the moved copy's second corner; vertex 6's lightmap uv is (1, 1) scaled by a half and moved by a
    // quarter; the mirrored copy's list is written backwards.
    EXPECT_TRUE(run.Has("StaticBatch engine Batch 8 11 0.75 0.5 2 7,6,4,6,5,4")) << run.Text();
    EXPECT_TRUE(run.Has("StaticBatch managed Batch 8 11 0.75 0.5 2 7,6,4,6,5,4")) << run.Text();
    EXPECT_TRUE(run.Has("StaticBatch empty True 0")) << run.Text();
}
