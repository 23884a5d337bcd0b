#include "Runtime/GfxDevice/Batching.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Math/Quaternion.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
Matrix4x4f MakeWorld(float x, float y, float z)
{
    Matrix4x4f world;
    world.SetTRS(Vector3f(x, y, z), Quaternionf(0.0f, 0.38268343f, 0.0f, 0.92387953f), Vector3f(2.0f, 2.0f, 3.0f));
    return world;
}

// Vertices of every channel, separately packed, with distinct values.
struct SeparateChannels
{
    explicit SeparateChannels(int count)
        : positions(count * 3), normals(count * 3), colors(count), uv0(count * 2), uv1(count * 2), tangents(count * 4)
    {
        for (int i = 0; i < count; ++i)
        {
            for (int c = 0; c < 3; ++c)
            {
                positions[i * 3 + c] = float(i * 10 + c) + 0.25f;
                normals[i * 3 + c] = c == i % 3 ? 1.0f : 0.5f;
            }
            colors[i] = 0x01020304u * uint32_t(i + 1);
            for (int c = 0; c < 2; ++c)
            {
                uv0[i * 2 + c] = float(i) / 8.0f + float(c);
                uv1[i * 2 + c] = float(i) / 4.0f - float(c);
            }
            for (int c = 0; c < 4; ++c)
                tangents[i * 4 + c] = c == 3 ? -1.0f : float(c + i);
        }
    }

    VertexBufferData Describe(uint32_t mask, int count)
    {
        void* channels[kShaderChannelCount] = {positions.data(), normals.data(), colors.data(),
                                               uv0.data(),       uv1.data(),     tangents.data()};
        VertexBufferData data;
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
            data.channelData[channel] = (mask & (1u << channel)) ? channels[channel] : nullptr;
        data.vertexCount = count;
        return data;
    }

    std::vector<float> positions, normals;
    std::vector<uint32_t> colors;
    std::vector<float> uv0, uv1, tangents;
};

// The same vertices interleaved in channel order, as a mesh stores them.
struct InterleavedChannels
{
    InterleavedChannels(const VertexBufferData& separate, uint32_t mask)
    {
        stride = GetVertexSizeFromMask(mask);
        bytes.resize(static_cast<size_t>(stride) * separate.vertexCount);
        InterleaveVertexChannels(separate, bytes.data());
        int offset = 0;
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
        {
            if (!(mask & (1u << channel)))
                continue;
            data.channelData[channel] = bytes.data() + offset;
            offset += GetVertexChannelByteSize(channel);
        }
        data.stride = stride;
        data.vertexCount = separate.vertexCount;
    }

    std::vector<uint8_t> bytes;
    VertexBufferData data;
    int stride = 0;
};

std::vector<float> Transform(const VertexBufferData& data, uint32_t mask, const Matrix4x4f& world, int first, int count)
{
    std::vector<float> out(GetVertexSizeFromMask(mask) / 4 * count, -99.0f);
    EXPECT_EQ(count, TransformBatchVertices(out.data(), world, data, first, count));
    return out;
}

VertexChannelBindings PositionBindings()
{
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    return bindings;
}
}

TEST(TransformBatchVertices, PlainPathTransformsEachChannelAsSpecified)
{
    SeparateChannels vertices(2);
    const uint32_t mask = kChannelMaskAll;
    const Matrix4x4f world = MakeWorld(1.0f, -2.0f, 5.0f);
    const std::vector<float> out = Transform(vertices.Describe(mask, 2), mask, world, 1, 1);

    const Vector3f position = world.MultiplyPoint3(Vector3f(&vertices.positions[3]));
    const Vector3f normal = world.MultiplyVector3(Vector3f(&vertices.normals[3]));
    const Vector3f tangent = world.MultiplyVector3(Vector3f(&vertices.tangents[4]));
    const float expectedFloats[] = {position.x, position.y, position.z, normal.x, normal.y, normal.z};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(expectedFloats[i], out[i]) << i;
    uint32_t color;
    std::memcpy(&color, &out[6], 4);
    EXPECT_EQ(vertices.colors[1], color);
    EXPECT_EQ(vertices.uv0[2], out[7]);
    EXPECT_EQ(vertices.uv0[3], out[8]);
    EXPECT_EQ(vertices.uv1[2], out[9]);
    EXPECT_EQ(vertices.uv1[3], out[10]);
    EXPECT_FLOAT_EQ(tangent.x, out[11]);
    EXPECT_FLOAT_EQ(tangent.y, out[12]);
    EXPECT_FLOAT_EQ(tangent.z, out[13]);
    EXPECT_EQ(-1.0f, out[14]);  // w copied
}

