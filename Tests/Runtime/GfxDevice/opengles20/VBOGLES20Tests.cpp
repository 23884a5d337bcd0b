#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
struct TriangleData
{
    float positions[9] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    uint8_t colors[12] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    uint16_t indices[3] = {0, 1, 2};
};

VertexChannelBindings PositionAndColorBindings()
{
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelColor, kVertexCompColor);
    return bindings;
}

class VBOGLES20Test : public GLES20DeviceTest
{
protected:
    VBO* MakeTriangle(bool withColors)
    {
        VBO* vbo = m_Device->CreateVBO();
        VertexBufferData vertices;
        vertices.channelData[kShaderChannelVertex] = m_Data.positions;
        if (withColors)
            vertices.channelData[kShaderChannelColor] = m_Data.colors;
        vertices.vertexCount = 3;
        vbo->UpdateVertexData(vertices);
        IndexBufferData indices;
        indices.indices = m_Data.indices;
        indices.count = 3;
        vbo->UpdateIndexData(indices);
        return vbo;
    }

    void Draw(VBO& vbo, uint32_t lacking = 0)
    {
        vbo.DrawVBO(PositionAndColorBindings(), 0, 3, false, 1, 0, 3, lacking);
    }

    TriangleData m_Data;
};

TEST_F(VBOGLES20Test, DrawsFromItsBuffersAndCountsTheUpload)
{
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kGfxClearColor, black, 1.0f, 0);
    m_Device->SetTextureCombiners(nullptr, nullptr);
    VBO* vbo = MakeTriangle(true);
    EXPECT_EQ(vbo->GetRuntimeMemorySize(), 32 + 3 * 16 + 6);
    Draw(*vbo);
    uint8_t pixel[4] = {};
    m_Device->ReadPixels(10, 10, 1, 1, pixel);
    EXPECT_EQ(pixel[2], 255);
    EXPECT_EQ(pixel[0], 0);
    const FrameStats& stats = m_Device->GetFrameStats().GetStats();
    EXPECT_EQ(stats.vertexBufferUploads, 1);
    EXPECT_EQ(stats.vertexBufferUploadBytes, 32 + 3 * 16);
    EXPECT_EQ(stats.drawCalls, 1);
    m_Device->DeleteVBO(vbo);
}

TEST_F(VBOGLES20Test, RepeatedDrawsReuseOneVertexArrayObjectUntilTheNextUpload)
{
    if (!gGraphicsCaps.gles20.hasVertexArrayObject)
        GTEST_SKIP() << "no vertex-array objects";
    GLES2VBO* vbo = static_cast<GLES2VBO*>(MakeTriangle(true));
    Draw(*vbo);
    GLES20CallRecorder& calls = Record();
    Draw(*vbo);
    EXPECT_EQ(vbo->GetVertexArrayObjectCount(), 1u);
    EXPECT_EQ(calls.CountCalls("glVertexAttribPointer"), 0);
    EXPECT_EQ(calls.CountCalls("glEnableVertexAttribArray"), 0);

    VertexBufferData vertices;
    vertices.channelData[kShaderChannelVertex] = m_Data.positions;
    vertices.vertexCount = 3;
    vbo->UpdateVertexData(vertices);
    EXPECT_EQ(vbo->GetVertexArrayObjectCount(), 0u);
    EXPECT_EQ(calls.CountCalls("glDeleteVertexArraysOES"), 1);
    m_Device->DeleteVBO(vbo);
}

TEST_F(VBOGLES20Test, AMissingColourChannelLeavesTheColourAttributeDisabled)
{
    VBO* vbo = MakeTriangle(false);
    vbo->SetStreamMode(0);
    GLES20CallRecorder& calls = Record();
    // The own-index path records its attributes into a vertex-array object;
    // the custom-index path shows them in the default state.
    vbo->DrawCustomIndexed(PositionAndColorBindings(), m_Data.indices, 3, false, 1, 0, 3, kChannelMaskColor);
    for (const GLES20RecordedCall& call : calls.GetCallsNamed("glEnableVertexAttribArray"))
        EXPECT_NE(call.args[0], 1) << "colour attribute enabled";
    EXPECT_EQ(GetEnabledVertexAttributeMaskGLES20() & 0x4u, 0u);
    m_Device->DeleteVBO(vbo);
}

TEST_F(VBOGLES20Test, NullIndexDataUploadsNothingAndStreamRingShrinks)
{
    VBO* vbo = m_Device->CreateVBO();
    GLES20CallRecorder& calls = Record();
    IndexBufferData none;
    none.count = 12;
    vbo->UpdateIndexData(none);
    EXPECT_EQ(calls.GetCallsNamed("glBufferData").front().args[1], 0);

    VertexBufferData vertices;
    vertices.channelData[kShaderChannelVertex] = m_Data.positions;
    vertices.vertexCount = 3;
    vbo->SetStreamMode(1);
    vbo->UpdateVertexData(vertices);
    EXPECT_EQ(calls.CountCalls("glBufferData"), 1 + 3);
    vbo->SetStreamMode(0);
    calls.Clear();
    vbo->UpdateVertexData(vertices);
    EXPECT_EQ(calls.GetCallsNamed("glDeleteBuffers").front().args[0], 2);
    m_Device->DeleteVBO(vbo);
}

