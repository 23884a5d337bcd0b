#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Utilities/Word.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
std::vector<Vector3f> Positions(int count)
{
    std::vector<Vector3f> positions;
    for (int i = 0; i < count; ++i)
        positions.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    return positions;
}

bool HasMessageStartingWith(const LogRecorder& log, const std::string& prefix)
{
    for (const std::string& message : log.Messages())
        if (message.rfind(prefix, 0) == 0)
            return true;
    return false;
}

bool Same(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void ExpectVector(const Vector3f& actual, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
}
} // namespace

TEST_F(MeshTest, NewMeshHasOneEmptySubmeshAndZeroBounds)
{
    Mesh& mesh = MakeMesh();
    EXPECT_EQ(mesh.GetVertexCount(), 0);
    ASSERT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 0u);
    ExpectVector(mesh.GetBounds().GetCenter(), 0, 0, 0);
    ExpectVector(mesh.GetBounds().GetExtent(), 0, 0, 0);
}

TEST_F(MeshTest, VertexCountLimit)
{
    Mesh& mesh = MakeMesh();
    LogRecorder log;
    const std::vector<Vector3f> most = Positions(65535);
    mesh.SetVertices(most.data(), 65535);
    EXPECT_EQ(mesh.GetVertexCount(), 65535);
    const std::vector<Vector3f> tooMany = Positions(65536);
    mesh.SetVertices(tooMany.data(), 65536);
    EXPECT_EQ(mesh.GetVertexCount(), 65535);
    EXPECT_EQ(log.Count("Mesh.vertices is too large. A mesh may not have more than 65000 vertices."), 1u);
}

TEST_F(MeshTest, ShrinkingBelowAUsedVertexIsRefused)
{
    Mesh& mesh = MakeMeshWithTriangles(4, {0, 1, 3});
    LogRecorder log;
    const std::vector<Vector3f> three = Positions(3);
    mesh.SetVertices(three.data(), 3);
    EXPECT_EQ(mesh.GetVertexCount(), 4);
    EXPECT_TRUE(HasMessageStartingWith(log, "Mesh.vertices is too small."));
    const uint32_t used[] = {0, 1, 2};
    ASSERT_TRUE(mesh.SetTriangles(used, 3, 0, 0));
    mesh.SetVertices(three.data(), 3);
    EXPECT_EQ(mesh.GetVertexCount(), 3);
}

