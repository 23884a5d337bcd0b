#include "Runtime/Filters/Mesh/CompressedMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
std::vector<BoneInfluence> DecodeSkin(Mesh& mesh, Mesh& scratch, const BoneInfluence& influence)
{
    const Vector3f position(0, 0, 0);
    mesh.SetVertices(&position, 1);
    mesh.SetBoneWeights(&influence, 1);
    CompressedMesh compressed;
    compressed.Compress(mesh, 1);
    EXPECT_TRUE(compressed.Decompress(scratch));
    return scratch.GetBoneWeights();
}
} // namespace

TEST_F(MeshTest, CompressedSkinWeightsSumTo31Steps)
{
    Mesh& mesh = MakeMesh();
    Mesh& scratch = MakeMesh();
    struct Case
    {
        BoneInfluence in;
        float weights[4];
        int bones[4];
    } cases[] = {
        {{{0.5f, 0.5f, 0, 0}, {3, 4, 0, 0}}, {15 / 31.0f, 16 / 31.0f, 0, 0}, {3, 4, 0, 0}},
        {{{0.4f, 0.3f, 0.2f, 0.1f}, {1, 2, 3, 4}}, {12 / 31.0f, 9 / 31.0f, 6 / 31.0f, 4 / 31.0f}, {1, 2, 3, 4}},
        {{{1, 0, 0, 0}, {7, 0, 0, 0}}, {1, 0, 0, 0}, {7, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const std::vector<BoneInfluence> skin = DecodeSkin(mesh, scratch, c.in);
        ASSERT_EQ(skin.size(), 1u);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_FLOAT_EQ(skin[0].weight[k], c.weights[k]) << k;
            EXPECT_EQ(skin[0].boneIndex[k], c.bones[k]) << k;
        }
    }
}

TEST_F(MeshTest, CompressedRoundTripKeepsTopologyAndQuantisedValues)
{
    Mesh& mesh = MakeMesh();
    const Vector3f positions[] = {{-1, 0, 2}, {1, 0.5f, 2}, {0, 1, -2}};
    const Vector3f normals[] = {{0, 0, 1}, {0.6f, 0, -0.8f}, {0, 1, 0}};
    const Vector2f uv0[] = {{0, 0}, {1, 0}, {0.5f, 1}};
    const Vector2f uv1[] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.5f, 0.75f}};
    const Vector4f tangents[] = {{1, 0, 0, -1}, {0, 0.6f, 0.8f, 1}, {1, 0, 0, 1}};
    const ColorRGBA32 colors[] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {1, 2, 3, 4}};
    mesh.SetVertices(positions, 3);
    mesh.SetNormals(normals, 3);
    mesh.SetUv(0, uv0, 3);
    mesh.SetUv(1, uv1, 3);
    mesh.SetTangents(tangents, 3);
    mesh.SetColors32(colors, 3);
    const uint32_t triangles[] = {0, 1, 2};
    ASSERT_TRUE(mesh.SetTriangles(triangles, 3, 0, 0));
    Matrix4x4f pose;
    pose.SetTranslate(Vector3f(1, 2, 3));
    mesh.SetBindposes(&pose, 1);
    mesh.SetMeshCompression(2);

    const std::vector<uint8_t> bytes = WriteMesh(mesh);
    Mesh& back = MakeMesh();
    ReadMesh(back, bytes);
    EXPECT_EQ(back.GetIndexBuffer(), mesh.GetIndexBuffer());
    EXPECT_EQ(back.GetAvailableChannels(), mesh.GetAvailableChannels());
    ASSERT_EQ(back.GetVertexCount(), 3);
    ASSERT_EQ(back.GetBindposes().size(), 1u);
    EXPECT_EQ(back.GetBindposes()[0].m_Data[12], 1.0f);
    const VertexData& v = back.GetVertexData();
    for (int i = 0; i < 3; ++i)
    {
        const Vector3f p = v.GetChannelBegin<Vector3f>(kShaderChannelVertex)[i];
        EXPECT_NEAR(p.z, positions[i].z, 1e-5f);
        EXPECT_NEAR(p.y, positions[i].y, 1e-5f);
        const Vector3f n = v.GetChannelBegin<Vector3f>(kShaderChannelNormal)[i];
        EXPECT_NEAR(n.z, normals[i].z, 0.02f);
        EXPECT_NEAR(v.GetChannelBegin<Vector2f>(kShaderChannelTexCoord1)[i].x, uv1[i].x, 1e-4f);
        EXPECT_NEAR(v.GetChannelBegin<Vector2f>(kShaderChannelTexCoord0)[i].y, uv0[i].y, 1e-4f);
        EXPECT_EQ(v.GetChannelBegin<Vector4f>(kShaderChannelTangent)[i].w, tangents[i].w);
        EXPECT_EQ(v.GetChannelBegin<ColorRGBA32>(kShaderChannelColor)[i], colors[i]);
    }
}

