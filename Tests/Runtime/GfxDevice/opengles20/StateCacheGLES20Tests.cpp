#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"

namespace
{
class StateCacheGLES20Test : public GLES20DeviceTest
{
};

BlendStateDesc AlphaBlend()
{
    BlendStateDesc desc;
    desc.srcBlend = desc.srcBlendAlpha = kBlendSrcAlpha;
    desc.dstBlend = desc.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    desc.alphaTest = kFuncGreater;
    return desc;
}

TEST_F(StateCacheGLES20Test, EqualDescriptionsShareOneStateObject)
{
    EXPECT_EQ(m_Device->CreateBlendState(AlphaBlend()), m_Device->CreateBlendState(AlphaBlend()));
    BlendStateDesc other = AlphaBlend();
    other.renderTargetWriteMask = kColorWriteR;
    EXPECT_NE(m_Device->CreateBlendState(AlphaBlend()), m_Device->CreateBlendState(other));
    DepthStateDesc depth;
    EXPECT_EQ(m_Device->CreateDepthState(depth), m_Device->CreateDepthState(depth));
    EXPECT_EQ(m_Device->CreateDepthState(depth)->depthFunc, static_cast<unsigned>(GL_LEQUAL));
}

TEST_F(StateCacheGLES20Test, RepeatedBlendStateIssuesNoCallAndANewReferenceOnlyStoresIt)
{
    const DeviceBlendState* blend = m_Device->CreateBlendState(AlphaBlend());
    GLES20CallRecorder& calls = Record();
    m_Device->SetBlendState(blend, 0.5f);
    EXPECT_EQ(calls.CountCalls("glEnable"), 1);
    EXPECT_EQ(calls.CountCalls("glBlendFuncSeparate"), 1);

    calls.Clear();
    m_Device->SetBlendState(blend, 0.5f);
    EXPECT_TRUE(calls.GetCalls().empty()) << calls.Describe();

    m_Device->SetBlendState(blend, 0.25f);
    EXPECT_TRUE(calls.GetCalls().empty()) << calls.Describe();
    int function = 0;
    EXPECT_EQ(*m_Device->GetAlphaTestState(function), 0.25f);
    EXPECT_EQ(function, kFuncGreater);
}

TEST_F(StateCacheGLES20Test, OneZeroFactorsDisableBlendingWhateverTheOperation)
{
    BlendStateDesc desc;
    desc.blendOp = desc.blendOpAlpha = kBlendOpSub;
    m_Device->SetBlendState(m_Device->CreateBlendState(AlphaBlend()), 0.0f);
    GLES20CallRecorder& calls = Record();
    m_Device->SetBlendState(m_Device->CreateBlendState(desc), 0.0f);
    EXPECT_EQ(calls.GetCallsNamed("glDisable"), (std::vector<GLES20RecordedCall>{{"glDisable", {GL_BLEND}}}));
    EXPECT_EQ(calls.CountCalls("glBlendEquationSeparate"), 0);
}

TEST_F(StateCacheGLES20Test, ColorMaskBitsMapToRedGreenBlueAlpha)
{
    BlendStateDesc desc;
    desc.renderTargetWriteMask = kColorWriteR | kColorWriteA;
    GLES20CallRecorder& calls = Record();
    m_Device->SetBlendState(m_Device->CreateBlendState(desc), 0.0f);
    EXPECT_EQ(calls.GetCallsNamed("glColorMask"),
              (std::vector<GLES20RecordedCall>{{"glColorMask", {1, 0, 0, 1}}}));
}

TEST_F(StateCacheGLES20Test, DepthFunctionsDisabledAndNeverBothTurnTheDepthTestOff)
{
    for (int function : {kFuncDisabled, kFuncNever})
    {
        m_Device->InvalidateState();
        DepthStateDesc desc;
        desc.depthFunc = function;
        GLES20CallRecorder& calls = Record();
        m_Device->SetDepthState(m_Device->CreateDepthState(desc));
        EXPECT_EQ(calls.GetCallsNamed("glDisable"), (std::vector<GLES20RecordedCall>{{"glDisable", {GL_DEPTH_TEST}}}))
            << "function " << function;
        EXPECT_EQ(calls.CountCalls("glDepthFunc"), 0);
    }
}

TEST_F(StateCacheGLES20Test, CullModesAndPolygonOffset)
{
    struct Case
    {
        int cull;
        std::vector<GLES20RecordedCall> expected;
    };
    const Case cases[] = {
        {kCullFront, {{"glCullFace", {GL_FRONT}}, {"glEnable", {GL_CULL_FACE}}}},
        {kCullBack, {{"glCullFace", {GL_BACK}}, {"glEnable", {GL_CULL_FACE}}}},
        {kCullOff, {{"glDisable", {GL_CULL_FACE}}}},
    };
    for (const Case& c : cases)
    {
        m_Device->InvalidateState();
        RasterStateDesc desc;
        desc.cullMode = c.cull;
        GLES20CallRecorder& calls = Record();
        m_Device->SetRasterState(m_Device->CreateRasterState(desc));
        std::vector<GLES20RecordedCall> got = calls.GetCalls();
        ASSERT_GE(got.size(), c.expected.size());
        got.resize(c.expected.size());
        EXPECT_EQ(got, c.expected) << calls.Describe();
        // Both biases zero: the offset is sent once and offset fill disabled.
        EXPECT_EQ(calls.GetCallsNamed("glDisable").back(), (GLES20RecordedCall{"glDisable", {GL_POLYGON_OFFSET_FILL}}));
    }
}

TEST_F(StateCacheGLES20Test, WindingFlipsWhenExactlyOneOfMirrorAndInvertIsSet)
{
    GLES20CallRecorder& calls = Record();
    m_Device->SetNormalizationBackface(kNormalizationDisabled, true);
    m_Device->SetInvertCulling(true);
    m_Device->SetInvertCulling(true);
    m_Device->SetNormalizationBackface(kNormalizationDisabled, false);
    EXPECT_EQ(calls.GetCalls(), (std::vector<GLES20RecordedCall>{{"glFrontFace", {GL_CCW}},
                                                                 {"glFrontFace", {GL_CW}},
                                                                 {"glFrontFace", {GL_CCW}}}));
}

TEST_F(StateCacheGLES20Test, ScissorIsEnabledOnceAndDisabledOnce)
{
    GLES20CallRecorder& calls = Record();
    m_Device->SetScissorRect(1, 2, 3, 4);
    m_Device->SetScissorRect(1, 2, 3, 4);
    EXPECT_TRUE(m_Device->IsScissorEnabled());
    m_Device->DisableScissor();
    m_Device->DisableScissor();
    EXPECT_FALSE(m_Device->IsScissorEnabled());
    EXPECT_EQ(calls.CountCalls("glEnable"), 1);
    EXPECT_EQ(calls.CountCalls("glScissor"), 2);
    EXPECT_EQ(calls.CountCalls("glDisable"), 1);
    int rect[4];
    m_Device->GetScissorRect(rect);
    EXPECT_EQ(rect[3], 4);
}

TEST_F(StateCacheGLES20Test, SetTextureRebindsAtOrAboveTheUnitsInUse)
{
    GLES20CallRecorder& calls = Record();
    m_Device->SetTexture(0, 5, kTexDim2D);
    m_Device->SetTexture(0, 5, kTexDim2D);
    EXPECT_EQ(calls.CountCalls("glBindTexture"), 1);
    EXPECT_EQ(calls.CountCalls("glActiveTexture"), 1);

    // Unit 2 is at the units in use (1): it binds even though nothing changed there.
    m_Device->SetTexture(2, -1, kTexDim2D);
    EXPECT_EQ(calls.CountCalls("glBindTexture"), 2);
    EXPECT_EQ(m_Device->GetTextureUnitsInUse(), 3);
}

TEST_F(StateCacheGLES20Test, DeletingATextureForgetsEveryUnitHoldingIt)
{
    m_Device->SetTexture(0, 7, kTexDim2D);
    m_Device->SetTexture(3, 7, kTexDim2D);
    m_Device->DeleteTexture(7);
    EXPECT_EQ(m_Device->GetTextureUnit(0).texID, -1);
    EXPECT_EQ(m_Device->GetTextureUnit(3).texID, -1);
    GLES20CallRecorder& calls = Record();
    m_Device->SetTexture(0, 7, kTexDim2D);
    m_Device->SetTexture(3, 7, kTexDim2D);
    EXPECT_EQ(calls.CountCalls("glBindTexture"), 2);
}

TEST_F(StateCacheGLES20Test, InvalidateStateResendsEvenTheSameStateObjects)
{
    const DeviceBlendState* blend = m_Device->CreateBlendState(AlphaBlend());
    DepthStateDesc depthDesc;
    const DeviceDepthState* depth = m_Device->CreateDepthState(depthDesc);
    m_Device->SetBlendState(blend, 0.5f);
    m_Device->SetDepthState(depth);
    m_Device->InvalidateState();
    GLES20CallRecorder& calls = Record();
    m_Device->SetBlendState(blend, 0.5f);
    m_Device->SetDepthState(depth);
    EXPECT_EQ(calls.CountCalls("glBlendFuncSeparate"), 1);
    EXPECT_EQ(calls.CountCalls("glDepthFunc"), 1);
    EXPECT_EQ(calls.CountCalls("glDepthMask"), 1);
}

TEST_F(StateCacheGLES20Test, ClearRestoresTheColorMaskAndForgetsBlendAndDepthObjects)
{
    BlendStateDesc noColor;
    noColor.renderTargetWriteMask = 0;
    const DeviceBlendState* blend = m_Device->CreateBlendState(noColor);
    m_Device->SetBlendState(blend, 0.0f);
    const float color[4] = {0, 0, 0, 1};
    GLES20CallRecorder& calls = Record();
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
    EXPECT_EQ(calls.GetCallsNamed("glColorMask"), (std::vector<GLES20RecordedCall>{{"glColorMask", {1, 1, 1, 1}}}));
    EXPECT_EQ(calls.GetCallsNamed("glClear"),
              (std::vector<GLES20RecordedCall>{{"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}}}));
    calls.Clear();
    m_Device->SetBlendState(blend, 0.0f);
    EXPECT_EQ(calls.GetCallsNamed("glColorMask"), (std::vector<GLES20RecordedCall>{{"glColorMask", {0, 0, 0, 0}}}));
}

TEST_F(StateCacheGLES20Test, StencilUsesOneSidedCallsWithoutTwoSidedSupport)
{
    StencilStateDesc desc;
    desc.stencilEnable = true;
    desc.stencilFuncFront = kFuncEqual;
    desc.stencilPassOpFront = kStencilOpReplace;
    const DeviceStencilState* stencil = m_Device->CreateStencilState(desc);
    GLES20CallRecorder& calls = Record();
    m_Device->SetStencilState(stencil, 3);
    m_Device->SetStencilState(stencil, 3);
    if (gGraphicsCaps.hasTwoSidedStencil)
        EXPECT_EQ(calls.GetCallsNamed("glStencilFuncSeparate").front(),
                  (GLES20RecordedCall{"glStencilFuncSeparate", {GL_FRONT, GL_EQUAL, 3, 255}}));
    else
        EXPECT_EQ(calls.GetCallsNamed("glStencilFunc"),
                  (std::vector<GLES20RecordedCall>{{"glStencilFunc", {GL_EQUAL, 3, 255}}}));
    EXPECT_EQ(calls.CountCalls("glStencilMask"), 1);
}

TEST_F(StateCacheGLES20Test, PresentGoesThroughTheShellWhenItHasOne)
{
    GLES20CallRecorder& calls = Record();
    m_Device->PresentFrame();
    EXPECT_TRUE(calls.GetCalls().empty()) << calls.Describe();

    int presents = 0;
    m_Device->SetPresentHandler([&presents] { ++presents; });
    m_Device->PresentFrame();
    m_Device->PresentFrame();
    EXPECT_EQ(presents, 2);
}

// A software rasteriser starts drawing a frame only when it is flushed: the
// frame's end flushes, so the drawing does not wait for the read-back.
TEST_F(StateCacheGLES20Test, EndingAFrameFlushesItsDrawingWithoutWaiting)
{
    GLES20CallRecorder& calls = Record();
    m_Device->EndFrame();
    EXPECT_EQ(calls.CountCalls("glFlush"), 1) << calls.Describe();
    EXPECT_EQ(calls.CountCalls("glFinish"), 0) << calls.Describe();
}
}
