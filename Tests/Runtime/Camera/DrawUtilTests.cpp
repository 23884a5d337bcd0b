#include "Runtime/Camera/DrawUtil.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestFixture.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
struct BufferDraw
{
    size_t firstIndexByte = 0;
    int indexCount = 0;
    bool strip = false;
    int primitiveCount = 0;
    int firstVertex = 0;
    int vertexCount = 0;
    uint32_t lackingChannels = 0;
    Matrix4x4f world;
    Matrix4x4f view;
};

class BufferDrawDevice;

// Keeps every buffer draw with the device matrices current at that moment.
class BufferDrawVBO : public RecordingVBO
{
public:
    BufferDrawVBO(const GfxDevice& device, std::vector<BufferDraw>& draws)
        : RecordingVBO(nullptr), m_Device(device), m_Draws(draws)
    {
    }
    void DrawVBO(const VertexChannelBindings&, size_t firstIndexByte, int indexCount, bool strip, int primitiveCount,
                 int firstVertex, int vertexCount, uint32_t lackingChannels) override
    {
        m_Draws.push_back({firstIndexByte, indexCount, strip, primitiveCount, firstVertex, vertexCount,
                           lackingChannels, Matrix4x4f(m_Device.GetWorldMatrix()),
                           Matrix4x4f(m_Device.GetViewMatrix())});
    }

private:
    const GfxDevice& m_Device;
    std::vector<BufferDraw>& m_Draws;
};

class BufferDrawDevice : public RecordingGfxDevice
{
public:
    VBO* CreateVBO() override
    {
        auto* vbo = new BufferDrawVBO(*this, draws);
        RegisterLiveVBO(*vbo);
        return vbo;
    }

    std::vector<BufferDraw> draws;
};

// Three submeshes over six vertices: one triangle, two triangles, and a
// strip of two triangles.
constexpr uint32_t kFirstSubMesh[] = {0, 1, 2};
constexpr uint32_t kSecondSubMesh[] = {1, 2, 3, 2, 3, 4};
constexpr uint32_t kStripSubMesh[] = {2, 3, 4, 5};

struct ExpectedSubMesh
{
    size_t firstIndexByte;
    int indexCount;
    bool strip;
    int firstVertex;
    int vertexCount;
};
constexpr ExpectedSubMesh kExpectedSubMeshes[] = {{0, 3, false, 0, 3}, {6, 6, false, 1, 4}, {18, 4, true, 2, 4}};

class DrawUtilTest : public MeshTest
{
protected:
    void SetUp() override
    {
        MeshTest::SetUp();
        SetGfxDevice(&m_Device);
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    }
    void TearDown() override
    {
        MeshTest::TearDown();
        SetGfxDevice(nullptr);
    }

    Mesh& MakeThreeSubMeshes()
    {
        Mesh& mesh = MakeMeshWithTriangles(6, {0, 1, 2});
        mesh.SetSubMeshCount(3);
        EXPECT_TRUE(mesh.SetTriangles(kFirstSubMesh, 3, 0, 0));
        EXPECT_TRUE(mesh.SetTriangles(kSecondSubMesh, 6, 1, 0));
        EXPECT_TRUE(mesh.SetTriangles(kStripSubMesh, 4, 2, kIndicesAreStrip));
        return mesh;
    }

    static void ExpectSubMesh(const BufferDraw& draw, int subMesh)
    {
        const ExpectedSubMesh& expected = kExpectedSubMeshes[subMesh];
        EXPECT_EQ(draw.firstIndexByte, expected.firstIndexByte) << "submesh " << subMesh;
        EXPECT_EQ(draw.indexCount, expected.indexCount) << "submesh " << subMesh;
        EXPECT_EQ(draw.strip, expected.strip) << "submesh " << subMesh;
        EXPECT_EQ(draw.firstVertex, expected.firstVertex) << "submesh " << subMesh;
        EXPECT_EQ(draw.vertexCount, expected.vertexCount) << "submesh " << subMesh;
        EXPECT_EQ(draw.primitiveCount, 2 - (subMesh == 0)) << "submesh " << subMesh;
    }

    BufferDrawDevice m_Device;
    VertexChannelBindings m_Channels;
};

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.SetPosition(Vector3f(x, y, z));
    return matrix;
}