TEST_F(MeshTest, PositionsThatAreNotNumbersOrEndlessAreRefusedAndTheBoundsStayAsTheyWere)
{
    Mesh& mesh = MakeMesh();
    const std::vector<Vector3f> three = Positions(3);
    mesh.SetVertices(three.data(), 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3f bad[] = {{nan, 0, 0}, {0, inf, 0}, {0, 0, -inf}};
    for (const Vector3f& value : bad)
    {
        SCOPED_TRACE(testing::Message() << value.x << " " << value.y << " " << value.z);
        LogRecorder log;
        std::vector<Vector3f> positions = Positions(5);
        positions[4] = value;
        mesh.SetVertices(positions.data(), 5);
        EXPECT_EQ(log.Count("Mesh.vertices is not valid. The supplied vertex array holds a position that is "
                            "infinity or nan."),
                  1u);
        EXPECT_EQ(mesh.GetVertexCount(), 3);
        ExpectVector(mesh.GetBounds().GetCenter(), 1, 0, 0);
        ExpectVector(mesh.GetBounds().GetExtent(), 1, 0, 0);
    }
}

TEST_F(MeshTest, GrowingFillsDefaultsForTheNewVertices)
{
    Mesh& mesh = MakeMesh();
    const std::vector<Vector3f> three = Positions(3);
    mesh.SetVertices(three.data(), 3);
    const Vector2f uvs[] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}};
    mesh.SetUv(0, uvs, 3);
    mesh.SetUv(1, uvs, 3);
    const ColorRGBA32 colors[] = {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}};
    mesh.SetColors32(colors, 3);
    const std::vector<Vector3f> five = Positions(5);
    mesh.SetVertices(five.data(), 5);
    std::vector<ColorRGBA32> readColors;
    mesh.GetColors32(readColors);
    std::vector<Vector2f> uv0, uv1;
    mesh.GetUv(0, uv0);
    mesh.GetUv(1, uv1);
    ASSERT_EQ(readColors.size(), 5u);
    EXPECT_EQ(readColors[2], ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(readColors[3], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(readColors[4], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(uv0[1].x, 0.3f);
    EXPECT_EQ(uv0[4].x, 0.0f);
    EXPECT_EQ(uv1[4].y, uv0[4].y);
    // Growing the vertex count recomputes the bounds.
    ExpectVector(mesh.GetBounds().GetCenter(), 2, 0, 0);
}

TEST_F(MeshTest, ChannelSettersRefuseTheWrongCountAndRemoveOnEmpty)
{
    Mesh& mesh = MakeMesh();
    const std::vector<Vector3f> five = Positions(5);
    mesh.SetVertices(five.data(), 5);
    LogRecorder log;
    const std::vector<Vector3f> four = Positions(4);
    mesh.SetNormals(four.data(), 4);
    EXPECT_EQ(log.Count("Mesh.normals is out of bounds. The supplied array needs to be the same size as the "
                        "Mesh.vertices array."),
              1u);
    EXPECT_FALSE(mesh.GetVertexData().HasChannel(kShaderChannelNormal));
    const Vector4f tangents[5] = {};
    mesh.SetTangents(tangents, 5);
    EXPECT_TRUE(mesh.GetVertexData().HasChannel(kShaderChannelTangent));
    mesh.SetTangents(nullptr, 0);
    EXPECT_FALSE(mesh.GetVertexData().HasChannel(kShaderChannelTangent));
}

TEST_F(MeshTest, FloatColoursAreClampedAndRounded)
{
    Mesh& mesh = MakeMesh();
    const std::vector<Vector3f> one = Positions(1);
    mesh.SetVertices(one.data(), 1);
    const ColorRGBAf color(1.2f, 0.5f, -1.0f, 1.0f);
    mesh.SetColors(&color, 1);
    std::vector<ColorRGBA32> colors;
    mesh.GetColors32(colors);
    ASSERT_EQ(colors.size(), 1u);
    EXPECT_EQ(colors[0], ColorRGBA32(255, 128, 0, 255));
}

TEST_F(MeshTest, SetTrianglesRefusals)
{
    Mesh& mesh = MakeMeshWithTriangles(3, {0, 1, 2});
    LogRecorder log;
    const uint32_t seven[] = {0, 1, 2, 0, 1, 2, 0};
    const uint32_t outOfRange[] = {0, 1, 3};
    struct Case
    {
        const uint32_t* indices;
        int count;
        int submesh;
        const char* message;
    } cases[] = {
        {nullptr, 3, 0, "failed setting triangles. triangles is NULL"},
        {seven, 3, 1, "Failed setting triangles. Submesh index is out of bounds."},
        {seven, 7, 0, "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {outOfRange, 3, 0, "Failed setting triangles. Some indices are referencing out of bounds vertices."},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(mesh.SetTriangles(c.indices, c.count, c.submesh, 0)) << c.message;
        EXPECT_EQ(log.Count(c.message), 1u) << c.message;
    }
    EXPECT_EQ(mesh.GetIndexCount(), 3);
    EXPECT_TRUE(mesh.SetTriangles(seven, 7, 0, kIndicesAreStrip));
    EXPECT_EQ(mesh.GetSubMesh(0).isTriStrip, 2u);
    // Candidates 012, 120, 201, 012, 120: all five are real triangles.
    EXPECT_EQ(mesh.GetSubMesh(0).triangleCount, 5u);
}

TEST_F(MeshTest, GrowingASubmeshMovesTheLaterOnes)
{
    Mesh& mesh = MakeMeshWithTriangles(6, {0, 1, 2, 3, 4, 5});
    mesh.SetSubMeshCount(2);
    const uint32_t second[] = {5, 4, 3};
    ASSERT_TRUE(mesh.SetTriangles(second, 3, 1, 0));
    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 12u);
    const uint32_t twelve[] = {0, 1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5};
    ASSERT_TRUE(mesh.SetTriangles(twelve, 12, 0, 0));
    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 24u);
    std::vector<uint32_t> triangles;
    mesh.GetSubMeshTriangles(triangles, 1);
    EXPECT_EQ(triangles, (std::vector<uint32_t>{5, 4, 3}));
    EXPECT_EQ(mesh.GetSubMesh(1).firstVertex, 3u);
    EXPECT_EQ(mesh.GetSubMesh(1).vertexCount, 3u);
    mesh.GetTriangles(triangles);
    EXPECT_EQ(triangles.size(), 15u);
    EXPECT_EQ(mesh.GetPrimitiveCount(), 5);
}

TEST_F(MeshTest, StripsReadAsListsWithTheirWinding)
{
    Mesh& mesh = MakeMeshWithTriangles(4, {0, 1, 2});
    // A degenerate candidate (1, 1, 2) in the middle stands for no triangle.
    const uint32_t strip[] = {0, 1, 1, 2, 3};
    ASSERT_TRUE(mesh.SetTriangles(strip, 5, 0, kIndicesAreStrip));
    EXPECT_EQ(mesh.GetSubMesh(0).triangleCount, 1u);
    std::vector<uint32_t> triangles;
    mesh.GetTriangles(triangles);
    // Candidate 2 (even) is (1, 2, 3).
    EXPECT_EQ(triangles, (std::vector<uint32_t>{1, 2, 3}));
    std::vector<uint32_t> stored;
    mesh.GetTriangleStrip(stored, 0);
    EXPECT_EQ(stored, (std::vector<uint32_t>{0, 1, 1, 2, 3}));
    const uint32_t odd[] = {0, 1, 2, 3};
    ASSERT_TRUE(mesh.SetTriangles(odd, 4, 0, kIndicesAreStrip));
    mesh.GetTriangles(triangles);
    EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
}

TEST_F(MeshTest, TriangleQueriesOutOfRange)
{
    Mesh& mesh = MakeMeshWithTriangles(3, {0, 1, 2});
    LogRecorder log;
    std::vector<uint32_t> out = {7};
    mesh.GetTriangleStrip(out, 0);
    EXPECT_TRUE(out.empty());
    mesh.GetSubMeshTriangles(out, 1);
    EXPECT_EQ(log.Count("Failed getting triangles. Submesh index is out of bounds."), 1u);
    uint32_t triangle[3];
    EXPECT_TRUE(mesh.ExtractTriangle(0, triangle));
    EXPECT_EQ(triangle[2], 2u);
    EXPECT_FALSE(mesh.ExtractTriangle(1, triangle));
}

TEST_F(MeshTest, SubmeshCountGrowsWithEmptySubmeshesAndShrinksTheIndices)
{
    Mesh& mesh = MakeMeshWithTriangles(6, {0, 1, 2, 3, 4, 5});
    mesh.SetSubMeshCount(3);
    ASSERT_EQ(mesh.GetSubMeshCount(), 3);
    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 12u);
    EXPECT_EQ(mesh.GetSubMesh(2).firstByte, 12u);
    EXPECT_EQ(mesh.GetSubMesh(2).indexCount, 0u);
    const uint32_t second[] = {1, 2, 3};
    ASSERT_TRUE(mesh.SetTriangles(second, 3, 1, 0));
    mesh.SetSubMeshCount(1);
    EXPECT_EQ(mesh.GetIndexCount(), 6);
    mesh.SetSubMeshCount(0);
    EXPECT_EQ(mesh.GetIndexCount(), 0);
    EXPECT_EQ(mesh.GetSubMeshCount(), 0);
}

