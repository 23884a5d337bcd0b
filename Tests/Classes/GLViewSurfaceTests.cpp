#include "Classes/iPhone_GlesSupport.h"

#include <gtest/gtest.h>

#include <GLES2/gl2ext.h>

#include "Platform/GLES/GLESExtensions.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Tests/Classes/GLViewSurfaceFixture.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Api/ZEDILibrary.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"

namespace
{
const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
const std::vector<uint8_t> kRedPixel = {255, 0, 0};
const std::vector<uint8_t> kBluePixel = {0, 0, 255};

// The framebuffer entry points of either API, for the checks (both share enums).
template<class Function>
Function Entry(GLES::ClientAPI api, const char* name)
{
    const std::string full = std::string(name) + (api == GLES::ClientAPI::kES1 ? "OES" : "");
    return reinterpret_cast<Function>(GLES::GetProcAddress(full.c_str()));
}

struct SurfaceCase
{
    const char* name;
    bool depth;
    bool color32;
};

const SurfaceCase kSurfaceCases[] = {
    {"RGBA8WithDepth", true, true},
    {"RGBA8NoDepth", false, true},
    {"RGB565WithDepth", true, false},
    {"RGB565NoDepth", false, false},
};
}

class GLViewSurfaceTests : public GLViewSurfaceFixture, public testing::WithParamInterface<GLES::ClientAPI>
{
protected:
    void SetUp() override
    {
        SetUpSurface(GetParam(), true);
    }

    GLint AttachmentParameter(GLenum attachment, GLenum parameter)
    {
        auto get = Entry<void (*)(GLenum, GLenum, GLenum, GLint*)>(GetParam(), "glGetFramebufferAttachmentParameteriv");
        GLint value = 0;
        get(GL_FRAMEBUFFER, attachment, parameter, &value);
        return value;
    }

    GLint RenderbufferParameter(GLuint renderbuffer, GLenum parameter)
    {
        auto bind = Entry<void (*)(GLenum, GLuint)>(GetParam(), "glBindRenderbuffer");
        auto get = Entry<void (*)(GLenum, GLenum, GLint*)>(GetParam(), "glGetRenderbufferParameteriv");
        bind(GL_RENDERBUFFER, renderbuffer);
        GLint value = 0;
        get(GL_RENDERBUFFER, parameter, &value);
        return value;
    }

    GLenum FramebufferStatus()
    {
        return Entry<GLenum (*)(GLenum)>(GetParam(), "glCheckFramebufferStatus")(GL_FRAMEBUFFER);
    }

    void BindScreen()
    {
        Entry<void (*)(GLenum, GLuint)>(GetParam(), "glBindFramebuffer")(GL_FRAMEBUFFER,
                                                                         static_cast<GLuint>(GetScreenFramebuffer()));
    }
};

