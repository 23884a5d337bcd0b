#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"

namespace
{
BlendStateDesc AlphaBlended(int alphaTest = kFuncDisabled)
{
    BlendStateDesc desc;
    desc.srcBlend = desc.srcBlendAlpha = kBlendSrcAlpha;
    desc.dstBlend = desc.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    desc.alphaTest = alphaTest;
    return desc;
}

using DeviceStateGLESTests = RecordedDeviceGLES;

TEST_F(DeviceStateGLESTests, EqualDescriptionsShareOneStateObject)
{
    EXPECT_EQ(Device().CreateBlendState(AlphaBlended()), Device().CreateBlendState(AlphaBlended()));
    EXPECT_NE(Device().CreateBlendState(AlphaBlended()), Device().CreateBlendState(BlendStateDesc()));
    DepthStateDesc noWrite;
    noWrite.depthWrite = false;
    EXPECT_NE(Device().CreateDepthState(noWrite), Device().CreateDepthState(DepthStateDesc()));
    EXPECT_EQ(Device().CreateRasterState(RasterStateDesc()), Device().CreateRasterState(RasterStateDesc()));
    EXPECT_TRUE(Calls().GetCalls().empty()) << "creating state objects issues no GL call";
}

TEST_F(DeviceStateGLESTests, RepeatedBlendStateIssuesNothingAndANewReferenceRerunsTheAlphaTest)
{
    const DeviceBlendState* state = Device().CreateBlendState(AlphaBlended(kFuncGreater));
    Device().SetBlendState(state, 0.5f);
    EXPECT_TRUE(Calls().HasCall("glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_BLEND}));
    EXPECT_TRUE(Calls().HasCall("glAlphaFunc", {GL_GREATER, 0.5}));
    Calls().Clear();

    Device().SetBlendState(state, 0.5f);
    EXPECT_TRUE(Calls().GetCalls().empty()) << Calls().Describe();

    Device().SetBlendState(state, 0.25f);
    EXPECT_EQ(Calls().CountCalls("glAlphaFunc"), 1) << Calls().Describe();
    EXPECT_EQ(Calls().CountCalls("glBlendFunc"), 0) << "the factors are cached";
}

struct UnsupportedBlendCase
{
    int srcBlend;
    int dstBlend;
    const char* message;  // null: blending off without a message
};

class UnsupportedBlendFactors : public RecordedDeviceGLES, public ::testing::WithParamInterface<UnsupportedBlendCase>
{
};

TEST_P(UnsupportedBlendFactors, TurnBlendingOff)
{
    // Blending on first, so turning it off shows as a call.
    Device().SetBlendState(Device().CreateBlendState(AlphaBlended()), 0.0f);
    Calls().Clear();

    BlendStateDesc desc;
    desc.srcBlend = desc.srcBlendAlpha = GetParam().srcBlend;
    desc.dstBlend = desc.dstBlendAlpha = GetParam().dstBlend;
    Device().SetBlendState(Device().CreateBlendState(desc), 0.0f);
    EXPECT_TRUE(Calls().HasCall("glDisable", {GL_BLEND})) << Calls().Describe();
    EXPECT_EQ(Calls().CountCalls("glBlendFunc"), 0);
    if (GetParam().message != nullptr)
    {
        EXPECT_EQ(m_Log.Containing(GetParam().message).size(), 1u);
    }
    else
    {
        EXPECT_TRUE(m_Log.Messages().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Factors, UnsupportedBlendFactors,
    ::testing::Values(
        UnsupportedBlendCase{kBlendSrcColor, kBlendZero, "Blend mode not supported by OpenGLES! Check source factor"},
        UnsupportedBlendCase{kBlendOneMinusSrcColor, kBlendOne,
                             "Blend mode not supported by OpenGLES! Check source factor"},
        UnsupportedBlendCase{kBlendOne, kBlendDstColor,
                             "Blend mode not supported by OpenGLES! Check destination factor"},
        UnsupportedBlendCase{kBlendOne, kBlendSrcAlphaSaturate,
                             "Blend mode not supported by OpenGLES! Check destination factor"},
        UnsupportedBlendCase{kBlendOne, kBlendZero, nullptr}));

class PowerVRDevice : public RecordedDeviceGLES
{
    void ConfigureCaps(GraphicsCaps& caps) override
    {
        RecordedDeviceGLES::ConfigureCaps(caps);
        caps.gles.isPowerVR = true;
    }
};

TEST_F(PowerVRDevice, GreaterTestAgainstATinyReferenceIsDropped)
{
    const DeviceBlendState* state = Device().CreateBlendState(AlphaBlended(kFuncGreater));
    Device().SetBlendState(state, 0.005f);
    EXPECT_TRUE(Calls().HasCall("glDisable", {GL_ALPHA_TEST}));
    EXPECT_EQ(Calls().CountCalls("glAlphaFunc"), 0);
    Calls().Clear();
    Device().SetBlendState(state, 0.5f);
    EXPECT_TRUE(Calls().HasCall("glAlphaFunc", {GL_GREATER, 0.5}));
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_ALPHA_TEST}));
}

TEST_F(DeviceStateGLESTests, ColorClearRestoresTheMaskAndForcesTheBlendStateAgain)
{
    BlendStateDesc noRed = AlphaBlended();
    noRed.renderTargetWriteMask = kColorWriteG | kColorWriteB | kColorWriteA;
    const DeviceBlendState* state = Device().CreateBlendState(noRed);
    Device().SetBlendState(state, 0.0f);
    EXPECT_TRUE(Calls().HasCall("glColorMask", {0, 1, 1, 1}));
    Calls().Clear();

    const float black[4] = {0, 0, 0, 1};
    Device().Clear(kGfxClearColor, black, 1.0f, 0);
    EXPECT_TRUE(Calls().HasCall("glColorMask", {1, 1, 1, 1}));
    EXPECT_TRUE(Calls().HasCall("glClear", {GL_COLOR_BUFFER_BIT}));
    Calls().Clear();

    Device().SetBlendState(state, 0.0f);
    EXPECT_TRUE(Calls().HasCall("glColorMask", {0, 1, 1, 1})) << Calls().Describe();
}

TEST_F(DeviceStateGLESTests, ClearCollectsTheBitsAndForgetsTheDepthState)
{
    DepthStateDesc noWrite;
    noWrite.depthWrite = false;
    const DeviceDepthState* depth = Device().CreateDepthState(noWrite);
    Device().SetDepthState(depth);
    Calls().Clear();
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    Device().Clear(kGfxClearAll, color, 0.5f, 3);
    EXPECT_TRUE(Calls().HasCall("glClearColor", {0.25, 0.5, 0.75, 1.0}));
    EXPECT_TRUE(Calls().HasCall("glDepthMask", {GL_TRUE}));
    EXPECT_TRUE(Calls().HasCall("glClearDepthf", {0.5}));
    EXPECT_TRUE(Calls().HasCall("glClearStencil", {3}));
    EXPECT_TRUE(Calls().HasCall("glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT}));
    Calls().Clear();
    // The clear turned depth writes on behind the state object.
    Device().SetDepthState(depth);
    EXPECT_TRUE(Calls().HasCall("glDepthMask", {GL_FALSE})) << Calls().Describe();
}

TEST_F(DeviceStateGLESTests, InvalidateStateMakesEveryStateObjectReachGLAgain)
{
    const DeviceBlendState* blend = Device().CreateBlendState(AlphaBlended());
    const DeviceDepthState* depth = Device().CreateDepthState(DepthStateDesc());
    Device().SetBlendState(blend, 0.0f);
    Device().SetDepthState(depth);
    Device().InvalidateState();
    Calls().Clear();

    // GL may have been changed behind the device, so even the current objects are sent again.
    Device().SetBlendState(blend, 0.0f);
    Device().SetDepthState(depth);
    EXPECT_TRUE(Calls().HasCall("glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_BLEND}));
    EXPECT_TRUE(Calls().HasCall("glDepthFunc", {GL_LEQUAL}));
    EXPECT_TRUE(Calls().HasCall("glDepthMask", {GL_TRUE}));
}

TEST_F(DeviceStateGLESTests, DepthStateCachesFunctionAndWrite)
{
    DepthStateDesc off;
    off.depthFunc = kFuncDisabled;
    off.depthWrite = false;
    Device().SetDepthState(Device().CreateDepthState(off));
    EXPECT_TRUE(Calls().HasCall("glDisable", {GL_DEPTH_TEST}));
    EXPECT_TRUE(Calls().HasCall("glDepthMask", {GL_FALSE}));
    Calls().Clear();
    DepthStateDesc lessNoWrite;
    lessNoWrite.depthFunc = kFuncLess;
    lessNoWrite.depthWrite = false;
    Device().SetDepthState(Device().CreateDepthState(lessNoWrite));
    EXPECT_TRUE(Calls().HasCall("glDepthFunc", {GL_LESS}));
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_DEPTH_TEST}));
    EXPECT_EQ(Calls().CountCalls("glDepthMask"), 0);
}

TEST_F(DeviceStateGLESTests, StencilWrapOperationsFallBackToSaturating)
{
    StencilStateDesc desc;
    desc.stencilEnable = true;
    desc.stencilFuncFront = kFuncEqual;
    desc.stencilPassOpFront = kStencilOpIncrWrap;
    desc.depthFailOpFront = kStencilOpDecrWrap;
    desc.readMask = 0x0F;
    desc.writeMask = 0xF0;
    const DeviceStencilState* state = Device().CreateStencilState(desc);
    Device().SetStencilState(state, 7);
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_STENCIL_TEST}));
    EXPECT_TRUE(Calls().HasCall("glStencilFunc", {GL_EQUAL, 7, 0x0F}));
    EXPECT_TRUE(Calls().HasCall("glStencilOp", {GL_KEEP, GL_DECR, GL_INCR}));
    EXPECT_TRUE(Calls().HasCall("glStencilMask", {0xF0}));
    Calls().Clear();
    Device().SetStencilState(state, 7);
    EXPECT_TRUE(Calls().GetCalls().empty());
    Device().SetStencilState(state, 8);
    EXPECT_EQ(Calls().GetCalls().size(), 4u) << "a new reference reissues all four calls";
}