// A count no mesh can use would otherwise be allocated whole (or wrap when negative).
TEST_F(MeshTest, SubmeshCountOutsideTheLimitIsRefusedAndChangesNothing)
{
    Mesh& mesh = MakeMeshWithTriangles(3, {0, 1, 2});
    LogRecorder log;
    for (const int count : {-5, -1, Mesh::kMaxSubMeshCount + 1, 100000000, 1000000000, 2147483647})
    {
        mesh.SetSubMeshCount(count);
        EXPECT_EQ(mesh.GetSubMeshCount(), 1) << count;
        EXPECT_EQ(mesh.GetIndexCount(), 3) << count;
        EXPECT_EQ(log.Count(FormatString("Mesh.subMeshCount must be between 0 and %d; %d is refused.",
                                         Mesh::kMaxSubMeshCount, count)),
                  1u)
            << count;
    }
    mesh.SetSubMeshCount(Mesh::kMaxSubMeshCount);
    EXPECT_EQ(mesh.GetSubMeshCount(), Mesh::kMaxSubMeshCount);
}

// The position channel is added when missing, not written through a null pointer.
TEST_F(MeshTest, SettingVerticesOnAMeshWithoutPositionsAddsTheChannel)
{
    Mesh& mesh = MakeMesh();
    mesh.ResizeVertices(3, kChannelMaskNormal, nullptr);
    ASSERT_EQ(mesh.GetAvailableChannels() & kChannelMaskVertex, 0u);
    const std::vector<Vector3f> positions = Positions(3);
    mesh.SetVertices(positions.data(), 3);
    ASSERT_NE(mesh.GetAvailableChannels() & kChannelMaskVertex, 0u);
    EXPECT_NE(mesh.GetAvailableChannels() & kChannelMaskNormal, 0u);
    StrideIterator<Vector3f> stored = mesh.GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelVertex);
    for (int i = 0; i < 3; ++i)
        ExpectVector(stored[i], static_cast<float>(i), 0, 0);
}