TEST(TransformBatchVertices, InterleavedAndSeparateSourcesGiveTheSameVertices)
{
    const uint32_t masks[] = {
        kChannelMaskVertex,
        kChannelMaskVertex | kChannelMaskNormal,
        kChannelMaskVertex | kChannelMaskTexCoord0,
        kChannelMaskVertex | kChannelMaskNormal | kChannelMaskTexCoord0,
        kChannelMaskVertex | kChannelMaskNormal | kChannelMaskColor | kChannelMaskTexCoord0 | kChannelMaskTexCoord1,
        kChannelMaskVertex | kChannelMaskColor | kChannelMaskTexCoord1,
        kChannelMaskAll,
        kChannelMaskVertex | kChannelMaskTangent,  // no normal: not a kernel layout
    };
    const int kCount = 7;
    const Matrix4x4f world = MakeWorld(3.0f, 0.5f, -4.0f);
    for (uint32_t mask : masks)
    {
        SeparateChannels vertices(kCount);
        const VertexBufferData separate = vertices.Describe(mask, kCount);
        InterleavedChannels interleaved(separate, mask);
        const std::vector<float> plain = Transform(separate, mask, world, 2, 5);
        const std::vector<float> strided = Transform(interleaved.data, mask, world, 2, 5);
        ASSERT_EQ(plain.size(), strided.size());
        for (size_t i = 0; i < plain.size(); ++i)
            EXPECT_NEAR(plain[i], strided[i], 1e-4f * (1.0f + std::fabs(plain[i]))) << "mask " << mask << " float " << i;
    }
}

TEST(BatchIndices, JoiningRules)
{
    EXPECT_EQ(36, GetBatchIndexCount(36, false, true));
    EXPECT_EQ(4, GetBatchIndexCount(4, true, false));
    EXPECT_EQ(6, GetBatchIndexCount(3, true, true));
    EXPECT_EQ(0, GetBatchIndexCount(0, true, true));
    EXPECT_EQ(12, GetBatchPrimitiveCount(36, false));
    EXPECT_EQ(8, GetBatchPrimitiveCount(10, true));
    EXPECT_EQ(0, GetBatchPrimitiveCount(1, true));
}

TEST(StaticBatching, TwoStripsAreJoinedWithDegenerateIndices)
{
    ScopedRecordingDevice scoped;
    RecordingGfxDevice& device = scoped.device;
    VBO* vbo = device.CreateVBO();
    const uint16_t first[] = {0, 1, 2, 3};           // a b c d
    const uint16_t second[] = {99, 10, 11, 12};      // e f g after one leading index
    device.BeginStaticBatching(PositionBindings(), true);
    device.StaticBatchMesh(0, 4, first, 0, 4);
    device.StaticBatchMesh(10, 3, second, sizeof(uint16_t), 3);
    Matrix4x4f world = MakeWorld(0.0f, 1.0f, 0.0f);
    device.EndStaticBatching(*vbo, world, 12, kChannelMaskNormal);

    const RecordedDraw& draw = static_cast<RecordingVBO*>(vbo)->draws.at(0);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 3, 3, 10, 10, 11, 12, 12}), draw.indices);
    EXPECT_TRUE(draw.strip);
    EXPECT_EQ(8, draw.primitiveCount);
    EXPECT_EQ(0, draw.firstVertex);
    EXPECT_EQ(13, draw.vertexCount);
    EXPECT_EQ(uint32_t(kChannelMaskNormal), draw.lackingChannelMask);
    EXPECT_EQ(world[13], draw.world[13]);
    EXPECT_EQ(4, device.normalizationMode);
    EXPECT_TRUE(device.backfaceMirrored);

    const FrameStats& stats = device.GetFrameStats().GetStats();
    EXPECT_EQ(1, stats.batches);
    EXPECT_EQ(2, stats.batchedObjects);
    EXPECT_EQ(8, stats.batchedTriangles);
    EXPECT_EQ(7, stats.batchedVertices);
    device.DeleteVBO(vbo);
}

