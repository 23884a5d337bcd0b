#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"
#include "Tests/Runtime/GfxDevice/opengles20/RefusedAllocations.h"

namespace
{
class ImmediateModeGLES20Test : public GLES20DeviceTest
{
protected:
    void Vertices(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Device->ImmediateVertex(static_cast<float>(i % 2), static_cast<float>(i % 3), 0.0f);
    }
};

TEST_F(ImmediateModeGLES20Test, TrianglesFlushAtTheFirstMultipleOfThreeAbove2043)
{
    GLES20CallRecorder& calls = Record();
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    Vertices(2047);
    EXPECT_EQ(calls.GetCallsNamed("glDrawArrays"),
              (std::vector<GLES20RecordedCall>{{"glDrawArrays", {GL_TRIANGLES, 0, 2046}}}));
    m_Device->ImmediateEnd();
    EXPECT_EQ(calls.GetCallsNamed("glDrawArrays").back(), (GLES20RecordedCall{"glDrawArrays", {GL_TRIANGLES, 0, 1}}));
    EXPECT_EQ(m_Device->GetFrameStats().GetStats().drawCalls, 2);
}

TEST_F(ImmediateModeGLES20Test, QuadsDrawSixIndicesPerWholeQuad)
{
    GLES20CallRecorder& calls = Record();
    m_Device->ImmediateBegin(kPrimitiveQuads);
    Vertices(2052);
    m_Device->ImmediateEnd();
    EXPECT_EQ(calls.GetCallsNamed("glDrawElements"),
              (std::vector<GLES20RecordedCall>{{"glDrawElements", {GL_TRIANGLES, 511 * 6, GL_UNSIGNED_SHORT, 0}},
                                               {"glDrawElements", {GL_TRIANGLES, 2 * 6, GL_UNSIGNED_SHORT, 0}}}));
    EXPECT_EQ(m_Device->GetFrameStats().GetStats().triangles, 511 * 2 + 2 * 2);

    // A trailing partial quad draws no index past the written vertices.
    calls.Clear();
    m_Device->ImmediateBegin(kPrimitiveQuads);
    Vertices(6);
    m_Device->ImmediateEnd();
    EXPECT_EQ(calls.GetCallsNamed("glDrawElements"),
              (std::vector<GLES20RecordedCall>{{"glDrawElements", {GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, 0}}}));
}

TEST_F(ImmediateModeGLES20Test, QuadIndexBufferIsMadeOnceAndAgainOnlyAfterAContextReset)
{
    GLES20CallRecorder& calls = Record();
    auto drawQuad = [&] {
        m_Device->ImmediateBegin(kPrimitiveQuads);
        Vertices(4);
        m_Device->ImmediateEnd();
    };
    drawQuad();
    m_Device->InvalidateState();
    drawQuad();
    EXPECT_EQ(calls.CountCalls("glGenBuffers"), 1) << "invalidating state must not leak the buffer";
    EXPECT_EQ(calls.GetCallsNamed("glBufferData").front().args[1], 12288);
    m_Device->ResetDynamicResources();
    drawQuad();
    EXPECT_EQ(calls.CountCalls("glGenBuffers"), 2);
}

// A reset lets go of the lost context's generated shaders before the reload
// handler makes new ones, which the new context may give the same names;
// the texture name held before went with the context and is held anew.
TEST_F(ImmediateModeGLES20Test, AContextResetFlushesProgramsBeforeTheReloadAndHoldsANewTextureName)
{
    m_Device->SetTextureCombiners(nullptr, nullptr);
    m_Device->ImmediateBegin(kPrimitiveQuads);
    Vertices(4);
    m_Device->ImmediateEnd();
    m_Device->BeginFrame();

    GLES20CallRecorder& calls = Record();
    int reloads = 0;
    int deletedBeforeReload = -1;
    m_Device->SetReloadResourcesHandler([&] {
        ++reloads;
        deletedBeforeReload = calls.CountCalls("glDeleteShader");
    });
    m_Device->ResetDynamicResources();
    EXPECT_EQ(reloads, 1);
    EXPECT_GT(deletedBeforeReload, 0) << calls.Describe();
    EXPECT_EQ(deletedBeforeReload, calls.CountCalls("glDeleteShader"));

    calls.Clear();
    m_Device->BeginFrame();
    EXPECT_EQ(calls.CountCalls("glGenTextures"), 1) << calls.Describe();
}

// Vertices the dynamic buffer cannot take are not drawn, and the next
// batch, which it can, is.
TEST_F(ImmediateModeGLES20Test, ABatchTheDynamicBufferCannotHoldIsSkipped)
{
    if (!RefusedAllocations::Available())
        GTEST_SKIP() << "the address sanitizer's allocator cannot be made to refuse";
    GLES20CallRecorder& calls = Record();
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    Vertices(2046);
    {
        const RefusedAllocations refused(2046 * sizeof(ImmediateVertexGLES20) / 2);
        m_Device->ImmediateEnd();
    }
    EXPECT_TRUE(calls.GetCallsNamed("glDrawArrays").empty());
    EXPECT_EQ(m_Device->GetFrameStats().GetStats().drawCalls, 0);
    EXPECT_EQ(GetEnabledVertexAttributeMaskGLES20(), 0u);

    m_Device->ImmediateBegin(kPrimitiveTriangles);
    Vertices(3);
    m_Device->ImmediateEnd();
    EXPECT_EQ(calls.GetCallsNamed("glDrawArrays"),
              (std::vector<GLES20RecordedCall>{{"glDrawArrays", {GL_TRIANGLES, 0, 3}}}));
}

TEST_F(ImmediateModeGLES20Test, EndWithoutVerticesIssuesNothing)
{
    GLES20CallRecorder& calls = Record();
    m_Device->ImmediateBegin(kPrimitiveLines);
    m_Device->ImmediateEnd();
    EXPECT_TRUE(calls.GetCalls().empty()) << calls.Describe();
    EXPECT_EQ(m_Device->GetFrameStats().GetStats().drawCalls, 0);
}

TEST_F(ImmediateModeGLES20Test, ColoursAreClampedAndTruncatedToBytes)
{
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kGfxClearColor, black, 1.0f, 0);
    m_Device->SetTextureCombiners(nullptr, nullptr);
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    m_Device->ImmediateVertex(-1, -1, 0);
    m_Device->ImmediateVertex(3, -1, 0);
    m_Device->ImmediateVertex(-1, 3, 0);
    m_Device->ImmediateEnd();
    uint8_t pixel[4] = {};
    ASSERT_TRUE(m_Device->ReadPixels(kTestDrawableSize / 2, kTestDrawableSize / 2, 1, 1, pixel));
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 127);
}

TEST_F(ImmediateModeGLES20Test, TexCoordUnitsFromEightOnAreRefused)
{
    GLES20CallRecorder& calls = Record();
    m_Device->ImmediateBegin(kPrimitiveTriangles);
    m_Device->ImmediateTexCoord(8, 1, 2, 3);
    Vertices(3);
    m_Device->ImmediateEnd();
    EXPECT_EQ(calls.CountCalls("glDrawArrays"), 1);
}
}