TEST_F(MeshTest, BoundsOfMeshAndSubmeshes)
{
    Mesh& mesh = MakeMesh();
    const Vector3f positions[] = {{0, 0, 0}, {2, 4, -2}, {10, 10, 10}};
    mesh.SetVertices(positions, 3);
    mesh.SetSubMeshCount(2);
    const uint32_t first[] = {0, 1, 1};
    ASSERT_TRUE(mesh.SetTriangles(first, 3, 0, 0));
    mesh.RecalculateBounds();
    ExpectVector(mesh.GetBounds().GetCenter(), 5, 5, 4);
    ExpectVector(mesh.GetSubMesh(0).localAABB.GetCenter(), 1, 2, -1);
    ExpectVector(mesh.GetSubMesh(0).localAABB.GetExtent(), 1, 2, 1);
    ExpectVector(mesh.GetSubMesh(1).localAABB.GetExtent(), 0, 0, 0);
}

TEST_F(MeshTest, SubmeshVertexRangeSpansItsIndices)
{
    Mesh& mesh = MakeMeshWithTriangles(10, {5, 9, 7});
    EXPECT_EQ(mesh.GetSubMesh(0).firstVertex, 5u);
    EXPECT_EQ(mesh.GetSubMesh(0).vertexCount, 5u);
}

TEST_F(MeshTest, RecalculatedNormalsAreNormalisedSumsOfFaceNormals)
{
    Mesh& mesh = MakeMesh();
    // Two triangles meeting at a right angle along the x axis.
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    mesh.SetVertices(positions, 4);
    const uint32_t triangles[] = {0, 1, 2, 0, 3, 1};
    ASSERT_TRUE(mesh.SetTriangles(triangles, 6, 0, 0));
    mesh.RecalculateNormals();
    StrideIterator<Vector3f> normals = mesh.GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelNormal);
    ExpectVector(normals[2], 0, 0, 1);
    ExpectVector(normals[3], 0, 1, 0);
    EXPECT_NEAR(normals[0].y, 0.70710678f, 1e-3f);
    EXPECT_NEAR(normals[0].z, 0.70710678f, 1e-3f);
}

