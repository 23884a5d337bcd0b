#include "Runtime/GfxDevice/opengles/VBOGLES.h"

#include <climits>

#include "Tests/Support/LogRecorder.h"

#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"

namespace
{
class VBOGLESTests : public RecordedDeviceGLES
{
protected:
    VertexChannelBindings PositionNormalBindings()
    {
        VertexChannelBindings bindings;
        bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
        bindings.Bind(kShaderChannelNormal, kVertexCompNormal);
        return bindings;
    }
    VertexBufferData Positions(int count)
    {
        positions.assign(count * 3, 1.0f);
        VertexBufferData data;
        data.channelData[kShaderChannelVertex] = positions.data();
        data.vertexCount = count;
        return data;
    }

    std::vector<float> positions;
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
};

TEST_F(VBOGLESTests, BufferCreationFailureDrawsFromTheKeptCopy)
{
    // No GL behind the recorder: glGenBuffers leaves the name 0.
    VBO* vbo = Device().CreateVBO();
    vbo->UpdateVertexData(Positions(4));
    EXPECT_EQ(Calls().CountCalls("glGenBuffers"), 1);
    EXPECT_EQ(Calls().CountCalls("glBufferData"), 0);
    EXPECT_EQ(vbo->GetRuntimeMemorySize(), 48);
    EXPECT_TRUE(vbo->IsUsingSourceMemory());
    Calls().Clear();
    vbo->DrawCustomIndexed(PositionNormalBindings(), indices, 6, false, 2, 0, 4, 0);
    const std::vector<GLESRecordedCall> pointers = Calls().GetCallsNamed("glVertexPointer");
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_NE(pointers[0].args[3], 0.0) << "a client pointer, not a buffer offset";
    Device().DeleteVBO(vbo);
}

TEST_F(VBOGLESTests, StreamedBufferNeverMakesAGLBuffer)
{
    VBO* vbo = Device().CreateVBO();
    vbo->SetStreamMode(1);
    vbo->UpdateVertexData(Positions(4));
    EXPECT_EQ(Calls().CountCalls("glGenBuffers"), 0);
    EXPECT_FALSE(vbo->IsUsingSourceMemory());
    Device().DeleteVBO(vbo);
}

TEST_F(VBOGLESTests, MissingNormalsTurnTheNormalArrayOff)
{
    VBO* vbo = Device().CreateVBO();
    vbo->SetStreamMode(1);
    vbo->UpdateVertexData(Positions(4));
    IndexBufferData indexData;
    indexData.indices = indices;
    indexData.count = 6;
    vbo->UpdateIndexData(indexData);
    Calls().Clear();

    vbo->DrawVBO(PositionNormalBindings(), 0, 6, false, 2, 0, 4, 0);
    EXPECT_TRUE(Calls().HasCall("glEnableClientState", {GL_VERTEX_ARRAY}));
    EXPECT_FALSE(Calls().HasCall("glEnableClientState", {GL_NORMAL_ARRAY}));
    EXPECT_EQ(Calls().CountCalls("glNormalPointer"), 0);
    EXPECT_TRUE(Calls().HasCall("glDrawElements", {GL_TRIANGLES, 6, GL_UNSIGNED_SHORT}));
    EXPECT_EQ(Device().GetFrameStats().GetStats().triangles, 2);
    Calls().Clear();

    // The vertex array stays enabled from the previous draw.
    vbo->DrawVBO(PositionNormalBindings(), 6, 3, true, 1, 0, 4, 0);
    EXPECT_EQ(Calls().CountCalls("glEnableClientState"), 0);
    EXPECT_TRUE(Calls().HasCall("glDrawElements", {GL_TRIANGLE_STRIP, 3}));
    Device().DeleteVBO(vbo);
}

TEST_F(VBOGLESTests, DynamicQuadChunkDrawsSixIndicesPerQuad)
{
    DynamicVBO& dynamic = Device().GetDynamicVBO();
    void* vertices = nullptr;
    void* chunkIndices = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(kChannelMaskVertex, 8, 0, kDrawQuads, &vertices, &chunkIndices));
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(chunkIndices, nullptr);
    dynamic.ReleaseChunk(8, 0);
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    dynamic.DrawChunk(bindings, 4);
    EXPECT_TRUE(Calls().HasCall("glDrawElements", {GL_TRIANGLES, 12, GL_UNSIGNED_SHORT}));
    EXPECT_TRUE(Calls().HasCall("glVertexPointer", {3, GL_FLOAT, 12, static_cast<double>(reinterpret_cast<uintptr_t>(vertices))}));
    Calls().Clear();