TEST_F(VBOGLES20Test, MappingAStreamedBufferWritesTheNextRingBuffer)
{
    VBO* vbo = m_Device->CreateVBO();
    vbo->SetStreamMode(1);
    VertexBufferData vertices;
    vertices.channelData[kShaderChannelVertex] = m_Data.positions;
    vertices.vertexCount = 3;
    vbo->UpdateVertexData(vertices);
    VertexBufferData mapped;
    ASSERT_TRUE(vbo->MapVertexStream(mapped));
    ASSERT_NE(mapped.channelData[kShaderChannelVertex], nullptr);
    std::memcpy(mapped.channelData[kShaderChannelVertex], m_Data.positions, sizeof(m_Data.positions));
    EXPECT_TRUE(vbo->IsMapped());
    vbo->UnmapVertexStream();
    EXPECT_FALSE(vbo->IsMapped());

    VBO* still = m_Device->CreateVBO();
    still->UpdateVertexData(vertices);
    EXPECT_FALSE(still->MapVertexStream(mapped)) << "only streamed buffers map";
    m_Device->DeleteVBO(still);
    m_Device->DeleteVBO(vbo);
}

TEST_F(VBOGLES20Test, TexGenFromNormalsFeedsTheNormalChannelToTheUnit)
{
    m_Device->SetTexture(1, 0, kTexDim2D);
    m_Device->SetTextureTransform(1, kTexDim2D, kTexGenCubeNormal, true, nullptr);
    float normals[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    void* channels[kShaderChannelCount] = {m_Data.positions, normals};
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelNormal, kVertexCompNormal);
    GLES20CallRecorder& calls = Record();
    SetupVertexAttributesGLES20(*m_Device, bindings, channels, 12, 0);
    const auto pointers = calls.GetCallsNamed("glVertexAttribPointer");
    ASSERT_FALSE(pointers.empty());
    const GLES20RecordedCall& last = pointers.back();
    EXPECT_EQ(last.args[0], 4);
    EXPECT_EQ(last.args[1], 3);
    EXPECT_EQ(last.args[5], static_cast<double>(reinterpret_cast<uintptr_t>(normals)));
    ResetVertexAttributesGLES20();
}

TEST_F(VBOGLES20Test, DynamicQuadChunksDrawWholeQuadsAndEmptyChunksNothing)
{
    DynamicVBO& dynamic = m_Device->GetDynamicVBO();
    VertexChannelBindings bindings = PositionAndColorBindings();
    struct Case
    {
        DynamicChunkKind kind;
        int vertices;
        int indices;
        int drawnCount;  // -1: no draw
    };
    const Case cases[] = {{kDrawQuads, 8, 0, 12},
                          {kDrawQuads, 6, 0, 6},
                          {kDrawQuads, 0, 0, -1},
                          {kDrawIndexedTriangles, 3, 0, -1},
                          {kDrawIndexedTriangles, 3, 3, 3}};
    for (const Case& c : cases)
    {
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(kChannelMaskVertex | kChannelMaskColor, 8, 3, c.kind, &vertexMemory, &indexMemory));
        std::memset(vertexMemory, 0, 8 * 16);
        if (indexMemory != nullptr)
            std::memcpy(indexMemory, m_Data.indices, sizeof(m_Data.indices));
        dynamic.ReleaseChunk(c.vertices, c.indices);
        GLES20CallRecorder& calls = Record();
        dynamic.DrawChunk(bindings, 1);
        auto draws = calls.GetCallsNamed("glDrawElements");
        if (c.drawnCount < 0)
            EXPECT_TRUE(draws.empty()) << c.vertices;
        else
        {
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].args[1], c.drawnCount);
        }
    }
}
}