TEST_F(MeshTest, ClearKeepsTheLayoutAndNotifiesOnce)
{
    Mesh& mesh = MakeMesh();
    const std::vector<Vector3f> ten = Positions(10);
    mesh.SetVertices(ten.data(), 10);
    mesh.SetNormals(ten.data(), 10);
    MeshMessageListener& listener = MakeListener(mesh);
    mesh.Clear(true);
    EXPECT_EQ(mesh.GetVertexCount(), 0);
    EXPECT_TRUE(mesh.GetVertexData().HasChannel(kShaderChannelNormal));
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_EQ(listener.received, (std::vector<std::string>{"OnDidModifyMesh"}));
}

// However many submeshes there are, their users hear of new bounds once.
TEST_F(MeshTest, RecalculatingTheBoundsNotifiesOnce)
{
    Mesh& mesh = MakeMeshWithTriangles(6, {0, 1, 2, 3, 4, 5});
    mesh.SetSubMeshCount(4);
    MeshMessageListener& listener = MakeListener(mesh);
    mesh.RecalculateBounds();
    EXPECT_EQ(listener.received, (std::vector<std::string>{"OnDidModifyMeshBounds"}));
}

TEST_F(MeshTest, AUserThatUnlinksItselfDoesNotStopTheOthers)
{
    Mesh& mesh = MakeMesh();
    MeshMessageListener& first = MakeListener(mesh);
    MeshMessageListener& second = MakeListener(mesh);
    first.unlinkOnModify = true;
    mesh.SetChannelsDirty(kChannelMaskVertex, false);
    mesh.SetChannelsDirty(kChannelMaskVertex, false);
    EXPECT_EQ(first.received.size(), 1u);
    EXPECT_EQ(second.received.size(), 2u);
}

// What draws a mesh for a frame hears of each bounds change and, when the
// mesh goes first, of its end, after which it has left the list; one that
// goes first leaves the list by itself.
class RecordingIntermediateUser final : public MeshIntermediateUser
{
public:
    void OnMeshDestroyed() override
    {
        received.push_back("destroyed");
        GetMeshUserNode().Unlink();
    }
    void OnMeshChanged() override { received.push_back("changed"); }
    std::vector<std::string> received;
};

TEST_F(MeshTest, AMeshTellsTheIntermediateUsersThatDrawItOfChangesAndOfItsEnd)
{
    // Not the fixture's: this one goes within the test.
    Mesh& mesh = *static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
    mesh.Reset();
    RecordingIntermediateUser kept;
    mesh.AddIntermediateUser(kept);
    {
        RecordingIntermediateUser gone;
        mesh.AddIntermediateUser(gone);
        mesh.RecalculateBounds();
        EXPECT_EQ(gone.received, (std::vector<std::string>{"changed"}));
    }
    mesh.SetBounds(AABB(Vector3f::zero, Vector3f(1.0f, 1.0f, 1.0f)));
    mesh.UpdateSubMeshBoundsAndNotify(0);
    Object::Delete(&mesh);
    EXPECT_EQ(kept.received, (std::vector<std::string>{"changed", "changed", "changed", "destroyed"}));
    EXPECT_FALSE(kept.GetMeshUserNode().IsInList());
}

// The skinning guard checks only the largest index, so a negative one must never be stored.
TEST_F(MeshTest, BoneWeightsWithANegativeBoneIndexAreRefused)
{
    Mesh& mesh = MakeMesh();
    const std::vector<Vector3f> two = Positions(2);
    mesh.SetVertices(two.data(), 2);
    const BoneInfluence good[] = {{{1.0f, 0.0f, 0.0f, 0.0f}, {1, 0, 0, 0}}, {{1.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}}};
    ASSERT_TRUE(mesh.SetBoneWeights(good, 2));
    LogRecorder log;
    for (int slot = 0; slot < 4; ++slot)
    {
        BoneInfluence bad[] = {good[0], good[1]};
        bad[1].boneIndex[slot] = slot == 3 ? -1 : -100000000;
        EXPECT_FALSE(mesh.SetBoneWeights(bad, 2)) << slot;
        ASSERT_EQ(mesh.GetBoneWeights().size(), 2u);
        EXPECT_EQ(mesh.GetBoneWeights()[1].boneIndex[slot], 0) << slot;
    }
    EXPECT_EQ(log.Count("Mesh.boneWeights holds a negative bone index; the weights are not changed."), 4u);
    EXPECT_EQ(mesh.GetMaxBoneIndex(), 1);
}

