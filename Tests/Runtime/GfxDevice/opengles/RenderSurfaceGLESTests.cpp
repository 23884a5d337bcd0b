#include "Runtime/GfxDevice/opengles/RenderSurfaceGLES.h"

#include <type_traits>

#include "Tests/Runtime/GfxDevice/MultisampledScreen.h"
#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"

namespace
{
template<class T>
T ZeroAnswer()
{
    if constexpr (!std::is_void_v<T>)
        return T{};
}

// Every entry point present and answering zero.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define ZORVO_TEST_ZERO_ENTRY(ret, name, params, args) \
    ret GL_APIENTRY Zero##name params { return ZeroAnswer<ret>(); }
ZORVO_GLES_ALL_FUNCTIONS(ZORVO_TEST_ZERO_ENTRY)
#undef ZORVO_TEST_ZERO_ENTRY
#pragma GCC diagnostic pop

// Behind the recorder: framebuffers are complete, names count up, the
// screen is framebuffer 0 with a 565 colour buffer.
struct FramebufferAnswers
{
    static GLESFunctions& Table()
    {
        static GLESFunctions table = [] {
            GLESFunctions answers;
#define ZORVO_TEST_SET_ZERO_ENTRY(ret, name, params, args) answers.name = &Zero##name;
            ZORVO_GLES_ALL_FUNCTIONS(ZORVO_TEST_SET_ZERO_ENTRY)
#undef ZORVO_TEST_SET_ZERO_ENTRY
            answers.CheckFramebufferStatusOES = [](GLenum) -> GLenum { return status; };
            answers.GenFramebuffersOES = [](GLsizei, GLuint* names) { *names = ++lastName; };
            answers.GenRenderbuffersOES = [](GLsizei, GLuint* names) { *names = ++lastName; };
            answers.GetIntegerv = [](GLenum pname, GLint* value) {
                switch (pname)
                {
                case GL_RED_BITS:
                case GL_BLUE_BITS: *value = 5; break;
                case GL_GREEN_BITS: *value = 6; break;
                case GL_ALPHA_BITS: *value = 0; break;
                default: *value = 0; break;
                }
            };
            return answers;
        }();
        return table;
    }
    static inline GLenum status = GL_FRAMEBUFFER_COMPLETE_OES;
    static inline GLuint lastName = 0;
};

class RenderSurfaceGLESTests : public RecordedDeviceGLES
{
protected:
    GLESFunctions* Answers() override
    {
        FramebufferAnswers::status = GL_FRAMEBUFFER_COMPLETE_OES;
        return &FramebufferAnswers::Table();
    }
    void ConfigureCaps(GraphicsCaps& caps) override
    {
        RecordedDeviceGLES::ConfigureCaps(caps);
        caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    }

    bool SwitchTo(RenderSurfaceHandle color, RenderSurfaceHandle depth)
    {
        return Device().SetRenderTargets(1, &color, depth, 0, 0);
    }
};

TEST_F(RenderSurfaceGLESTests, SwitchingTwiceToTheSameTargetDoesNothing)
{
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(11, 32, 32, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 32, 32, kDepthFormat16);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    const DeviceBlendState* blend = Device().CreateBlendState(BlendStateDesc());
    Device().SetBlendState(blend, 0.0f);
    EXPECT_TRUE(SwitchTo(color, depth));
    EXPECT_TRUE(Calls().HasCall("glFramebufferTexture2DOES", {GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 11, 0}));
    EXPECT_EQ(Device().GetFrameStats().GetStats().renderTargetChanges, 1);
    Device().SetBlendState(blend, 0.0f);
    Calls().Clear();

    EXPECT_FALSE(SwitchTo(color, depth));
    Device().SetBlendState(blend, 0.0f);
    EXPECT_TRUE(Calls().GetCalls().empty()) << Calls().Describe();
    EXPECT_EQ(Device().GetActiveRenderColorSurface(0), color);

    EXPECT_TRUE(SwitchTo(nullptr, nullptr));
    EXPECT_EQ(Device().GetActiveRenderColorSurface(0), nullptr);
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);
    EXPECT_EQ(color, nullptr);
}