TEST_F(DeviceStateGLESTests, RasterStateCullsAndOffsets)
{
    RasterStateDesc front;
    front.cullMode = kCullFront;
    front.depthBias = 2;
    front.slopeScaledDepthBias = 1.5f;
    Device().SetRasterState(Device().CreateRasterState(front));
    EXPECT_TRUE(Calls().HasCall("glCullFace", {GL_FRONT}));
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_CULL_FACE}));
    EXPECT_TRUE(Calls().HasCall("glPolygonOffset", {1.5, 2.0}));
    EXPECT_TRUE(Calls().HasCall("glEnable", {GL_POLYGON_OFFSET_FILL}));
    Calls().Clear();
    RasterStateDesc off;
    off.cullMode = kCullOff;
    Device().SetRasterState(Device().CreateRasterState(off));
    EXPECT_TRUE(Calls().HasCall("glDisable", {GL_CULL_FACE}));
    EXPECT_TRUE(Calls().HasCall("glDisable", {GL_POLYGON_OFFSET_FILL}));
}

TEST_F(DeviceStateGLESTests, FrontFaceFollowsMirroringAndInvertCulling)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Device().SetWorldMatrixAndType(identity, kTransformMirror);
    EXPECT_TRUE(Calls().HasCall("glFrontFace", {GL_CCW}));
    Calls().Clear();
    Device().SetInvertCulling(true);
    EXPECT_TRUE(Calls().HasCall("glFrontFace", {GL_CW}));
    Calls().Clear();
    Device().SetInvertCulling(true);
    EXPECT_EQ(Calls().CountCalls("glFrontFace"), 0);
}