TEST_F(MeshTest, SkinDataByBonesPerVertex)
{
    Mesh& mesh = MakeMesh();
    const std::vector<Vector3f> two = Positions(2);
    mesh.SetVertices(two.data(), 2);
    EXPECT_EQ(mesh.GetSkinData(4), nullptr);
    const BoneInfluence skin[] = {{{0.6f, 0.2f, 0.2f, 0.0f}, {3, 5, 7, 0}}, {{0.0f, 0.0f, 1.0f, 0.0f}, {2, 4, 9, 0}}};
    ASSERT_TRUE(mesh.SetBoneWeights(skin, 2));
    const auto* twoBones = static_cast<const BoneInfluence2*>(mesh.GetSkinData(2));
    ASSERT_NE(twoBones, nullptr);
    EXPECT_FLOAT_EQ(twoBones[0].weight[0], 0.75f);
    EXPECT_FLOAT_EQ(twoBones[0].weight[1], 0.25f);
    EXPECT_EQ(twoBones[0].boneIndex[1], 5);
    // Both first weights 0: the vertex follows its first bone instead of becoming NaN.
    EXPECT_EQ(twoBones[1].weight[0], 1.0f);
    EXPECT_EQ(twoBones[1].weight[1], 0.0f);
    EXPECT_EQ(twoBones[1].boneIndex[0], 2);
    EXPECT_EQ(static_cast<const int32_t*>(mesh.GetSkinData(1))[1], 2);
    EXPECT_EQ(mesh.GetSkinData(3), nullptr);
    EXPECT_EQ(mesh.GetMaxBoneIndex(), 9);
    LogRecorder log;
    EXPECT_FALSE(mesh.SetBoneWeights(skin, 1));
    EXPECT_EQ(mesh.GetBoneWeights().size(), 2u);
    EXPECT_EQ(log.Count("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                        "Mesh.vertices array."),
              1u);
}

TEST_F(MeshTest, BoneBoundsCoverTheVerticesInBindPoseSpace)
{
    Mesh& mesh = MakeMesh();
    const Vector3f positions[] = {{1, 0, 0}, {3, 0, 0}, {5, 0, 0}};
    mesh.SetVertices(positions, 3);
    const BoneInfluence skin[] = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}},
                                  {{0, 1, 0, 0}, {0, 1, 0, 0}}};
    ASSERT_TRUE(mesh.SetBoneWeights(skin, 3));
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetTranslate(Vector3f(0, 10, 0));
    mesh.SetBindposes(poses, 2);
    const std::vector<MinMaxBox>& bounds = mesh.GetBoneBounds();
    ASSERT_EQ(bounds.size(), 2u);
    ExpectVector(bounds[0].GetMin(), 1, 0, 0);
    ExpectVector(bounds[0].GetMax(), 3, 0, 0);
    ExpectVector(bounds[1].GetMin(), 3, 10, 0);
    ExpectVector(bounds[1].GetMax(), 5, 10, 0);
}