namespace
{
// A chunk whose vertices cannot be allocated is refused with a message, never
// handed out as a null block, and the next chunk is served whole.
TEST_F(VBOGLES20Test, AChunkTooLargeToAllocateIsRefusedAndTheNextOneIsServed)
{
    LogRecorder log;
    DynamicVBO& dynamic = m_Device->GetDynamicVBO();
    void* vertexMemory = &m_Data;
    void* indexMemory = &m_Data;
    const uint32_t everyChannel = (1u << kShaderChannelCount) - 1;
    EXPECT_FALSE(dynamic.GetChunk(everyChannel, INT_MAX, 0, kDrawTriangleStrip, &vertexMemory, &indexMemory));
    EXPECT_EQ(vertexMemory, nullptr);
    EXPECT_EQ(log.Containing("for a chunk; that draw is skipped.").size(), 1u);

    ASSERT_TRUE(dynamic.GetChunk(kChannelMaskVertex | kChannelMaskColor, 8, 3, kDrawIndexedTriangles, &vertexMemory,
                                 &indexMemory));
    ASSERT_NE(vertexMemory, nullptr);
    ASSERT_NE(indexMemory, nullptr);
    std::memset(vertexMemory, 0, 8 * 16);
    std::memcpy(indexMemory, m_Data.indices, sizeof(m_Data.indices));
    dynamic.ReleaseChunk(3, 3);
    GLES20CallRecorder& calls = Record();
    dynamic.DrawChunk(PositionAndColorBindings(), 1);
    EXPECT_EQ(calls.GetCallsNamed("glDrawElements").size(), 1u);
}
}

namespace
{
// The mesh that handed the indices over may free them at once; the buffer
// rebuilds itself after a lost context from its own copy.
TEST_F(VBOGLES20Test, IndicesOutliveTheCallersArrayAcrossAContextReset)
{
    VBO* vbo = m_Device->CreateVBO();
    VertexBufferData vertices;
    vertices.channelData[kShaderChannelVertex] = m_Data.positions;
    vertices.channelData[kShaderChannelColor] = m_Data.colors;
    vertices.vertexCount = 3;
    vbo->UpdateVertexData(vertices);
    auto callersIndices = std::make_unique<std::vector<uint16_t>>(std::vector<uint16_t>{0, 1, 2});
    vbo->UpdateIndexData(IndexBufferData{callersIndices->data(), 3, 2});
    std::fill(callersIndices->begin(), callersIndices->end(), uint16_t{0});
    callersIndices.reset();

    m_Device->ResetDynamicResources();
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kGfxClearColor, black, 1.0f, 0);
    m_Device->SetTextureCombiners(nullptr, nullptr);
    vbo->DrawVBO(PositionAndColorBindings(), 0, 3, false, 1, 0, 3, 0);
    uint8_t pixel[4] = {};
    m_Device->ReadPixels(10, 10, 1, 1, pixel);
    EXPECT_EQ(pixel[2], 255) << "the triangle is drawn with the indices it was given";
    m_Device->DeleteVBO(vbo);
}
}

namespace
{
// With no GL behind the calls buffer creation gives the name 0: draws then
// pass GL the kept copy of the indices, not an offset into a buffer.
TEST_F(VBOGLES20Test, WithoutAnIndexBufferDrawsFromTheKeptCopy)
{
    VBO* vbo = m_Device->CreateVBO();
    {
        GLES20CallRecorder calls;
        VertexBufferData vertices;
        vertices.channelData[kShaderChannelVertex] = m_Data.positions;
        vertices.vertexCount = 3;
        vbo->UpdateVertexData(vertices);
        auto callersIndices = std::make_unique<std::vector<uint16_t>>(std::vector<uint16_t>{0, 1, 2});
        vbo->UpdateIndexData(IndexBufferData{callersIndices->data(), 3, 2});
        callersIndices.reset();
        calls.Clear();
        vbo->DrawVBO(PositionAndColorBindings(), 0, 3, false, 1, 0, 3, 0);
        const std::vector<GLES20RecordedCall> draws = calls.GetCallsNamed("glDrawElements");
        ASSERT_EQ(draws.size(), 1u) << calls.Describe();
        EXPECT_NE(draws[0].args[3], 0.0) << "a pointer to the indices";
    }
    m_Device->DeleteVBO(vbo);
}
}

// Foreign code (the AR library drawing the camera picture) switches vertex
// arrays off behind the device's back: after InvalidateState the next setup
// must switch its arrays on again rather than trust the cached mask.
TEST_F(VBOGLES20Test, InvalidateStateForgetsWhichVertexArraysAreOn)
{
    void* channels[kShaderChannelCount] = {m_Data.positions};
    channels[kShaderChannelColor] = m_Data.colors;
    SetupVertexAttributesGLES20(*m_Device, PositionAndColorBindings(), channels, 12, 0);
    ASSERT_NE(GetEnabledVertexAttributeMaskGLES20(), 0u);
    glDisableVertexAttribArray(0);
    m_Device->InvalidateState();
    EXPECT_EQ(GetEnabledVertexAttributeMaskGLES20(), 0u);
    GLES20CallRecorder& calls = Record();
    SetupVertexAttributesGLES20(*m_Device, PositionAndColorBindings(), channels, 12, 0);
    const auto enabled = calls.GetCallsNamed("glEnableVertexAttribArray");
    EXPECT_NE(std::find(enabled.begin(), enabled.end(), GLES20RecordedCall{"glEnableVertexAttribArray", {0}}),
              enabled.end())
        << calls.Describe();
    ResetVertexAttributesGLES20();
}
