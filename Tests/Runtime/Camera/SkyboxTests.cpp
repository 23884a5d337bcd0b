#include "Runtime/Camera/Skybox.h"

#include <cstring>
#include <vector>

#include "Tests/Runtime/Shaders/ShaderAssetFixture.h"

namespace
{
// Records the immediate-mode vertices and texture coordinates and the
// projection in force while they were given.
class SkyboxDevice : public ProgramDevice
{
public:
    void ImmediateVertex(float x, float y, float z) override { vertices.push_back(Vector3f(x, y, z)); }
    void ImmediateTexCoordAll(float x, float y, float z) override { texCoords.push_back(Vector3f(x, y, z)); }
    void SetProjectionMatrix(const float matrix[16]) override
    {
        ProgramDevice::SetProjectionMatrix(matrix);
        projections.push_back(Matrix4x4f(matrix));
    }

    std::vector<Vector3f> vertices;
    std::vector<Vector3f> texCoords;
    std::vector<Matrix4x4f> projections;
};

std::string ShaderWithPasses(int count)
{
    std::string text = "Shader \"Sky\" { SubShader { ";
    for (int i = 0; i < count; ++i)
        text += "Pass { } ";
    return text + "} }";
}

// Depth in normalised device coordinates of a point straight ahead at a distance.
float DepthAhead(const Matrix4x4f& projection, float distance)
{
    const float z = -distance;
    return (projection.Get(2, 2) * z + projection.Get(2, 3)) / (projection.Get(3, 2) * z + projection.Get(3, 3));
}
} // namespace

class SkyboxTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        SetGfxDevice(&m_SkyDevice);
    }

    Zorvo::Material* MakeMaterial(int passes)
    {
        return Zorvo::Material::CreateMaterial(*MakeShader(ShaderWithPasses(passes)), 0);
    }

    SkyboxDevice m_SkyDevice;
};

TEST_F(SkyboxTest, SixPassMaterialDrawsFaceIWithPassI)
{
    SkyboxCamera camera;
    RenderSkybox(MakeMaterial(6), camera);
    const std::vector<RecordingDynamicVBO::Chunk>& chunks = m_SkyDevice.dynamicVBO.chunks;
    ASSERT_EQ(chunks.size(), 6u);
    for (const RecordingDynamicVBO::Chunk& chunk : chunks)
    {
        EXPECT_EQ(chunk.channelMask, 9u);
        EXPECT_EQ(chunk.kind, kDrawQuads);
        EXPECT_EQ(chunk.vertices.size(), 4u * 20u);
        EXPECT_EQ(chunk.primitiveCount, 2);
    }
    // Face 2 (+x), vertex 1: (1, 1, -1) with uv (1, 1).
    float vertex[5];
    std::memcpy(vertex, chunks[2].vertices.data() + 20, sizeof vertex);
    EXPECT_EQ(vertex[0], 1.0f);
    EXPECT_EQ(vertex[2], -1.0f);
    EXPECT_EQ(vertex[3], 1.0f);
    EXPECT_TRUE(m_SkyDevice.vertices.empty());
}

TEST_F(SkyboxTest, OtherMaterialsDrawTheCubeWithItsDirectionPerPass)
{
    SkyboxCamera camera;
    RenderSkybox(MakeMaterial(2), camera);
    EXPECT_TRUE(m_SkyDevice.dynamicVBO.chunks.empty());
    ASSERT_EQ(m_SkyDevice.vertices.size(), 48u);
    ASSERT_EQ(m_SkyDevice.texCoords.size(), 48u);
    for (size_t i = 0; i < m_SkyDevice.vertices.size(); ++i)
        EXPECT_EQ(m_SkyDevice.texCoords[i], m_SkyDevice.vertices[i]) << i;
}

TEST_F(SkyboxTest, TheCubeSitsJustInsideTheFarEndAroundTheCamera)
{
    for (float farClip : {50.0f, 1000.0f, 50000.0f})
        for (bool orthographic : {false, true})
        {
            SkyboxDevice device;
            SetGfxDevice(&device);
            SkyboxCamera camera;
            camera.position = Vector3f(1.0f, 2.0f, 3.0f);
            camera.farClip = farClip;
            camera.orthographic = orthographic;
            RenderSkybox(MakeMaterial(1), camera);
            ASSERT_EQ(device.projections.size(), 2u) << "set, then restored";
            const float depth = DepthAhead(device.projections[0], 10.0f * farClip);
            EXPECT_LT(depth, 1.0f) << farClip << " " << orthographic;
            EXPECT_GT(depth, 0.99f) << farClip << " " << orthographic;
            EXPECT_TRUE(Matrix4x4f(device.GetProjectionMatrix()).IsIdentity());
            EXPECT_TRUE(Matrix4x4f(device.GetWorldMatrix()).IsIdentity());
        }
    SetGfxDevice(&m_SkyDevice);
}

TEST_F(SkyboxTest, NoMaterialDrawsNothingAndLeavesTheMatrices)
{
    RenderSkybox(nullptr, SkyboxCamera());
    EXPECT_TRUE(m_SkyDevice.projections.empty());
    EXPECT_TRUE(m_SkyDevice.vertices.empty());
    EXPECT_TRUE(m_SkyDevice.dynamicVBO.chunks.empty());
}