TEST(StaticBatching, OneTriangleListMesh)
{
    ScopedRecordingDevice scoped;
    RecordingGfxDevice& device = scoped.device;
    VBO* vbo = device.CreateVBO();
    std::vector<uint16_t> indices(36);
    for (int i = 0; i < 36; ++i)
        indices[i] = static_cast<uint16_t>(100 + i % 24);
    device.BeginStaticBatching(PositionBindings(), false);
    device.StaticBatchMesh(100, 24, indices.data(), 0, 36);
    device.EndStaticBatching(*vbo, MakeWorld(0, 0, 0), 0, 0);

    const RecordedDraw& draw = static_cast<RecordingVBO*>(vbo)->draws.at(0);
    EXPECT_EQ(indices, draw.indices);
    EXPECT_EQ(12, draw.primitiveCount);
    EXPECT_EQ(100, draw.firstVertex);
    EXPECT_EQ(24, draw.vertexCount);
    EXPECT_EQ(12, device.GetFrameStats().GetStats().batchedTriangles);
    EXPECT_EQ(1, device.GetFrameStats().GetStats().batchedObjects);
    device.DeleteVBO(vbo);
}

TEST(StaticBatching, AMeshBeyondTheIndexLimitIsRefused)
{
    ScopedRecordingDevice scoped;
    RecordingGfxDevice& device = scoped.device;
    VBO* vbo = device.CreateVBO();
    std::vector<uint16_t> indices(kStaticBatchIndexLimit, 0);
    LogRecorder reports;
    device.BeginStaticBatching(PositionBindings(), false);
    device.StaticBatchMesh(0, 3, indices.data(), 0, kStaticBatchIndexLimit - 3);
    device.StaticBatchMesh(0, 3, indices.data(), 0, 6);
    device.EndStaticBatching(*vbo, MakeWorld(0, 0, 0), 0, 0);

    EXPECT_EQ(1u, reports.Logs().size());
    EXPECT_EQ(size_t(kStaticBatchIndexLimit - 3), static_cast<RecordingVBO*>(vbo)->draws.at(0).indices.size());
    EXPECT_EQ(1, device.GetFrameStats().GetStats().batchedObjects);
    device.DeleteVBO(vbo);
}

TEST(DynamicBatching, SecondMeshIndicesAreShiftedAndVerticesTransformed)
{
    ScopedRecordingDevice scoped;
    RecordingGfxDevice& device = scoped.device;
    SeparateChannels vertices(8);
    const uint32_t mask = kChannelMaskVertex | kChannelMaskTexCoord0;
    const VertexBufferData data = vertices.Describe(mask, 8);
    const uint16_t firstMesh[] = {0, 1, 2, 2, 1, 3};
    const uint16_t secondMesh[] = {4, 5, 6, 6, 5, 7};
    const Matrix4x4f worldA = MakeWorld(1.0f, 0.0f, 0.0f);
    const Matrix4x4f worldB = MakeWorld(0.0f, 0.0f, 9.0f);

    device.BeginDynamicBatching(PositionBindings(), mask, 8, 12, false);
    EXPECT_EQ(4, device.DynamicBatchMesh(worldA, data, 0, 4, firstMesh, 0, 6));
    EXPECT_EQ(8, device.DynamicBatchMesh(worldB, data, 4, 4, secondMesh, 0, 6));
    device.EndDynamicBatching(2);

    ASSERT_EQ(1u, device.dynamicVBO.chunks.size());
    const RecordingDynamicVBO::Chunk& chunk = device.dynamicVBO.chunks[0];
    EXPECT_EQ(kDrawIndexedTriangles, chunk.kind);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}), chunk.indices);
    EXPECT_EQ(4, chunk.primitiveCount);
    ASSERT_EQ(8u * 20u, chunk.vertices.size());

    const std::vector<float> expectedA = Transform(data, mask, worldA, 0, 4);
    const std::vector<float> expectedB = Transform(data, mask, worldB, 4, 4);
    std::vector<float> written(40);
    std::memcpy(written.data(), chunk.vertices.data(), chunk.vertices.size());
    EXPECT_EQ(expectedA, std::vector<float>(written.begin(), written.begin() + 20));
    EXPECT_EQ(expectedB, std::vector<float>(written.begin() + 20, written.end()));

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, device.GetWorldMatrix()[i]);
    EXPECT_EQ(2, device.normalizationMode);
    const FrameStats& stats = device.GetFrameStats().GetStats();
    EXPECT_EQ(1, stats.batches);
    EXPECT_EQ(2, stats.batchedObjects);
    EXPECT_EQ(4, stats.batchedTriangles);
    EXPECT_EQ(8, stats.batchedVertices);
}

