#include "Platform/GLES/GLESContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include <sched.h>

#include "Platform/GLES/GLESExtensions.h"
#include "Tests/Platform/GLES/TestPicture.h"

namespace
{
// Odd width: RGBA rows of 132 bytes are not a multiple of 8, so a read-back
// that kept a caller's pack alignment of 8 would shear the picture.
constexpr int kWidth = 33;
constexpr int kHeight = 20;

class GLESContextES2Test : public ::testing::TestWithParam<GLES::ColorFormat>
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Context.Create(GLES::ClientAPI::kES2, Desc())) << m_Context.LastError(); }

    GLES::DrawableDesc Desc() const
    {
        GLES::DrawableDesc desc;
        desc.width = kWidth;
        desc.height = kHeight;
        desc.colorFormat = GetParam();
        return desc;
    }

    GLES::Context m_Context;
};

TEST_P(GLESContextES2Test, IsAnES20ContextWithTheAskedColourDepth)
{
    EXPECT_TRUE(m_Context.IsCurrent());
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::strncmp(version, "OpenGL ES 2.0", 13), 0) << version;
    GLint red = 0, green = 0, blue = 0, alpha = 0, depth = 0;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    if (GetParam() == GLES::ColorFormat::kRGBA8)
        EXPECT_EQ((std::vector<GLint>{red, green, blue, alpha}), (std::vector<GLint>{8, 8, 8, 8}));
    else
        EXPECT_EQ((std::vector<GLint>{red, green, blue, alpha}), (std::vector<GLint>{5, 6, 5, 0}));
    EXPECT_EQ(depth, 16);
}

TEST_P(GLESContextES2Test, ReadsBackTopRowFirstWhateverThePackAlignment)
{
    DrawTestPicture(kWidth, kHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(m_Context.ReadDrawablePixels(pixels)) << m_Context.LastError();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
    EXPECT_EQ(CountPictureMismatches(pixels, 4, kWidth, kHeight), 0);
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
}

TEST_P(GLESContextES2Test, CapturesTheDrawableToAPNG)
{
    DrawTestPicture(kWidth, kHeight);
    const std::string path = TestOutputPath("es2_capture.png");
    ASSERT_TRUE(m_Context.CaptureToPNG(path)) << m_Context.LastError();
    ExpectPNGShowsTestPicture(path, kWidth, kHeight);
}

TEST_P(GLESContextES2Test, CapturesTheDrawableNotTheBoundFramebuffer)
{
    DrawTestPicture(kWidth, kHeight);
    GLuint renderbuffer = 0, framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB565, kWidth, kHeight);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    std::vector<uint8_t> pixels;
    ASSERT_TRUE(m_Context.ReadDrawablePixels(pixels)) << m_Context.LastError();
    EXPECT_EQ(CountPictureMismatches(pixels, 4, kWidth, kHeight), 0);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(framebuffer));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
}

TEST_P(GLESContextES2Test, PresentCountsFramesAndCapturesEachWhenAsked)
{
    EXPECT_EQ(m_Context.GetPresentedFrameCount(), 0u);
    EXPECT_TRUE(m_Context.Present());
    const std::string prefix = TestOutputPath("frame_");
    m_Context.SetPresentCapturePrefix(prefix);
    DrawTestPicture(kWidth, kHeight);
    EXPECT_TRUE(m_Context.Present());
    EXPECT_TRUE(m_Context.Present());
    m_Context.SetPresentCapturePrefix("");
    EXPECT_TRUE(m_Context.Present());
    EXPECT_EQ(m_Context.GetPresentedFrameCount(), 4u);

    EXPECT_FALSE(std::filesystem::exists(prefix + "000000.png"));
    for (const char* number : {"000001", "000002"})
    {
        ExpectPNGShowsTestPicture(prefix + number + ".png", kWidth, kHeight);
    }
    EXPECT_FALSE(std::filesystem::exists(prefix + "000003.png"));
}

TEST_P(GLESContextES2Test, ReportsCapturesThatCannotBeWritten)
{
    const std::string missing = "/nonexistent-directory/capture.png";
    EXPECT_FALSE(m_Context.CaptureToPNG(missing));
    EXPECT_NE(m_Context.LastError().find(missing), std::string::npos) << m_Context.LastError();
    EXPECT_FALSE(m_Context.CaptureToPNG(::testing::TempDir()));

    m_Context.SetPresentCapturePrefix("/nonexistent-directory/frame_");
    EXPECT_FALSE(m_Context.Present());
    EXPECT_EQ(m_Context.GetPresentedFrameCount(), 1u);
}

TEST_P(GLESContextES2Test, ReadBackNeedsTheContextCurrent)
{
    ASSERT_TRUE(GLES::Context::ReleaseCurrent());
    EXPECT_FALSE(m_Context.IsCurrent());
    std::vector<uint8_t> pixels = {1, 2, 3};
    EXPECT_FALSE(m_Context.ReadDrawablePixels(pixels));
    EXPECT_TRUE(pixels.empty());
    EXPECT_FALSE(m_Context.HasGLExtension("GL_OES_rgb8_rgba8"));
    ASSERT_TRUE(m_Context.MakeCurrent());
    EXPECT_TRUE(m_Context.IsCurrent());
}

TEST_P(GLESContextES2Test, ExtensionQueryFollowsTheDriverList)
{
    const std::string list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string first = list.substr(0, list.find(' '));
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(m_Context.HasGLExtension(first.c_str()));
    EXPECT_FALSE(m_Context.HasGLExtension(first.substr(0, first.size() - 1).c_str()));
    EXPECT_FALSE(m_Context.HasGLExtension("GL_ZORVO_not_an_extension"));
}