TEST_F(RenderSurfaceGLESTests, CubeTargetsGetNoStorage)
{
    RenderSurfaceHandle cube = Device().CreateRenderColorSurface(12, 32, 32, kRTFormatARGB32, kSurfaceCreateCubemap);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->dimension, kTexDimCUBE);
    EXPECT_EQ(Calls().CountCalls("glTexImage2D"), 0) << "rendering into cube maps is not available";
    Device().DestroyRenderSurface(cube);
}

TEST_F(RenderSurfaceGLESTests, DepthRequestsFallBackTo16BitWithoutDepth24)
{
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 16, 16, kDepthFormat24);
    EXPECT_TRUE(Calls().HasCall("glRenderbufferStorageOES", {GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, 16, 16}));
    Device().DestroyRenderSurface(depth);
    gGraphicsCaps.gles.hasDepth24 = true;
    Calls().Clear();
    depth = Device().CreateRenderDepthSurface(0, 16, 16, kDepthFormat24);
    EXPECT_TRUE(Calls().HasCall("glRenderbufferStorageOES", {GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT24_OES, 16, 16}));
    Device().DestroyRenderSurface(depth);
    EXPECT_TRUE(Calls().HasCall("glDeleteRenderbuffersOES", {1}));
}

TEST_F(RenderSurfaceGLESTests, ADepthSurfaceWithoutStorageIsFreed)
{
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 16, 16, kDepthFormatNone);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(Calls().CountCalls("glGenRenderbuffersOES"), 0);
    Device().DestroyRenderSurface(depth);
    EXPECT_EQ(depth, nullptr);
    EXPECT_EQ(Calls().CountCalls("glDeleteRenderbuffersOES"), 0);
}

TEST_F(RenderSurfaceGLESTests, UnsupportedFormatsGiveNoSurface)
{
    EXPECT_EQ(Device().CreateRenderColorSurface(1, 8, 8, kRTFormatARGB4444, 0), nullptr);
    EXPECT_EQ(Device().CreateRenderColorSurface(1, 8, 8, kRTFormatCount, 0), nullptr);
}

TEST_F(RenderSurfaceGLESTests, DefaultFormatOfA565ScreenNeedsSupport)
{
    EXPECT_EQ(Device().GetDefaultRTFormat(), kRTFormatARGB32);
    gGraphicsCaps.supportsRenderTextureFormat[kRTFormatRGB565] = true;
    EXPECT_EQ(Device().GetDefaultRTFormat(), kRTFormatRGB565);
    EXPECT_EQ(Device().GetDefaultHDRRTFormat(), kRTFormatRGB565);
}

TEST_F(RenderSurfaceGLESTests, DepthTargetsWriteNoColor)
{
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(13, 8, 8, kRTFormatDepth, 0);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 8, 8, kDepthFormat16);
    EXPECT_EQ(Calls().CountCalls("glTexImage2D"), 0) << "a depth-format colour surface has no storage";
    SwitchTo(color, depth);
    Calls().Clear();
    const float white[4] = {1, 1, 1, 1};
    Device().Clear(kGfxClearAll, white, 1.0f, 0);
    EXPECT_TRUE(Calls().HasCall("glClear", {GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT}));
    Device().SetBlendState(Device().CreateBlendState(BlendStateDesc()), 0.0f);
    EXPECT_TRUE(Calls().HasCall("glColorMask", {0, 0, 0, 0}));
    SwitchTo(nullptr, nullptr);
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);
}

TEST_F(RenderSurfaceGLESTests, DestroyingTheActiveSurfaceWarnsAndKeepsTheSharedFramebuffer)
{
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(14, 8, 8, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 8, 8, kDepthFormat16);
    SwitchTo(color, depth);
    const unsigned framebuffer = Device().GetState().framebuffer;
    ASSERT_NE(framebuffer, 0u);
    Device().DestroyRenderSurface(color);
    EXPECT_EQ(m_Log.Containing(
                  "RenderTexture warning: Destroying active render texture. Switching to main context.").size(),
              1u);
    EXPECT_EQ(Device().GetActiveRenderColorSurface(0), nullptr);
    EXPECT_TRUE(Calls().HasCall("glDeleteTextures", {1}));
    // The device reset ran, but the one shared framebuffer is reused, not leaked.
    EXPECT_EQ(Device().GetState().framebuffer, framebuffer);
    Calls().Clear();
    RenderSurfaceHandle again = Device().CreateRenderColorSurface(15, 8, 8, kRTFormatARGB32, 0);
    SwitchTo(again, depth);
    EXPECT_EQ(Calls().CountCalls("glGenFramebuffersOES"), 0);
    SwitchTo(nullptr, nullptr);
    Device().DestroyRenderSurface(again);
    Device().DestroyRenderSurface(depth);
}