TEST(DynamicBatching, StripsAreJoinedAfterShifting)
{
    ScopedRecordingDevice scoped;
    RecordingGfxDevice& device = scoped.device;
    SeparateChannels vertices(10);
    const VertexBufferData data = vertices.Describe(kChannelMaskVertex, 10);
    const uint16_t strip3[] = {5, 6, 7};
    const uint16_t strip4[] = {2, 3, 4, 5};

    device.BeginDynamicBatching(PositionBindings(), kChannelMaskVertex, 10, 20, true);
    device.DynamicBatchMesh(MakeWorld(0, 0, 0), data, 5, 3, strip3, 0, 3);
    device.DynamicBatchMesh(MakeWorld(0, 0, 0), data, 2, 4, strip4, 0, 4);
    device.EndDynamicBatching(0);

    const RecordingDynamicVBO::Chunk& chunk = device.dynamicVBO.chunks.at(0);
    EXPECT_EQ(kDrawIndexedTriangleStrip, chunk.kind);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 2, 3, 3, 4, 5, 6}), chunk.indices);
    EXPECT_EQ(8, chunk.primitiveCount);
}

TEST(DynamicBatching, MeshesThatDoNotFitOrDifferInChannelsAreRefused)
{
    ScopedRecordingDevice scoped;
    RecordingGfxDevice& device = scoped.device;
    SeparateChannels vertices(8);
    const uint16_t quad[] = {0, 1, 2, 2, 1, 3};
    LogRecorder reports;

    device.BeginDynamicBatching(PositionBindings(), kChannelMaskVertex, 6, 12, false);
    EXPECT_EQ(4, device.DynamicBatchMesh(MakeWorld(0, 0, 0), vertices.Describe(kChannelMaskVertex, 8), 0, 4, quad, 0, 6));
    EXPECT_EQ(4, device.DynamicBatchMesh(MakeWorld(0, 0, 0), vertices.Describe(kChannelMaskVertex, 8), 0, 4, quad, 0, 6));
    EXPECT_EQ(4, device.DynamicBatchMesh(MakeWorld(0, 0, 0),
                                         vertices.Describe(kChannelMaskVertex | kChannelMaskNormal, 8), 0, 2, quad,
                                         0, 3));
    device.EndDynamicBatching(0);

    EXPECT_EQ(2u, reports.Logs().size());
    EXPECT_EQ(6u, device.dynamicVBO.chunks.at(0).indices.size());
    EXPECT_EQ(1, device.GetFrameStats().GetStats().batchedObjects);
}

TEST(DynamicBatching, AFailedChunkLockDrawsNothing)
{
    ScopedRecordingDevice scoped;
    RecordingGfxDevice& device = scoped.device;
    SeparateChannels vertices(4);
    const uint16_t quad[] = {0, 1, 2, 2, 1, 3};
    device.dynamicVBO.failNextChunk = true;
    device.BeginDynamicBatching(PositionBindings(), kChannelMaskVertex, 4, 6, false);
    EXPECT_EQ(0, device.DynamicBatchMesh(MakeWorld(0, 0, 0), vertices.Describe(kChannelMaskVertex, 4), 0, 4, quad, 0, 6));
    device.EndDynamicBatching(0);
    EXPECT_TRUE(device.dynamicVBO.chunks.empty());
    EXPECT_EQ(0, device.GetFrameStats().GetStats().batches);
}
