#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/Batching.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestFixture.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// Records the channel masks and index counts that reach the buffer, and keeps
// the index bytes it was given as the device's copy.
class UploadRecordingVBO : public RecordingVBO
{
public:
    UploadRecordingVBO() : RecordingVBO(nullptr) {}
    void UpdateVertexData(const VertexBufferData& data) override { vertexUploads.push_back(data.GetChannelMask()); }
    void UpdateIndexData(const IndexBufferData& data) override { indexUploads.push_back(data.count); }

    std::vector<uint32_t> vertexUploads;
    std::vector<int> indexUploads;
};

class UploadDevice : public RecordingGfxDevice
{
public:
    VBO* CreateVBO() override
    {
        auto* vbo = new UploadRecordingVBO();
        RegisterLiveVBO(*vbo);
        return vbo;
    }
};

class MeshUploadTest : public MeshTest
{
protected:
    void SetUp() override
    {
        MeshTest::SetUp();
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        MeshTest::TearDown();
        SetGfxDevice(nullptr);
    }

    Mesh& MakeQuad()
    {
        Mesh& mesh = MakeMeshWithTriangles(4, {0, 1, 2, 2, 1, 3});
        const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        mesh.SetNormals(normals, 4);
        const Vector2f uvs[4] = {{0.25f, 0.5f}, {1, 0}, {0, 1}, {1, 1}};
        mesh.SetUv(0, uvs, 4);
        return mesh;
    }
    static UploadRecordingVBO& Buffer(VBO* vbo) { return *static_cast<UploadRecordingVBO*>(vbo); }

    UploadDevice m_Device;
};

constexpr uint32_t kPositionNormal = kChannelMaskVertex | kChannelMaskNormal;
constexpr uint32_t kPositionUV = kChannelMaskVertex | kChannelMaskTexCoord0;
} // namespace

TEST_F(MeshUploadTest, MeshWithoutIndicesHasNoBuffer)
{
    Mesh& mesh = MakeMesh();
    const Vector3f positions[3] = {};
    mesh.SetVertices(positions, 3);
    uint32_t missing = 0;
    EXPECT_EQ(mesh.GetSharedVBO(kChannelMaskVertex, missing), nullptr);
}

TEST_F(MeshUploadTest, UploadedChannelsOnlyGrow)
{
    Mesh& mesh = MakeQuad();
    uint32_t missing = 0;
    VBO* vbo = mesh.GetSharedVBO(kPositionNormal, missing);
    ASSERT_NE(vbo, nullptr);
    const size_t before = Buffer(vbo).vertexUploads.size();
    mesh.GetSharedVBO(kPositionUV, missing);
    ASSERT_EQ(Buffer(vbo).vertexUploads.size(), before + 1);
    EXPECT_EQ(Buffer(vbo).vertexUploads.back(), kPositionNormal | kChannelMaskTexCoord0);
    mesh.GetSharedVBO(kPositionNormal, missing);
    mesh.GetSharedVBO(kPositionUV, missing);
    EXPECT_EQ(Buffer(vbo).vertexUploads.size(), before + 1);
}

TEST_F(MeshUploadTest, ColoursAndSecondUVsAreAddedForRendering)
{
    Mesh& mesh = MakeQuad();
    uint32_t missing = 0;
    mesh.GetSharedVBO(kChannelMaskVertex | kChannelMaskColor | kChannelMaskTexCoord1, missing);
    EXPECT_EQ(missing, 0u);
    std::vector<ColorRGBA32> colors;
    mesh.GetColors32(colors);
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_EQ(colors[0], ColorRGBA32(255, 255, 255, 255));
    std::vector<Vector2f> uv1;
    mesh.GetUv(1, uv1);
    ASSERT_EQ(uv1.size(), 4u);
    EXPECT_EQ(uv1[0].x, 0.25f);
    EXPECT_EQ(uv1[0].y, 0.5f);
}

