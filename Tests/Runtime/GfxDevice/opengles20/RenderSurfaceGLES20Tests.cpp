#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"

#include <algorithm>
#include <memory>

#include "Runtime/GfxDevice/opengles20/RenderSurfaceGLES20.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Tests/Runtime/GfxDevice/MultisampledScreen.h"

namespace
{
class RenderSurfaceGLES20Test : public GLES20DeviceTest
{
protected:
    void TearDown() override
    {
        m_Device->SetRenderTargets(0, nullptr, nullptr, 0, -1);
        for (RenderSurfaceHandle& surface : m_Surfaces)
            m_Device->DestroyRenderSurface(surface);
        GLES20DeviceTest::TearDown();
    }

    RenderSurfaceHandle Keep(RenderSurfaceHandle surface)
    {
        m_Surfaces.push_back(surface);
        return surface;
    }

    std::vector<RenderSurfaceHandle> m_Surfaces;
};

TEST_F(RenderSurfaceGLES20Test, SettingTheSameTargetsTwiceChangesNothing)
{
    RenderSurfaceHandle color = Keep(m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, kRTFormatARGB32, 0));
    RenderSurfaceHandle depth = Keep(m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormat16));
    EXPECT_TRUE(m_Device->SetRenderTargets(1, &color, depth, 0, 0));
    GLES20CallRecorder& calls = Record();
    EXPECT_FALSE(m_Device->SetRenderTargets(1, &color, depth, 0, 0));
    EXPECT_TRUE(calls.GetCalls().empty());
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), color);
    EXPECT_EQ(m_Device->GetFrameStats().GetStats().renderTargetChanges, 1);
}

TEST_F(RenderSurfaceGLES20Test, ADepthFormatColourSurfaceIsAnRGBA4Renderbuffer)
{
    GLES20CallRecorder& calls = Record();
    RenderSurfaceHandle color = Keep(m_Device->CreateRenderColorSurface(0, 8, 4, kRTFormatDepth, 0));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(calls.GetCallsNamed("glRenderbufferStorage"),
              (std::vector<GLES20RecordedCall>{{"glRenderbufferStorage", {GL_RENDERBUFFER, GL_RGBA4, 8, 4}}}));
    RenderSurfaceHandle depth = Keep(m_Device->CreateRenderDepthSurface(0, 8, 4, kDepthFormat16));
    calls.Clear();
    m_Device->SetRenderTargets(1, &color, depth, 0, 0);
    EXPECT_EQ(calls.GetCallsNamed("glFramebufferRenderbuffer").front().args[1], GL_COLOR_ATTACHMENT0);

    // No colour buffer: clearing colour and depth clears only depth.
    calls.Clear();
    const float white[4] = {1, 1, 1, 1};
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, white, 1.0f, 0);
    EXPECT_EQ(calls.GetCallsNamed("glClear"),
              (std::vector<GLES20RecordedCall>{{"glClear", {GL_DEPTH_BUFFER_BIT}}}));

    // ... and the next blend state writes no colour.
    calls.Clear();
    m_Device->SetBlendState(m_Device->CreateBlendState(BlendStateDesc()), 0.0f);
    EXPECT_EQ(calls.GetCallsNamed("glColorMask"), (std::vector<GLES20RecordedCall>{{"glColorMask", {0, 0, 0, 0}}}));
}

TEST_F(RenderSurfaceGLES20Test, DepthRequestsPickTheirStorage)
{
    GLES20CallRecorder& calls = Record();
    Keep(m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormat24));
    Keep(m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormat16));
    Keep(m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormatNone));
    const double storage24 = gGraphicsCaps.hasPackedDepthStencil ? GL_DEPTH24_STENCIL8_OES
                             : gGraphicsCaps.gles20.hasDepth24    ? GL_DEPTH_COMPONENT24_OES
                                                                  : GL_DEPTH_COMPONENT16;
    EXPECT_EQ(calls.GetCallsNamed("glRenderbufferStorage"),
              (std::vector<GLES20RecordedCall>{{"glRenderbufferStorage", {GL_RENDERBUFFER, storage24, 8, 8}},
                                               {"glRenderbufferStorage", {GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8}}}));
}