TEST_P(GLViewSurfaceTests, SurfaceMatchesTheViewInPixelsForEveryFormat)
{
    for (const SurfaceCase& surfaceCase : kSurfaceCases)
    {
        SCOPED_TRACE(surfaceCase.name);
        m_PlayerSettings->use32BitDisplayBuffer = surfaceCase.color32;
        m_Surface->use32bitColor = surfaceCase.color32;
        m_Surface->depthFormat = surfaceCase.depth ? GL_DEPTH_COMPONENT16 : 0;
        ASSERT_TRUE(CreateSurface(m_View, m_Surface));

        ASSERT_NE(m_Surface->renderbuffer, 0u);
        ASSERT_NE(m_Surface->framebuffer, 0u);
        EXPECT_EQ(m_Surface->width, kPointWidth * kScreenScale);
        EXPECT_EQ(m_Surface->height, kPointHeight * kScreenScale);
        EXPECT_EQ(GetContentScale(), kScreenScale);
        EXPECT_EQ(m_View->GetContentScaleFactor(), kScreenScale);
        EXPECT_EQ(GetScreenFramebuffer(), static_cast<int>(m_Surface->framebuffer));
        EXPECT_EQ(m_Surface->depthbuffer != 0, surfaceCase.depth);

        BindScreen();
        EXPECT_EQ(FramebufferStatus(), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        EXPECT_EQ(AttachmentParameter(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
                  static_cast<GLint>(m_Surface->renderbuffer));
        EXPECT_EQ(AttachmentParameter(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
                  surfaceCase.depth ? GL_RENDERBUFFER : GL_NONE);
        EXPECT_EQ(RenderbufferParameter(m_Surface->renderbuffer, GL_RENDERBUFFER_WIDTH), 64);
        EXPECT_EQ(RenderbufferParameter(m_Surface->renderbuffer, GL_RENDERBUFFER_HEIGHT), 48);
        EXPECT_EQ(RenderbufferParameter(m_Surface->renderbuffer, GL_RENDERBUFFER_GREEN_SIZE),
                  surfaceCase.color32 ? 8 : 6);
        if (surfaceCase.depth)
        {
            EXPECT_EQ(RenderbufferParameter(m_Surface->depthbuffer, GL_RENDERBUFFER_DEPTH_SIZE), 16);
        }
        DestroySurface(m_Surface);
        EXPECT_EQ(m_Surface->renderbuffer, 0u);
        EXPECT_EQ(m_Surface->framebuffer, 0u);
        EXPECT_EQ(m_Surface->depthbuffer, 0u);
    }
}

TEST_P(GLViewSurfaceTests, PresentShowsWhatWasDrawnTopRowFirst)
{
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    BindScreen();
    FillHalves(kBlue, kRed, 64, 48);
    PresentSurface(m_Surface);

    const GLDrawableLayer& layer = m_View->GetLayer();
    EXPECT_EQ(layer.GetPresentedFrameCount(), 1u);
    ASSERT_EQ(layer.GetPresentedWidth(), 64);
    ASSERT_EQ(layer.GetPresentedHeight(), 48);
    EXPECT_EQ(PresentedPixel(3, 0), kRedPixel);
    EXPECT_EQ(PresentedPixel(60, 47), kBluePixel);
}

TEST_P(GLViewSurfaceTests, NothingIsPresentedWhileSuppressedOrInactive)
{
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    SetSuppressPresent(true);
    PresentSurface(m_Surface);
    SetSuppressPresent(false);
    SetApplicationInactive(true);
    PresentFrameWithStats();
    EXPECT_EQ(m_View->GetLayer().GetPresentedFrameCount(), 0u);

    SetApplicationInactive(false);
    PresentFrameWithStats();
    EXPECT_EQ(m_View->GetLayer().GetPresentedFrameCount(), 1u);
}

TEST_P(GLViewSurfaceTests, PresentWorksFromAnotherCurrentContextAndRestoresIt)
{
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    BindScreen();
    FillHalves(kRed, kRed, 64, 48);
    GLES::Context other;
    GLES::DrawableDesc desc;
    desc.width = 8;
    desc.height = 8;
    ASSERT_TRUE(other.Create(GetParam(), desc));
    ASSERT_TRUE(other.IsCurrent());

    PresentSurface(m_Surface);
    EXPECT_TRUE(other.IsCurrent());
    EXPECT_EQ(m_View->GetLayer().GetPresentedFrameCount(), 1u);
    EXPECT_EQ(PresentedPixel(10, 10), kRedPixel);
    other.Destroy();
    m_Context.MakeCurrent();
}

TEST_P(GLViewSurfaceTests, ResizeReplacesTheBuffers)
{
    KitFileTestFolders folders;
    ASSERT_EQ(ZEDIZorvoPlayer::getInstance()->init(nullptr, 20), 100);
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    m_View->SetBounds(Rect{Point{}, Size{kPointHeight, kPointWidth}});
    DestroySurfaceWithContext(m_Surface);
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    EXPECT_EQ(m_Surface->width, 48.0f);
    EXPECT_EQ(m_Surface->height, 64.0f);
    EXPECT_EQ(RenderbufferParameter(m_Surface->renderbuffer, GL_RENDERBUFFER_WIDTH), 48);
    EXPECT_EQ(RenderbufferParameter(m_Surface->depthbuffer, GL_RENDERBUFFER_HEIGHT), 64);
    BindScreen();
    EXPECT_EQ(FramebufferStatus(), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // The AR library is told about every surface, not only the first.
    EXPECT_EQ(ZEDI::GetSurfaceSize().width, 48);
    EXPECT_EQ(ZEDI::GetSurfaceSize().height, 64);
    ZEDIZorvoPlayer::destroyInstance();
}

TEST_P(GLViewSurfaceTests, FailedStorageLeavesNoSurfaceAndPresentReportsIt)
{
    m_View->SetBounds(Rect{});
    testing::internal::CaptureStdout();
    EXPECT_TRUE(CreateSurface(m_View, m_Surface));
    PresentSurface(m_Surface);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m_Surface->renderbuffer, 0u);
    EXPECT_EQ(m_Surface->framebuffer, 0u);
    EXPECT_NE(output.find("FAILED allocating render buffer storage from gles context\n"), std::string::npos);
    EXPECT_NE(output.find("failed to present renderbuffer (Classes/iPhone_GlesSupport.cpp:"), std::string::npos);
    EXPECT_EQ(m_View->GetLayer().GetPresentedFrameCount(), 0u);
}

TEST_P(GLViewSurfaceTests, WithoutTheShellContextNothingIsCreatedOrPresented)
{
    SetShellGLContext(nullptr);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(CreateSurface(m_View, m_Surface));
    PresentSurface(m_Surface);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m_Surface->renderbuffer, 0u);
    EXPECT_NE(output.find("FAILED allocating render buffer storage from gles context\n"), std::string::npos);
    EXPECT_EQ(m_View->GetLayer().GetPresentedFrameCount(), 0u);
}

TEST_P(GLViewSurfaceTests, SurfaceOfAnotherViewIsRefused)
{
    EAGLView other(Rect{Point{}, Size{8.0f, 8.0f}});
    LogRecorder logs;
    EXPECT_FALSE(CreateSurface(&other, m_Surface));
    EXPECT_EQ(logs.WithMessage("eaglLayer == [view layer]").size(), 1u);
    EXPECT_EQ(m_Surface->renderbuffer, 0u);
}

TEST_P(GLViewSurfaceTests, IncompleteFramebufferIsReported)
{
    // A colour format where depth belongs cannot complete the framebuffer.
    m_Surface->depthFormat = GL_RGBA4;
    LogRecorder logs;
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    bool reported = false;
    for (const RecordedLog& log : logs.Logs())
        reported = reported || log.message.rfind("OpenGLES: framebuffer incomplete", 0) == 0;
    EXPECT_TRUE(reported);
}

TEST_P(GLViewSurfaceTests, TargetResolutionOtherThanZeroOrTwoKeepsPointSize)
{
    for (int targetResolution : {1, 3})
    {
        ResetGLViewSurfaceState();
        SetShellGLContext(&m_Context);
        m_Surface->layer = &m_View->GetLayer();
        m_View->SetContentScaleFactor(1.0f);
        m_PlayerSettings->targetResolution = targetResolution;
        ASSERT_TRUE(CreateSurface(m_View, m_Surface));
        EXPECT_EQ(m_Surface->width, kPointWidth);
        EXPECT_EQ(m_Surface->height, kPointHeight);
        EXPECT_EQ(GetContentScale(), 1.0f);
        EXPECT_EQ(m_View->GetContentScaleFactor(), 1.0f);
        DestroySurface(m_Surface);
    }
}

TEST_P(GLViewSurfaceTests, ColourDepthChangeRebuildsEveryBufferAtTheNextPresent)
{
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    PresentSurface(m_Surface);
    EXPECT_EQ(RenderbufferParameter(m_Surface->renderbuffer, GL_RENDERBUFFER_GREEN_SIZE), 8);

    m_PlayerSettings->use32BitDisplayBuffer = false;
    PresentSurface(m_Surface);
    EXPECT_FALSE(m_Surface->use32bitColor);
    EXPECT_EQ(m_Surface->colorFormat, kGLColorFormatRGB565);
    EXPECT_EQ(RenderbufferParameter(m_Surface->renderbuffer, GL_RENDERBUFFER_GREEN_SIZE), 6);
    EXPECT_NE(m_Surface->depthbuffer, 0u);
    BindScreen();
    EXPECT_EQ(FramebufferStatus(), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    FillHalves(kRed, kRed, 64, 48);
    PresentSurface(m_Surface);
    EXPECT_EQ(PresentedPixel(1, 1), kRedPixel);
}

TEST_P(GLViewSurfaceTests, WithoutMultisampleEntryPointsAntiAliasingIsIgnored)
{
    // Mesa under ES 2.0 or 1.1 has neither the storage nor the resolve call.
    SetMultisampleSupported(true);
    EXPECT_FALSE(IsMultisampleSupported());
    SetFirstLevelLoaded(true);
    m_QualitySettings->SetAntiAliasing(4);
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    PresentSurface(m_Surface);
    EXPECT_EQ(m_Surface->sampleCount, 0);
    EXPECT_EQ(m_Surface->msaaFramebuffer, 0u);
    EXPECT_FALSE(NeedsMultisampleResolve(12345));
    EXPECT_FALSE(ResolveMultisampledFramebuffer(12345, 0, 0, 0, 0));
}

TEST_P(GLViewSurfaceTests, DiscardFollowsTheExtension)
{
    SetDiscardSupported(true);
    EXPECT_EQ(IsDiscardSupported(), m_Context.HasGLExtension("GL_EXT_discard_framebuffer"));
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    BindScreen();
    FillHalves(kBlue, kBlue, 64, 48);
    PresentSurface(m_Surface);
    // Discarding depth and stencil keeps the colour that is shown.
    EXPECT_EQ(PresentedPixel(5, 5), kBluePixel);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(BothAPIs, GLViewSurfaceTests, testing::Values(GLES::ClientAPI::kES2, GLES::ClientAPI::kES1),
                         [](const testing::TestParamInfo<GLES::ClientAPI>& info) {
                             return info.param == GLES::ClientAPI::kES2 ? "ES2" : "ES1";
                         });