TEST_F(MeshTest, CopyTransformedUsesTheInverseTransposeForNormals)
{
    Mesh& source = MakeMesh();
    const Vector3f positions[] = {{1, 1, 0}, {0, 0, 0}, {1, 0, 0}};
    const Vector3f normals[] = {{0.70710678f, 0.70710678f, 0}, {0, 0, 1}, {0, 0, 1}};
    source.SetVertices(positions, 3);
    source.SetNormals(normals, 3);
    const uint32_t triangle[] = {0, 1, 2};
    ASSERT_TRUE(source.SetTriangles(triangle, 3, 0, 0));
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 1, 1));
    Mesh& copy = MakeMesh();
    copy.CopyTransformed(source, scale);
    StrideIterator<Vector3f> p = copy.GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelVertex);
    StrideIterator<Vector3f> n = copy.GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelNormal);
    ExpectVector(p[0], 2, 1, 0);
    // The surface x + y = 2 stretched along x becomes x / 2 + y = 2: normal (1, 2, 0) / sqrt(5).
    EXPECT_NEAR(n[0].x, 0.4472136f, 1e-5f);
    EXPECT_NEAR(n[0].y, 0.8944272f, 1e-5f);
    EXPECT_EQ(copy.GetIndexCount(), 3);
}

TEST_F(MeshTest, InstantiatedMeshIsAPrivateCopyNamedAfterTheShared)
{
    Mesh& shared = MakeMeshWithTriangles(3, {0, 1, 2});
    shared.SetName("Rock");
    auto& filter =
        Track(static_cast<MeshFilter*>(CreateObjectFromClassID(MeshFilter::kClassID, 0, kMemBaseObject, CreateLocked)));
    filter.SetSharedMesh(&shared);
    Mesh* instance = filter.GetInstantiatedMesh();
    ASSERT_NE(instance, nullptr);
    Track(instance);
    EXPECT_NE(instance, &shared);
    EXPECT_EQ(instance->GetName(), "Rock Instance");
    EXPECT_EQ(instance->GetIndexCount(), 3);
    EXPECT_EQ(static_cast<Mesh*>(filter.GetSharedMesh()), instance);
    EXPECT_EQ(filter.GetInstantiatedMesh(), instance);
}