TEST_F(MeshTest, CompressedMeshWithOnlyTheSecondUVSetDropsItsUVs)
{
    Mesh& mesh = MakeMesh();
    const Vector3f positions[] = {{0, 0, 0}};
    const Vector2f uv1[] = {{0.5f, 0.5f}};
    mesh.SetVertices(positions, 1);
    mesh.SetUv(1, uv1, 1);
    LogRecorder log;
    CompressedMesh compressed;
    compressed.Compress(mesh, 1);
    EXPECT_EQ(compressed.m_UV.m_NumItems, 0u);
    EXPECT_EQ(log.Count("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. "
                        "UVs will be dropped."),
              1u);
}

TEST_F(MeshTest, MalformedCompressedDataLeavesTheMeshEmpty)
{
    Mesh& mesh = MakeMeshWithTriangles(3, {0, 1, 2});
    const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh.SetNormals(normals, 3);
    struct Case
    {
        const char* what;
        void (*breakIt)(CompressedMesh&);
    } cases[] = {
        {"positions claim more items than their bytes",
         [](CompressedMesh& c) { c.m_Vertices.m_NumItems = 3000; }},
        {"a width above 32", [](CompressedMesh& c) { c.m_Triangles.m_BitSize = 40; }},
        {"fewer normal signs than vertices", [](CompressedMesh& c) { c.m_NormalSigns.m_NumItems = 1; }},
        {"zero-width indices claiming a billion values",
         [](CompressedMesh& c) {
             c.m_Triangles.m_BitSize = 0;
             c.m_Triangles.m_NumItems = 1u << 30;
         }},
    };
    for (const Case& c : cases)
    {
        CompressedMesh compressed;
        compressed.Compress(mesh, 1);
        c.breakIt(compressed);
        Mesh& target = MakeMesh();
        LogRecorder log;
        EXPECT_FALSE(compressed.Decompress(target)) << c.what;
        EXPECT_EQ(log.Messages().size(), 1u) << c.what;
    }
}

TEST_F(MeshTest, ExtraStoredWeightsStopAtTheLastVertex)
{
    Mesh& mesh = MakeMesh();
    const Vector3f positions[2] = {};
    mesh.SetVertices(positions, 2);
    const BoneInfluence skin[2] = {{{1, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {2, 0, 0, 0}}};
    ASSERT_TRUE(mesh.SetBoneWeights(skin, 2));
    CompressedMesh compressed;
    compressed.Compress(mesh, 1);
    // Five more full weights than vertices.
    std::vector<uint32_t> weights(7, 31);
    compressed.m_Weights.PackInts(weights.data(), 7);
    Mesh& target = MakeMesh();
    ASSERT_TRUE(compressed.Decompress(target));
    ASSERT_EQ(target.GetBoneWeights().size(), 2u);
    EXPECT_EQ(target.GetBoneWeights()[1].boneIndex[0], 2);
}