TEST_F(RenderSurfaceGLES20Test, A24BitDepthTextureIsComplete)
{
    ASSERT_TRUE(gGraphicsCaps.hasDepthRenderTextures);
    RenderSurfaceHandle color = Keep(m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, kRTFormatARGB32, 0));
    RenderSurfaceHandle depth = Keep(m_Device->CreateRenderDepthSurface(m_Device->CreateTextureID(), 8, 8,
                                                                        kDepthFormat24));
    EXPECT_TRUE(m_Device->SetRenderTargets(1, &color, depth, 0, 0));
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), color) << "the framebuffer was not complete";
}

TEST_F(RenderSurfaceGLES20Test, AnIncompleteFramebufferFallsBackToTheScreen)
{
    RenderSurfaceHandle color = Keep(m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, kRTFormatARGB32, 0));
    RenderSurfaceHandle depth = Keep(m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormatNone));
    // Depth surface without storage: renderbuffer 0 as the depth attachment.
    GLES20CallRecorder& calls = Record();
    m_Device->SetRenderTargets(1, &color, depth, 0, 0);
    EXPECT_EQ(calls.GetCallsNamed("glFramebufferRenderbuffer").front(),
              (GLES20RecordedCall{"glFramebufferRenderbuffer", {GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0}}));

    // Zero-sized images are incomplete attachments.
    RenderSurfaceHandle empty = Keep(m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 0, 0, kRTFormatARGB32, 0));
    RenderSurfaceHandle emptyDepth = Keep(m_Device->CreateRenderDepthSurface(0, 0, 0, kDepthFormat16));
    EXPECT_TRUE(m_Device->SetRenderTargets(1, &empty, emptyDepth, 0, 0));
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), nullptr);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "the screen is bound after the refusal";
}

TEST_F(RenderSurfaceGLES20Test, DestroyingTheActiveSurfaceSwitchesToTheScreen)
{
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = Keep(m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormat16));
    ASSERT_TRUE(m_Device->SetRenderTargets(1, &color, depth, 0, 0));
    m_Device->DestroyRenderSurface(color);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), nullptr);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(RenderSurfaceGLES20Test, DestroyingASurfaceWithoutGLObjectsKeepsTheCache)
{
    RenderSurfaceHandle empty = m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormatNone);
    GLES20CallRecorder& calls = Record();
    m_Device->DestroyRenderSurface(empty);
    EXPECT_TRUE(calls.GetCalls().empty()) << calls.Describe();
    EXPECT_EQ(empty, nullptr) << "the surface record is freed";

    // An active one is freed as well, and the screen becomes the target.
    RenderSurfaceHandle color = Keep(m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, kRTFormatARGB32, 0));
    RenderSurfaceHandle activeEmpty = m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormatNone);
    ASSERT_TRUE(m_Device->SetRenderTargets(1, &color, activeEmpty, 0, 0));
    m_Device->DestroyRenderSurface(activeEmpty);
    EXPECT_EQ(activeEmpty, nullptr);
    EXPECT_EQ(m_Device->GetActiveRenderDepthSurface(), nullptr);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), nullptr);

    RenderSurfaceHandle real = m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormat16);
    calls.Clear();
    m_Device->DestroyRenderSurface(real);
    EXPECT_EQ(calls.CountCalls("glFrontFace"), 1) << "the state cache was invalidated";
}

TEST_F(RenderSurfaceGLES20Test, ScreenFormatAndDefaultRenderTextureFormat)
{
    EXPECT_EQ(m_Device->GetDefaultRTFormat(), kRTFormatARGB32);
}
// Index of the first call of that name at or after from; -1 when none.
long FirstCall(const std::vector<GLES20RecordedCall>& calls, const char* name, long from = 0)
{
    for (long i = from; i < static_cast<long>(calls.size()); ++i)
        if (calls[i].name == name)
            return i;
    return -1;
}