// What a script gives a mesh, each number not finite or outside what it can mean: the skin and the bounds
// refuse it and keep what they had; vertex channels take it, as stored ones do, and say so. Every message
// names the mesh.
TEST_F(MeshTest, ScriptDataThatIsNotFiniteOrOutOfRangeIsRefusedOrSaidByTheMeshName)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        // Gives a three-vertex mesh with one bone the value in one number of vertex 1 (or bind pose 1).
        void (*give)(Mesh& mesh, float value);
        // Whether the mesh holds the value given.
        bool (*holds)(const Mesh& mesh, float value);
        std::vector<float> values;
        // The message, "{}" standing for the value; null for one naming no value.
        const char* message;
        bool taken;
    };
    const Case cases[] = {
        {"tangents",
         [](Mesh& mesh, float v) {
             const Vector4f tangents[] = {{1, 0, 0, 1}, {1, v, 0, 1}, {1, 0, 0, 1}};
             mesh.SetTangents(tangents, 3);
         },
         [](const Mesh& mesh, float v) {
             return mesh.GetVertexData().HasChannel(kShaderChannelTangent) &&
                    Same(mesh.GetVertexData().GetChannelBegin<Vector4f>(kShaderChannelTangent)[1].y, v);
         },
         {nan, inf, -inf}, "Mesh 'm' was given a tangent that is infinity or nan (vertex 1); it is used as given.", true},
        {"normals",
         [](Mesh& mesh, float v) {
             const Vector3f normals[] = {{0, 0, 1}, {0, v, 1}, {0, 0, 1}};
             mesh.SetNormals(normals, 3);
         },
         [](const Mesh& mesh, float v) {
             return mesh.GetVertexData().HasChannel(kShaderChannelNormal) &&
                    Same(mesh.GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelNormal)[1].y, v);
         },
         {nan, -inf}, "Mesh 'm' was given a normal that is infinity or nan (vertex 1); it is used as given.", true},
        {"uv",
         [](Mesh& mesh, float v) {
             const Vector2f uvs[] = {{0, 0}, {v, 0}, {0, 1}};
             mesh.SetUv(0, uvs, 3);
         },
         [](const Mesh& mesh, float v) {
             std::vector<Vector2f> uvs;
             mesh.GetUv(0, uvs);
             return uvs.size() == 3 && Same(uvs[1].x, v);
         },
         {nan, inf}, "Mesh 'm' was given a texture coordinate that is infinity or nan (vertex 1); it is used as given.",
         true},
        {"bind poses",
         [](Mesh& mesh, float v) {
             Matrix4x4f poses[] = {Matrix4x4f::identity, Matrix4x4f::identity};
             poses[1].Get(1, 3) = v;
             mesh.SetBindposes(poses, 2);
         },
         [](const Mesh& mesh, float v) {
             return mesh.GetBindposes().size() == 2 &&
Same(mesh.GetBindposes()[1].Get(1, 3), v);
         },
         {nan, inf, -inf}, "Mesh 'm' was given a bind pose that is infinity or nan (bind pose 1); the bind poses are not changed.",
         false},
        {"bone weights",
         [](Mesh& mesh, float v) {
             const BoneInfluence weights[] = {{{1.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}},
                                              {{0.5f, v, 0.0f, 0.0f}, {0, 0, 0, 0}},
                                              {{1.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}}};
             mesh.SetBoneWeights(weights, 3);
         },
         [](const Mesh& mesh, float v) {
             return mesh.GetBoneWeights().size() == 3 &&
Same(mesh.GetBoneWeights()[1].weight[1], v);
         },
         {nan, inf, -inf, -0.5f},
         "Mesh 'm' was given a bone weight of {} (vertex 1), which is not a finite number of at least 0; the weights are "
         "not changed.",
         false},
        {"bounds centre",
         [](Mesh& mesh, float v) { mesh.SetBounds(AABB(Vector3f(0, v, 0), Vector3f(1, 1, 1))); },
         [](const Mesh& mesh, float v) { return Same(mesh.GetBounds().GetCenter().y, v); },
         {nan, inf, -inf}, nullptr, false},
        {"bounds extent",
         [](Mesh& mesh, float v) { mesh.SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, v))); },
         [](const Mesh& mesh, float v) { return Same(mesh.GetBounds().GetExtent().z, v); },
         {nan, inf, -inf, -1.0f}, nullptr, false},
    };
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (const Case& c : cases)
        for (const float value : c.values)
        {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(value));
            Mesh& mesh = MakeMesh("m");
            mesh.SetVertices(positions, 3);
            mesh.SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
            const BoneInfluence one[] = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{1, 0, 0, 0}, {0, 0, 0, 0}}, {{1, 0, 0, 0}, {0, 0, 0, 0}}};
            ASSERT_TRUE(mesh.SetBoneWeights(one, 3));
            mesh.SetBindposes(&Matrix4x4f::identity, 1);
            LogRecorder log;
            c.give(mesh, value);
            EXPECT_EQ(c.holds(mesh, value), c.taken);
            const std::string shown = std::isnan(value) ? "NaN" : std::isinf(value) ? (value > 0 ? "inf" : "-inf") : "-0.5";
            if (c.message != nullptr)
            {
                std::string expected = c.message;
                if (const size_t at = expected.find("{}"); at != std::string::npos)
                    expected.replace(at, 2, shown);
                EXPECT_EQ(log.Count(expected), 1u) << expected;
            }
            else
                EXPECT_TRUE(HasMessageStartingWith(log, "Mesh 'm' was given bounds with centre ("));
            EXPECT_EQ(log.Messages().size(), 1u);
            if (!c.taken)
            {
                EXPECT_EQ(mesh.GetBindposes().size(), 1u);
                EXPECT_EQ(mesh.GetBoneWeights()[1].weight[0], 1.0f);
                EXPECT_EQ(mesh.GetBounds().GetCenter(), Vector3f(0, 0, 0));
                EXPECT_EQ(mesh.GetBounds().GetExtent(), Vector3f(1, 1, 1));
            }
        }
}