void ExpectSameMatrix(const Matrix4x4f& expected, const Matrix4x4f& actual)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.GetPtr()[i], actual.GetPtr()[i], 1e-6f) << "element " << i;
}
} // namespace

TEST_F(DrawUtilTest, ASubMeshIndexPastTheLastDrawsTheLast)
{
    Mesh& mesh = MakeThreeSubMeshes();
    const struct
    {
        int requested;
        int drawn;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {7, 2}, {-5, 0}};
    for (const auto& c : cases)
    {
        m_Device.draws.clear();
        DrawMeshNow(m_Channels, mesh, Matrix4x4f::identity, c.requested);
        ASSERT_EQ(m_Device.draws.size(), 1u) << "requested " << c.requested;
        ExpectSubMesh(m_Device.draws[0], c.drawn);
    }
}

TEST_F(DrawUtilTest, MinusOneDrawsEverySubMeshInOrder)
{
    Mesh& mesh = MakeThreeSubMeshes();
    DrawMeshNow(m_Channels, mesh, Vector3f::zero, Quaternionf(0, 0, 0, 1), kDrawAllSubMeshes);
    ASSERT_EQ(m_Device.draws.size(), 3u);
    for (int subMesh = 0; subMesh < 3; ++subMesh)
        ExpectSubMesh(m_Device.draws[size_t(subMesh)], subMesh);
}

TEST_F(DrawUtilTest, TheObjectMatrixHoldsForTheDrawAndTheDeviceMatricesComeBack)
{
    Mesh& mesh = MakeThreeSubMeshes();
    const Matrix4x4f view = Translation(0, 0, -5);
    const Matrix4x4f world = Translation(9, 9, 9);
    m_Device.SetViewMatrix(view.GetPtr());
    m_Device.SetWorldMatrix(world.GetPtr());
    const Matrix4x4f object = Translation(1, 2, 3);

    DrawMeshNow(m_Channels, mesh, object, kDrawAllSubMeshes);

    ASSERT_EQ(m_Device.draws.size(), 3u);
    for (const BufferDraw& draw : m_Device.draws)
    {
        ExpectSameMatrix(object, draw.world);
        ExpectSameMatrix(view, draw.view);
    }
    // A matrix may scale, so the device rescales normals.
    EXPECT_EQ(m_Device.normalizationMode, 2);
    ExpectSameMatrix(view, Matrix4x4f(m_Device.GetViewMatrix()));
    ExpectSameMatrix(world, Matrix4x4f(m_Device.GetWorldMatrix()));
}

TEST_F(DrawUtilTest, PositionAndRotationMakeARigidObjectMatrix)
{
    Mesh& mesh = MakeThreeSubMeshes();
    const float half = std::sqrt(0.5f);
    // A quarter turn about z takes the x axis onto y.
    DrawMeshNow(m_Channels, mesh, Vector3f(1, 2, 3), Quaternionf(0, 0, half, half), 1);

    ASSERT_EQ(m_Device.draws.size(), 1u);
    const float* drawn = m_Device.draws[0].world.GetPtr();
    const float expected[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(drawn[i], expected[i], 1e-6f) << "element " << i;
    EXPECT_EQ(m_Device.normalizationMode, 0);
    ExpectSameMatrix(Matrix4x4f::identity, Matrix4x4f(m_Device.GetWorldMatrix()));
}

TEST_F(DrawUtilTest, ChannelsTheMeshLacksAreReportedToTheBuffer)
{
    Mesh& mesh = MakeThreeSubMeshes();
    m_Channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    DrawMeshNow(m_Channels, mesh, Matrix4x4f::identity, 0);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].lackingChannels, uint32_t(kChannelMaskNormal));
}

TEST_F(DrawUtilTest, AMeshWithoutTrianglesDrawsNothing)
{
    Mesh& mesh = MakeMesh();
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.SetVertices(positions, 3);
    DrawMeshNow(m_Channels, mesh, Matrix4x4f::identity, kDrawAllSubMeshes);
    DrawMeshNow(m_Channels, mesh, Matrix4x4f::identity, 4);
    EXPECT_TRUE(m_Device.draws.empty());
}