TEST_F(DeviceStateGLESTests, ScissorIsEnabledOnceAndRectanglesAreKept)
{
    Device().SetScissorRect(1, 2, 30, 40);
    Device().SetScissorRect(5, 6, 7, 8);
    EXPECT_EQ(Calls().CountCalls("glEnable"), 1);
    EXPECT_EQ(Calls().CountCalls("glScissor"), 2);
    EXPECT_TRUE(Device().IsScissorEnabled());
    int rect[4];
    Device().GetScissorRect(rect);
    EXPECT_EQ(rect[0], 5);
    EXPECT_EQ(rect[3], 8);
    Device().DisableScissor();
    Device().DisableScissor();
    EXPECT_EQ(Calls().CountCalls("glDisable"), 1);
    EXPECT_FALSE(Device().IsScissorEnabled());

    Device().SetViewport(0, 0, 64, 32);
    Device().SetViewport(0, 0, 64, 32);
    EXPECT_EQ(Calls().CountCalls("glViewport"), 2) << "the viewport always reaches GL";
    int viewport[4];
    Device().GetViewport(viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 32);
}

TEST_F(DeviceStateGLESTests, ConstantColorIsCachedAndBecomesTheImmediateColor)
{
    const float color[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    Device().SetColor(color);
    Device().SetColor(color);
    EXPECT_EQ(Calls().CountCalls("glColor4f"), 1);
    const uint8_t* immediate = Device().GetState().immediate.current.color;
    EXPECT_EQ(immediate[0], 255);
    EXPECT_EQ(immediate[1], 127);
    EXPECT_EQ(immediate[2], 0);
}

TEST_F(DeviceStateGLESTests, UnsupportedRequestsAreReportedAndIgnored)
{
    const uint8_t pixels[16] = {};
    Device().UploadTextureCube(1, pixels, 4, 1, kTexFormatRGBA32, 1);
    Device().UploadTexture3D(1, pixels, 1, 1, 1, kTexFormatRGBA32, 1);
    Device().SetShaders(nullptr, nullptr, nullptr);
    EXPECT_EQ(m_Log.Containing("Cube textures are not supported by OpenGLES!").size(), 1u);
    EXPECT_EQ(m_Log.Containing("3D textures are not supported by OpenGLES!").size(), 1u);
    EXPECT_EQ(m_Log.Containing("Shaders are not supported by OpenGLES!").size(), 0u);
    EXPECT_FALSE(Device().IsShaderActive());
    EXPECT_EQ(Calls().CountCalls("glTexImage2D"), 0);
}

TEST_F(DeviceStateGLESTests, CreationSetsTheRendererAndResetsGL)
{
    EXPECT_EQ(Device().GetRenderer(), kGfxRendererOpenGLES);
    EXPECT_TRUE(Device().UsesOpenGLTextureCoords());
    EXPECT_FALSE(Device().UsesHalfTexelOffset());
    EXPECT_EQ(m_Log.CountConsole("Creating OpenGLES1.x graphics device\n", LogRecorder::kPrintLevel), 1u);

    Device().InvalidateState();
    EXPECT_EQ(Calls().CountCalls("glDisable"), 2 /* texture units */ + 8 /* lights */ + 1 /* lighting */ + 1 /* fog */);
    EXPECT_TRUE(Calls().HasCall("glHint", {GL_FOG_HINT, GL_NICEST}));
    EXPECT_TRUE(Calls().HasCall("glFrontFace", {GL_CW}));
    EXPECT_EQ(Device().GetFogParams().mode, kFogDisabled);
}

TEST_F(DeviceStateGLESTests, DrawStatisticsCountPrimitivesWhenNoTrianglesAreGiven)
{
    Device().RecordDrawStats(10, 30, 5, 0);
    Device().RecordDrawStats(4, 6, 1, 2);
    const FrameStats& stats = Device().GetFrameStats().GetStats();
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.vertices, 36);
    EXPECT_EQ(stats.drawTicks, 6);
}

TEST_F(DeviceStateGLESTests, PresentGoesThroughTheShellOrOnlyFinishesTheFrame)
{
    Device().PresentFrame();
    EXPECT_EQ(Calls().CountCalls("glFinish"), 1) << Calls().Describe();

    Calls().Clear();
    int presents = 0;
    Device().SetPresentHandler([&presents] { ++presents; });
    Device().PresentFrame();
    EXPECT_EQ(presents, 1);
    EXPECT_EQ(Calls().CountCalls("glFinish"), 0) << Calls().Describe();
}

// A software rasteriser starts drawing a frame only when it is flushed: the
// frame's end flushes, so the drawing does not wait for the read-back.
TEST_F(DeviceStateGLESTests, EndingAFrameFlushesItsDrawingWithoutWaiting)
{
    Device().EndFrame();
    EXPECT_EQ(Calls().CountCalls("glFlush"), 1) << Calls().Describe();
    EXPECT_EQ(Calls().CountCalls("glFinish"), 0) << Calls().Describe();
}
}