TEST_F(MeshUploadTest, MissingTangentsAreReported)
{
    Mesh& mesh = MakeQuad();
    uint32_t missing = 0;
    VBO* vbo = mesh.GetSharedVBO(kChannelMaskVertex | kChannelMaskTangent, missing);
    EXPECT_EQ(missing, static_cast<uint32_t>(kChannelMaskTangent));
    mesh.GetSharedVBO(kChannelMaskTangent, missing);
    EXPECT_EQ(missing, static_cast<uint32_t>(kChannelMaskTangent));
    EXPECT_FALSE(Buffer(vbo).vertexUploads.back() & kChannelMaskTangent);
}

TEST_F(MeshUploadTest, ChangingOnlyTrianglesUploadsOnlyIndices)
{
    Mesh& mesh = MakeQuad();
    uint32_t missing = 0;
    VBO* vbo = mesh.GetSharedVBO(kPositionNormal, missing);
    const size_t vertexUploads = Buffer(vbo).vertexUploads.size();
    const size_t indexUploads = Buffer(vbo).indexUploads.size();
    const uint32_t triangles[] = {0, 1, 2};
    ASSERT_TRUE(mesh.SetTriangles(triangles, 3, 0, 0));
    mesh.GetSharedVBO(kPositionNormal, missing);
    EXPECT_EQ(Buffer(vbo).vertexUploads.size(), vertexUploads);
    ASSERT_EQ(Buffer(vbo).indexUploads.size(), indexUploads + 1);
    EXPECT_EQ(Buffer(vbo).indexUploads.back(), 3);
}

// Stream 0 holds position and normal (24 bytes a vertex), stream 1 the uvs (8
// bytes): each channel must step by its own stream's stride, not the vertex size.
TEST_F(MeshUploadTest, ChannelsOfASecondStreamAreReadWithThatStreamsStride)
{
    constexpr int kVertices = 24;
    Mesh& mesh = MakeMesh();
    VertexStreamLayout layout;
    ResetStreamInfo(layout.streams[0], kPositionNormal, 16);
    ResetStreamInfo(layout.streams[1], kChannelMaskTexCoord0, 16);
    mesh.ResizeVertices(kVertices, kPositionNormal | kChannelMaskTexCoord0, &layout);
    ASSERT_EQ(mesh.GetVertexData().GetStream(1).stride, 8u);
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    for (int i = 0; i < kVertices; ++i)
    {
        positions.emplace_back(float(i), 0.0f, 0.0f);
        normals.emplace_back(0.0f, 0.0f, 1.0f);
        uvs.emplace_back(float(i) / 2, float(-i));
    }
    mesh.SetVertices(positions.data(), kVertices);
    mesh.SetNormals(normals.data(), kVertices);
    mesh.SetUv(0, uvs.data(), kVertices);
    ASSERT_EQ(mesh.GetVertexData().GetStream(1).stride, 8u);

    VertexBufferData data;
    uint32_t missing = 0;
    mesh.GetVertexBufferData(data, kPositionNormal | kChannelMaskTexCoord0, missing);
    ASSERT_EQ(missing, 0u);
    // The record carries each filled channel's own stride, 0 for the others.
    EXPECT_EQ(data.stride, 32);
    EXPECT_EQ(std::vector<int>(data.channelStrides, data.channelStrides + kShaderChannelCount),
              (std::vector<int>{24, 24, 0, 8, 0, 0}));
    // Interleaving and batching step by the channel strides, not by the stream copy.
    for (StreamInfo& stream : data.streams)
        stream = StreamInfo();
    constexpr int kVertexBytes = 32;
    std::vector<uint8_t> interleaved(kVertices * kVertexBytes);
    ASSERT_EQ(InterleaveVertexChannels(data, interleaved.data()), kVertexBytes);
    std::vector<uint8_t> batched(kVertices * kVertexBytes);
    ASSERT_EQ(TransformBatchVertices(batched.data(), Matrix4x4f::identity, data, 0, kVertices), kVertices);
    for (const std::vector<uint8_t>* out : {&interleaved, &batched})
        for (int i = 0; i < kVertices; ++i)
        {
            float position[3], uv[2];
            std::memcpy(position, out->data() + i * kVertexBytes, 12);
            std::memcpy(uv, out->data() + i * kVertexBytes + 24, 8);
            EXPECT_EQ(position[0], float(i)) << i;
            EXPECT_EQ(uv[0], float(i) / 2) << i;
            EXPECT_EQ(uv[1], float(-i)) << i;
        }
}
