#include "Runtime/Terrain/DetailPatchMesh.h"

#include <gtest/gtest.h>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Tests/Runtime/Terrain/TerrainTestFixture.h"

namespace
{
class DetailPatchMeshTest : public TerrainClassesTest
{
protected:
    void SetUp() override
    {
        RegisterClass_Mesh();
        TerrainClassesTest::SetUp();
        m_Terrain = MakeTerrain();
        m_Terrain->GetHeightmap().SetSize(Vector3f(32, 10, 32));
        Details().SetDetailResolution(32, 8);
    }

    DetailDatabase& Details() { return m_Terrain->GetDetailDatabase(); }
    const Heightmap& Map() const { return m_Terrain->GetHeightmap(); }

    // A grass quad of fixed size, or a mesh prototype of the given vertex count, in the mode.
    DetailPrototype& AddPrototype(int mode, size_t vertices = 4)
    {
        DetailPrototype prototype;
        prototype.renderMode = mode;
        prototype.minWidth = prototype.maxWidth = 2.0f;
        prototype.minHeight = prototype.maxHeight = 3.0f;
        prototype.vertices.assign(vertices, Vector3f(0, 1, 0));
        prototype.normals.assign(vertices, Vector3f(1, 0, 0));
        prototype.uvs.assign(vertices, Vector2f(0.5f, 0.5f));
        prototype.colors.assign(vertices, ColorRGBA32(255, 255, 255, 255));
        prototype.triangles = {0, 1, 2};
        Details().GetDetailPrototypesForEditing().push_back(prototype);
        return Details().GetDetailPrototypesForEditing().back();
    }

    void Fill(int layer, int count, int x = 0, int y = 0, int size = 8)
    {
        const std::vector<int> counts(static_cast<size_t>(size * size), count);
        Details().SetLayer(x, y, size, size, layer, counts.data());
    }

    Mesh* Build(int mode, float density, int x = 0, int y = 0)
    {
        Mesh* mesh = DetailPatchMesh::CreatePatchMesh(Details(), Map(), x, y, mode, density);
        if (mesh != nullptr)
            Keep(mesh);
        return mesh;
    }

    TerrainData* m_Terrain = nullptr;
};
}

TEST(DetailPatchMesh, TheDitherFollowsTheBayerMatrix)
{
    const int firstRow[8] = {0, 32, 8, 40, 2, 34, 10, 42};
    for (int x = 0; x < 8; ++x)
        EXPECT_FLOAT_EQ(DetailPatchMesh::DitherThreshold(x, 0), (firstRow[x] + 0.5f) / 64.0f);
    // Every threshold of the 8 x 8 pattern occurs once, and the pattern repeats.
    std::vector<int> seen(64, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            ++seen[static_cast<size_t>(DetailPatchMesh::DitherThreshold(x, y) * 64.0f)];
            EXPECT_EQ(DetailPatchMesh::DitherThreshold(x, y), DetailPatchMesh::DitherThreshold(x + 8, y + 16));
        }
    EXPECT_EQ(seen, std::vector<int>(64, 1));
}

TEST_F(DetailPatchMeshTest, DensityThinsEachSampleByItsThreshold)
{
    AddPrototype(kDetailMeshGrass);
    const std::vector<int> three = {3};
    Details().SetLayer(0, 0, 1, 1, 0, three.data());
    const DetailPatch& patch = Details().GetPatches()[0];
    EXPECT_EQ(DetailPatchMesh::CountPatch(Details(), patch, kDetailMeshGrass, 1.0f).vertices, 12);
    // trunc(1.5 + 0.0078) at sample (0, 0).
    EXPECT_EQ(DetailPatchMesh::CountPatch(Details(), patch, kDetailMeshGrass, 0.5f).vertices, 4);
    EXPECT_EQ(DetailPatchMesh::CountPatch(Details(), patch, kDetailMeshGrass, 0.5f).indices, 3);
    // Sample (1, 0) has threshold 32.5 / 64: one more object.
    Details().SetLayer(1, 0, 1, 1, 0, three.data());
    EXPECT_EQ(DetailPatchMesh::CountPatch(Details(), Details().GetPatches()[0], kDetailMeshGrass, 0.5f).vertices, 4 + 8);
    // Other modes and a density of 0 give no mesh at all.
    EXPECT_EQ(Build(kDetailMeshLit, 1.0f), nullptr);
    EXPECT_EQ(Build(kDetailMeshGrass, 0.0f), nullptr);
    Mesh* mesh = Build(kDetailMeshGrass, 0.5f);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 12);
    EXPECT_EQ(mesh->GetIndexCount(), 9);
}

TEST_F(DetailPatchMeshTest, APatchStopsAtFiftyThousandVertices)
{
    AddPrototype(kDetailMeshGrass, 5000);
    Fill(0, 20);
    EXPECT_EQ(DetailPatchMesh::CountPatch(Details(), Details().GetPatches()[0], kDetailMeshGrass, 1.0f).vertices, 50000);
    Mesh* mesh = Build(kDetailMeshGrass, 1.0f);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 50000);
}

TEST_F(DetailPatchMeshTest, RebuildingAPatchGivesTheSameMesh)
{
    AddPrototype(kDetailMeshLit);
    Fill(0, 2, 8, 8);
    Mesh* first = Build(kDetailMeshLit, 1.0f, 1, 1);
    Mesh* second = Build(kDetailMeshLit, 1.0f, 1, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(first->GetVertexCount(), 128 * 4);
    const auto a = first->GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelVertex);
    const auto b = second->GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelVertex);
    for (size_t i = 0; i < 128 * 4; ++i)
        ASSERT_EQ(a[i], b[i]) << i;
    // The objects stand inside their patch (samples 8 to 15 of 32 per side, 32 units wide), on the flat ground
    // lifted by the mesh's y of 1 times the height scale of 3.
    const AABB& bounds = first->GetBounds();
    EXPECT_GE(bounds.GetMin().x, 8.0f - 2.0f);
    EXPECT_LE(bounds.GetMax().x, 16.0f + 2.0f);
    EXPECT_FLOAT_EQ(bounds.GetMin().y, 3.0f);
}

TEST_F(DetailPatchMeshTest, BillboardBoundsMakeRoomForTheQuadsAboveTheirFeet)
{
    AddPrototype(kDetailBillboard);
    Fill(0, 1);
    Mesh* mesh = Build(kDetailBillboard, 1.0f);
    ASSERT_NE(mesh, nullptr);
    const auto positions = mesh->GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelVertex);
    const auto tangents = mesh->GetVertexData().GetChannelBegin<Vector4f>(kShaderChannelTangent);
    AABB feet(positions[0], Vector3f(0, 0, 0));
    for (size_t i = 0; i < static_cast<size_t>(mesh->GetVertexCount()); ++i)
        feet.Encapsulate(positions[i]);
    // Half width 1 and height 3: the corners carry (-1, 0), (-1, 3), (1, 3), (1, 0).
    EXPECT_EQ(tangents[1], Vector4f(-1, 3, 0, 0));
    EXPECT_EQ(tangents[3], Vector4f(1, 0, 0, 0));
    const AABB& bounds = mesh->GetBounds();
    EXPECT_FLOAT_EQ(bounds.GetMin().x, feet.GetMin().x - 3.0f);
    EXPECT_FLOAT_EQ(bounds.GetMax().z, feet.GetMax().z + 3.0f);
    EXPECT_FLOAT_EQ(bounds.GetMin().y, feet.GetMin().y);
    EXPECT_FLOAT_EQ(bounds.GetMax().y, feet.GetMax().y + 3.0f);
}