TEST_F(RenderSurfaceGLESTests, IncompleteFramebufferIsReportedAndTheScreenStaysCurrent)
{
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(16, 8, 8, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 8, 8, kDepthFormat16);
    FramebufferAnswers::status = GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES;
    SwitchTo(color, depth);
    EXPECT_EQ(m_Log.Containing("framebuffer incomplete").size(), 1u);
    EXPECT_EQ(Device().GetActiveRenderColorSurface(0), nullptr);
    EXPECT_TRUE(Calls().HasCall("glBindFramebufferOES", {GL_FRAMEBUFFER_OES, 0}));
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);
}

TEST_F(RenderSurfaceGLESTests, GrabCopiesTheScreenRectangle)
{
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(17, 8, 8, kRTFormatARGB32, 0);
    Calls().Clear();
    Device().GrabIntoRenderTexture(color, nullptr, 2, 3, 4, 5);
    EXPECT_TRUE(Calls().HasCall("glCopyTexSubImage2D", {GL_TEXTURE_2D, 0, 0, 0, 2, 3, 4, 5}));
    Device().GrabIntoRenderTexture(nullptr, nullptr, 2, 3, 4, 5);
    EXPECT_EQ(Calls().CountCalls("glCopyTexSubImage2D"), 1);
    Device().DestroyRenderSurface(color);
}

// On a multisampled screen the shell resolves straight into the render
// texture, with the shared framebuffer, and nothing is copied.
TEST_F(RenderSurfaceGLESTests, GrabOnAMultisampledScreenAsksTheShellToResolve)
{
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(17, 8, 8, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 8, 8, kDepthFormat16);
    const MultisampledScreen screen(Calls());
    Calls().Clear();
    Device().GrabIntoRenderTexture(color, depth, 0, 0, 8, 8);
    const std::vector<GLESRecordedCall> resolves = Calls().GetCallsNamed("resolve");
    ASSERT_EQ(resolves.size(), 1u) << Calls().Describe();
    EXPECT_EQ(resolves[0].args[0], Device().GetState().framebuffer);
    EXPECT_EQ(resolves[0].args[1], 17);
    EXPECT_EQ(resolves[0].args[2], 0);
    EXPECT_EQ(resolves[0].args[3], 0);
    EXPECT_EQ(resolves[0].args[4], static_cast<const RenderDepthSurfaceGLES*>(depth)->renderBuffer);
    EXPECT_EQ(Calls().CountCalls("glCopyTexSubImage2D"), 0);
    Device().DestroyRenderSurface(depth);
    Device().DestroyRenderSurface(color);
}
// After a lost context the screen may be another framebuffer: the first
// switch after the reset reads its binding again.
TEST_F(RenderSurfaceGLESTests, TheScreenFramebufferIsFoundAgainAfterAReset)
{
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(11, 32, 32, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 32, 32, kDepthFormat16);
    ASSERT_TRUE(SwitchTo(color, depth));
    ASSERT_TRUE(SwitchTo(nullptr, nullptr));
    Device().ResetDynamicResources();
    Calls().Clear();
    ASSERT_TRUE(SwitchTo(color, depth));
    EXPECT_TRUE(Calls().HasCall("glGetIntegerv", {GL_FRAMEBUFFER_BINDING_OES})) << Calls().Describe();
    ASSERT_TRUE(SwitchTo(nullptr, nullptr));
    Device().DestroyRenderSurface(depth);
    Device().DestroyRenderSurface(color);
}
}