    ASSERT_TRUE(dynamic.GetChunk(kChannelMaskVertex, 8, 0, kDrawQuads, &vertices, &chunkIndices));
    dynamic.ReleaseChunk(0, 0);
    dynamic.DrawChunk(bindings, 0);
    EXPECT_TRUE(Calls().GetCalls().empty()) << "an empty chunk draws nothing";
    EXPECT_EQ(&Device().GetDynamicVBO(), &dynamic);
}

TEST_F(VBOGLESTests, DynamicChunksGrowAndIndexedChunksGetIndexMemory)
{
    DynamicVBO& dynamic = Device().GetDynamicVBO();
    void* vertices = nullptr;
    void* chunkIndices = nullptr;
    const uint32_t mask = kChannelMaskVertex | kChannelMaskColor;
    ASSERT_TRUE(dynamic.GetChunk(mask, 10000, 30000, kDrawIndexedTriangles, &vertices, &chunkIndices));
    ASSERT_NE(chunkIndices, nullptr);
    // Both blocks must hold what was asked for.
    static_cast<uint8_t*>(vertices)[10000 * 16 - 1] = 1;
    static_cast<uint16_t*>(chunkIndices)[29999] = 7;
    dynamic.ReleaseChunk(3, 3);
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelColor, kVertexCompColor);
    dynamic.DrawChunk(bindings, 1);
    EXPECT_TRUE(Calls().HasCall("glColorPointer",
                                {4, GL_UNSIGNED_BYTE, 16, static_cast<double>(reinterpret_cast<uintptr_t>(vertices) + 12)}));
    EXPECT_TRUE(Calls().HasCall("glDrawElements", {GL_TRIANGLES, 3, GL_UNSIGNED_SHORT,
                                                   static_cast<double>(reinterpret_cast<uintptr_t>(chunkIndices))}));
}

// A chunk whose vertices cannot be allocated is refused with a message, and
// the memory the buffer had still serves the next chunk.
TEST_F(VBOGLESTests, AChunkTooLargeToAllocateIsRefusedAndTheNextOneIsServed)
{
    LogRecorder log;
    DynamicVBO& dynamic = Device().GetDynamicVBO();
    void* vertices = nullptr;
    void* chunkIndices = nullptr;
    const uint32_t everyChannel = (1u << kShaderChannelCount) - 1;
    EXPECT_FALSE(dynamic.GetChunk(everyChannel, INT_MAX, 0, kDrawTriangleStrip, &vertices, &chunkIndices));
    EXPECT_EQ(log.Containing("for a chunk; that draw is skipped.").size(), 1u);

    ASSERT_TRUE(dynamic.GetChunk(kChannelMaskVertex, 3, 0, kDrawTriangleStrip, &vertices, &chunkIndices));
    ASSERT_NE(vertices, nullptr);
    static_cast<float*>(vertices)[8] = 1.0f;
    dynamic.ReleaseChunk(3, 0);
    Calls().Clear();
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    dynamic.DrawChunk(bindings, 1);
    EXPECT_TRUE(Calls().HasCall("glDrawArrays", {GL_TRIANGLE_STRIP, 0, 3}));
}

TEST_F(VBOGLESTests, PositionTexGenFeedsPositionsAsCoordinates)
{
    Device().SetTexture(1, 4, kTexDim2D);
    Device().SetTextureTransform(1, kTexDim2D, kTexGenEyeLinear, true, nullptr);
    DynamicVBO& dynamic = Device().GetDynamicVBO();
    void* vertices = nullptr;
    void* chunkIndices = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(kChannelMaskVertex, 3, 0, kDrawTriangleStrip, &vertices, &chunkIndices));
    dynamic.ReleaseChunk(3, 0);
    Calls().Clear();
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    dynamic.DrawChunk(bindings, 1);
    EXPECT_TRUE(Calls().HasCall("glClientActiveTexture", {GL_TEXTURE0 + 1}));
    EXPECT_TRUE(Calls().HasCall("glTexCoordPointer",
                                {3, GL_FLOAT, 12, static_cast<double>(reinterpret_cast<uintptr_t>(vertices))}));
    EXPECT_TRUE(Calls().HasCall("glDrawArrays", {GL_TRIANGLE_STRIP, 0, 3}));
}
}