TEST_P(GLESContextES2Test, EntryPointsResolveThroughEGL)
{
    using GetStringFunction = const GLubyte* (*)(GLenum);
    const auto getString = reinterpret_cast<GetStringFunction>(GLES::GetProcAddress("glGetString"));
    ASSERT_NE(getString, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(getString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    EXPECT_EQ(GLES::GetProcAddress(nullptr), nullptr);
}

// This process's threads, from /proc.
std::set<pid_t> ThreadsOfThisProcess()
{
    std::set<pid_t> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        threads.insert(static_cast<pid_t>(std::stol(task.path().filename().string())));
    return threads;
}

// The threads the driver starts for a context and its display, the software
// rasteriser's, wait for a free core rather than take the one of the thread
// whose flush woke them: at the normal policy one kept the main thread off
// its core for a whole slice in the middle of a frame. The creating thread
// keeps its own policy.
TEST_P(GLESContextES2Test, TheThreadsTheDriverStartsRunUnderTheBatchPolicy)
{
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr || std::strstr(renderer, "llvmpipe") == nullptr)
        GTEST_SKIP() << "a driver without rasteriser threads: " << (renderer != nullptr ? renderer : "none");
    // The display, and with it the driver's threads, is made anew once no context holds it.
    m_Context.Destroy();
    const std::set<pid_t> before = ThreadsOfThisProcess();
    GLES::Context context;
    ASSERT_TRUE(context.Create(GLES::ClientAPI::kES2, Desc())) << context.LastError();
    int started = 0;
    for (const pid_t thread : ThreadsOfThisProcess())
        if (before.count(thread) == 0)
        {
            ++started;
            EXPECT_EQ(sched_getscheduler(thread), SCHED_BATCH) << "thread " << thread;
        }
    EXPECT_GT(started, 0);
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
}

INSTANTIATE_TEST_SUITE_P(ColourFormats, GLESContextES2Test,
                         ::testing::Values(GLES::ColorFormat::kRGBA8, GLES::ColorFormat::kRGB565),
                         [](const ::testing::TestParamInfo<GLES::ColorFormat>& info) {
                             return info.param == GLES::ColorFormat::kRGBA8 ? "RGBA8" : "RGB565";
                         });

TEST(GLESContextTest, RejectsInvalidSizes)
{
    const int sizes[][2] = {{0, 16}, {16, 0}, {-4, 16}, {16, -4}, {1 << 20, 16}};
    for (const auto& size : sizes)
    {
        GLES::Context context;
        GLES::DrawableDesc desc;
        desc.width = size[0];
        desc.height = size[1];
        EXPECT_FALSE(context.Create(GLES::ClientAPI::kES2, desc)) << size[0] << "x" << size[1];
        EXPECT_FALSE(context.IsCreated());
        EXPECT_FALSE(context.LastError().empty());
        EXPECT_FALSE(context.MakeCurrent());
        EXPECT_FALSE(context.Present());
        EXPECT_EQ(context.GetPresentedFrameCount(), 0u);
    }
}

TEST(GLESContextTest, WithoutDepthTheDrawableHasNoDepthBuffer)
{
    GLES::Context context;
    GLES::DrawableDesc desc;
    desc.width = 8;
    desc.height = 8;
    desc.depthFormat = GLES::DepthFormat::kNone;
    ASSERT_TRUE(context.Create(GLES::ClientAPI::kES2, desc)) << context.LastError();
    GLint depth = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_EQ(depth, 0);
}

TEST(GLESContextTest, DestroyLeavesNoContextCurrentAndRecreates)
{
    GLES::Context context;
    GLES::DrawableDesc desc;
    desc.width = 8;
    desc.height = 4;
    ASSERT_TRUE(context.Create(GLES::ClientAPI::kES2, desc));
    context.Present();
    context.Destroy();
    EXPECT_FALSE(context.IsCreated());
    EXPECT_FALSE(context.IsCurrent());
    desc.width = 5;
    ASSERT_TRUE(context.Create(GLES::ClientAPI::kES2, desc)) << context.LastError();
    EXPECT_EQ(context.GetPresentedFrameCount(), 0u);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(context.ReadDrawablePixels(pixels));
    EXPECT_EQ(pixels.size(), 5u * 4u * 4u);
}

TEST(GLESContextTest, ScopedCurrentRestoresWhateverWasCurrent)
{
    GLES::DrawableDesc desc;
    desc.width = 4;
    desc.height = 4;
    GLES::Context shell, other;
    ASSERT_TRUE(shell.Create(GLES::ClientAPI::kES2, desc));
    ASSERT_TRUE(other.Create(GLES::ClientAPI::kES2, desc));
    ASSERT_TRUE(other.IsCurrent());
    {
        GLES::ScopedCurrent scope(shell);
        EXPECT_TRUE(scope.IsActive());
        EXPECT_TRUE(shell.IsCurrent());
    }
    EXPECT_TRUE(other.IsCurrent());

    ASSERT_TRUE(GLES::Context::ReleaseCurrent());
    {
        GLES::ScopedCurrent scope(shell);
        EXPECT_TRUE(shell.IsCurrent());
    }
    EXPECT_FALSE(shell.IsCurrent());
    EXPECT_FALSE(other.IsCurrent());

    GLES::Context never;
    GLES::ScopedCurrent failed(never);
    EXPECT_FALSE(failed.IsActive());
}
}