// On a multisampled screen a grab of all of it is resolved straight into the
// render texture; a grab of a part is resolved into screen-sized
// temporaries, copied from them, and the targets active before come back.
TEST_F(RenderSurfaceGLES20Test, GrabOnAMultisampledScreenResolvesFirst)
{
    ScreenManager screenManager;
    screenManager.SetWidthAndHeight(kTestDrawableSize, kTestDrawableSize);
    SetScreenManager(&screenManager);
    const std::unique_ptr<ScreenManager, void (*)(ScreenManager*)> unset(&screenManager,
                                                                         [](ScreenManager*) { SetScreenManager(nullptr); });
    const TextureID texture = m_Device->CreateTextureID();
    RenderSurfaceHandle color = Keep(m_Device->CreateRenderColorSurface(texture, 16, 16, kRTFormatARGB32, 0));
    RenderSurfaceHandle depth = Keep(m_Device->CreateRenderDepthSurface(0, 16, 16, kDepthFormat16));
    GLES20CallRecorder& calls = Record();
    const MultisampledScreen screen(calls);

    m_Device->GrabIntoRenderTexture(color, depth, 0, 0, kTestDrawableSize, kTestDrawableSize);
    const std::vector<GLES20RecordedCall> whole = calls.GetCallsNamed("resolve");
    ASSERT_EQ(whole.size(), 1u) << calls.Describe();
    EXPECT_EQ(whole[0].args[1], texture);
    EXPECT_EQ(whole[0].args[2], 0);
    EXPECT_EQ(whole[0].args[3], 0);
    EXPECT_EQ(whole[0].args[4], static_cast<const RenderSurfaceGLES20*>(depth)->renderbuffer);
    EXPECT_NE(whole[0].args[4], 0);
    EXPECT_EQ(calls.CountCalls("glCopyTexSubImage2D"), 0);

    calls.Clear();
    m_Device->GrabIntoRenderTexture(color, depth, 2, 3, 8, 8);
    const std::vector<GLES20RecordedCall>& part = calls.GetCalls();
    const long generated = FirstCall(part, "glGenTextures");
    const long resolved = FirstCall(part, "resolve");
    const long copied = FirstCall(part, "glCopyTexSubImage2D");
    const long deleted = FirstCall(part, "glDeleteTextures", copied);
    ASSERT_GE(generated, 0) << calls.Describe();
    EXPECT_GT(resolved, generated) << calls.Describe();
    EXPECT_GT(copied, resolved) << calls.Describe();
    EXPECT_GT(deleted, copied) << calls.Describe();
    EXPECT_EQ(part[resolved].args[0], part[FirstCall(part, "glBindFramebuffer", resolved)].args[1])
        << "the copy reads the framebuffer the screen was resolved into";
    EXPECT_NE(part[resolved].args[1], texture);
    EXPECT_NE(part[resolved].args[3], 0) << "the temporaries have a depth texture";
    EXPECT_EQ(part[copied], (GLES20RecordedCall{"glCopyTexSubImage2D", {GL_TEXTURE_2D, 0, 0, 0, 2, 3, 8, 8}}));
    EXPECT_EQ(std::count_if(part.begin() + copied, part.end(),
                            [](const GLES20RecordedCall& call) { return call.name == "glDeleteTextures"; }),
              2)
        << calls.Describe();
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), nullptr);
    EXPECT_TRUE(IsScreenFramebufferBoundGLES20());
}
// After a lost context the screen may be another framebuffer: the first
// switch after the reset finds it by its binding again.
TEST_F(RenderSurfaceGLES20Test, TheScreenFramebufferIsFoundAgainAfterAReset)
{
    RenderSurfaceHandle color = Keep(m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, kRTFormatARGB32, 0));
    ASSERT_TRUE(m_Device->SetRenderTargets(1, &color, nullptr, 0, 0));
    ASSERT_TRUE(m_Device->SetRenderTargets(0, nullptr, nullptr, 0, -1));
    GLuint screen = 0;
    glGenFramebuffers(1, &screen);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    m_Device->ResetDynamicResources();

    EXPECT_TRUE(m_Device->SetRenderTargets(1, &color, nullptr, 0, 0));
    EXPECT_TRUE(m_Device->SetRenderTargets(0, nullptr, nullptr, 0, -1));
    EXPECT_EQ(GetBoundFramebufferGLES20(), screen);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &screen);
    ResetRenderSurfaceStateGLES20();
}
}
