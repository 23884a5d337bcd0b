#include "Runtime/Filters/Mesh/MeshCombiner.h"

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
CombineInstance Instance(Mesh& mesh, int submesh = 0)
{
    CombineInstance instance;
    instance.mesh = &mesh;
    instance.subMeshIndex = submesh;
    instance.transform.SetIdentity();
    return instance;
}
} // namespace

TEST_F(MeshTest, CombiningStripsJoinsThemWithDegenerateTriangles)
{
    Mesh& four = MakeMeshWithTriangles(4, {0, 1, 2});
    const uint32_t strip4[] = {0, 1, 2, 3};
    ASSERT_TRUE(four.SetTriangles(strip4, 4, 0, kIndicesAreStrip));
    Mesh& three = MakeMeshWithTriangles(3, {0, 1, 2});
    ASSERT_TRUE(three.SetTriangles(strip4, 3, 0, kIndicesAreStrip));
    Mesh& output = MakeMesh();
    ASSERT_TRUE(CombineMeshes({Instance(four), Instance(three)}, output, true, false));
    std::vector<uint32_t> strip;
    output.GetTriangleStrip(strip, 0);
    EXPECT_EQ(strip, (std::vector<uint32_t>{0, 1, 2, 3, 3, 4, 4, 5, 6}));
    EXPECT_EQ(output.GetSubMesh(0).triangleCount, 3u);
    // After the odd strip of 3 the join takes three indices, so the next strip keeps its winding.
    Mesh& again = MakeMesh();
    ASSERT_TRUE(CombineMeshes({Instance(three), Instance(three)}, again, true, false));
    again.GetTriangleStrip(strip, 0);
    EXPECT_EQ(strip, (std::vector<uint32_t>{0, 1, 2, 2, 3, 3, 3, 4, 5}));
}

TEST_F(MeshTest, AListAmongStripsMakesTheResultALists)
{
    Mesh& strip = MakeMeshWithTriangles(4, {0, 1, 2});
    const uint32_t indices[] = {0, 1, 2, 3};
    ASSERT_TRUE(strip.SetTriangles(indices, 4, 0, kIndicesAreStrip));
    Mesh& list = MakeMeshWithTriangles(3, {0, 2, 1});
    Mesh& output = MakeMesh();
    ASSERT_TRUE(CombineMeshes({Instance(strip), Instance(list)}, output, false, false));
    ASSERT_EQ(output.GetSubMeshCount(), 2);
    EXPECT_EQ(output.GetSubMesh(0).isTriStrip, 0u);
    std::vector<uint32_t> triangles;
    output.GetSubMeshTriangles(triangles, 0);
    EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    output.GetSubMeshTriangles(triangles, 1);
    EXPECT_EQ(triangles, (std::vector<uint32_t>{4, 6, 5}));
    EXPECT_EQ(output.GetSubMesh(1).firstVertex, 4u);
    EXPECT_EQ(output.GetVertexCount(), 7);
}

TEST_F(MeshTest, CombiningFillsMissingChannelsAndShiftsSkins)
{
    Mesh& plain = MakeMeshWithTriangles(3, {0, 1, 2});
    Mesh& skinned = MakeMeshWithTriangles(3, {0, 1, 2});
    const Vector4f tangents[3] = {{0, 1, 0, -1}, {0, 1, 0, -1}, {0, 1, 0, -1}};
    skinned.SetTangents(tangents, 3);
    const BoneInfluence skin[3] = {{{1, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {0, 0, 0, 0}},
                                   {{1, 0, 0, 0}, {1, 0, 0, 0}}};
    ASSERT_TRUE(skinned.SetBoneWeights(skin, 3));
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetIdentity();
    skinned.SetBindposes(poses, 2);
    Mesh& earlierSkin = MakeMeshWithTriangles(3, {0, 1, 2});
    ASSERT_TRUE(earlierSkin.SetBoneWeights(skin, 3));
    earlierSkin.SetBindposes(poses, 1);
    Mesh& output = MakeMesh();
    ASSERT_TRUE(CombineMeshes({Instance(earlierSkin), Instance(plain), Instance(skinned)}, output, true, false));
    ASSERT_EQ(output.GetBoneWeights().size(), 9u);
    EXPECT_EQ(output.GetBoneWeights()[3].weight[0], 0.0f);
    EXPECT_EQ(output.GetBoneWeights()[6].boneIndex[0], 2);
    EXPECT_EQ(output.GetBindposes().size(), 3u);
    StrideIterator<Vector4f> t = output.GetVertexData().GetChannelBegin<Vector4f>(kShaderChannelTangent);
    EXPECT_EQ(t[0], Vector4f(1, 0, 0, 1));
    EXPECT_EQ(t[8], Vector4f(0, 1, 0, -1));
}

TEST_F(MeshTest, CombiningTransformsNormalsRightUnderNonUniformScale)
{
    Mesh& mesh = MakeMeshWithTriangles(3, {0, 1, 2});
    const Vector3f n = {0.70710678f, 0.70710678f, 0};
    const Vector3f normals[3] = {n, n, n};
    mesh.SetNormals(normals, 3);
    CombineInstance instance = Instance(mesh);
    instance.transform.SetScale(Vector3f(2, 1, 1));
    Mesh& output = MakeMesh();
    ASSERT_TRUE(CombineMeshes({instance}, output, true, true));
    const Vector3f out = output.GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelNormal)[0];
    EXPECT_NEAR(out.x, 0.4472136f, 1e-5f);
    EXPECT_NEAR(out.y, 0.8944272f, 1e-5f);
    EXPECT_FLOAT_EQ(output.GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelVertex)[1].x, 2.0f);
}

TEST_F(MeshTest, CombiningRefusalsLeaveTheOutputUnchanged)
{
    Mesh& input = MakeMeshWithTriangles(3, {0, 1, 2});
    Mesh& output = MakeMeshWithTriangles(4, {0, 1, 3});
    std::vector<Vector3f> many(40000);
    Mesh& big = MakeMesh();
    big.SetVertices(many.data(), 40000);
    LogRecorder log;
    EXPECT_FALSE(CombineMeshes({Instance(input), Instance(output)}, output, true, false));
    EXPECT_EQ(log.Count("Output mesh can't be the same as one of the input meshes!"), 1u);
    EXPECT_FALSE(CombineMeshes({Instance(input, 3)}, output, true, false));
    EXPECT_EQ(log.Count("Submesh index out of range: 3!"), 1u);
    EXPECT_FALSE(CombineMeshes({Instance(big), Instance(big)}, output, true, false));
    EXPECT_EQ(log.Count("Combined mesh would have 80000 vertices; 16-bit indices allow at most 65535."), 1u);
    EXPECT_EQ(output.GetVertexCount(), 4);
    EXPECT_EQ(output.GetIndexCount(), 3);
}

TEST_F(MeshTest, StaticBatchingCombinesVerticesAndWritesASubmeshPerInstance)
{
    Mesh& a = MakeMeshWithTriangles(3, {0, 1, 2});
    const Vector2f uvs[3] = {{0, 0}, {1, 0}, {0, 1}};
    a.SetUv(0, uvs, 3);
    Mesh& b = MakeMeshWithTriangles(3, {0, 1, 2});
    const Vector4f tangents[3] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    b.SetTangents(tangents, 3);
    MeshInstance first;
    first.mesh = &a;
    first.transform.SetTranslate(Vector3f(10, 0, 0));
    first.lightmapTilingOffset = Vector4f(0.5f, 0.5f, 0.25f, 0);
    MeshInstance second;
    second.mesh = &b;
    second.transform.SetIdentity();
    Mesh& combined = MakeMesh();
    ASSERT_TRUE(CombineVerticesForStaticBatching({first, second}, "Combined Mesh", combined));
    EXPECT_EQ(combined.GetName(), "Combined Mesh");
    ASSERT_EQ(combined.GetVertexCount(), 6);
    const VertexData& v = combined.GetVertexData();
    EXPECT_FLOAT_EQ(v.GetChannelBegin<Vector3f>(kShaderChannelVertex)[1].x, 11.0f);
    EXPECT_EQ(v.GetChannelBegin<Vector2f>(kShaderChannelTexCoord1)[1].x, 0.75f);
    EXPECT_EQ(v.GetChannelBegin<Vector4f>(kShaderChannelTangent)[0], Vector4f(0, 0, 1, 0));

    std::vector<SubMeshInstance> submeshes(2);
    submeshes[0] = {&a, 0, 0, false};
    submeshes[1] = {&b, 3, 0, true};
    CombineIndicesForStaticBatching(submeshes, false, combined);
    ASSERT_EQ(combined.GetSubMeshCount(), 2);
    std::vector<uint32_t> triangles;
    combined.GetSubMeshTriangles(triangles, 1);
    // Mirrored: the list is reversed, so the winding is too.
    EXPECT_EQ(triangles, (std::vector<uint32_t>{5, 4, 3}));

    // A source submesh outside the table gives an empty submesh and a logged error.
    LogRecorder log;
    submeshes[1] = {&b, 3, 7, false};
    CombineIndicesForStaticBatching(submeshes, true, combined);
    EXPECT_EQ(combined.GetSubMesh(1).indexCount, 0u);
    EXPECT_EQ(combined.GetSubMesh(0).indexCount, 3u);
    EXPECT_EQ(log.Count("Failed getting triangles. Submesh index is out of bounds."), 1u);
}
