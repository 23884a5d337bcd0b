#include "Platform/UI/GLDrawableLayer.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <array>
#include <set>

#include "Platform/GLES/GLESReadPixels.h"
#include "Platform/UI/ImageView.h"
#include "Platform/Foundation/Bundle.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"
#include "Tests/Platform/GLES/TestPNG.h"

// A layer on a real Mesa ES 2.0 context, its renderbuffer attached to a framebuffer.
class GLDrawableLayerTests : public testing::Test
{
protected:
    void SetUp() override
    {
        GLES::DrawableDesc desc;
        desc.width = 8;
        desc.height = 8;
        if (!m_Context.Create(GLES::ClientAPI::kES2, desc))
            GTEST_SKIP() << m_Context.LastError();
        ASSERT_TRUE(m_GL.Load(m_Context));
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glGenFramebuffers(1, &m_Framebuffer);
        m_Layer.SetPixelSize(6, 4);
    }

    void TearDown() override
    {
        if (!m_Context.IsCreated())
            return;
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Renderbuffer);
    }

    void AttachAndClear(float red, float green, float blue)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        glClearColor(red, green, blue, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
    }

    GLES::Context m_Context;
    GLFramebufferFunctions m_GL;
    GLDrawableLayer m_Layer;
    GLuint m_Renderbuffer = 0;
    GLuint m_Framebuffer = 0;
};

TEST_F(GLDrawableLayerTests, StorageIsRefusedWithoutPixelsBeyondTheLimitOrForAnotherBinding)
{
    m_Layer.SetPixelSize(0, 4);
    EXPECT_FALSE(m_Layer.AllocateRenderbufferStorage(m_GL, m_Renderbuffer));
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    m_Layer.SetPixelSize(maxSize + 1, 4);
    EXPECT_FALSE(m_Layer.AllocateRenderbufferStorage(m_GL, m_Renderbuffer));
    m_Layer.SetPixelSize(6, 4);
    EXPECT_FALSE(m_Layer.AllocateRenderbufferStorage(m_GL, m_Renderbuffer + 100));
    EXPECT_EQ(m_Layer.GetStorageRenderbuffer(), 0u);
    EXPECT_TRUE(m_Layer.AllocateRenderbufferStorage(m_GL, m_Renderbuffer));
    EXPECT_EQ(m_Layer.GetStorageRenderbuffer(), m_Renderbuffer);
}

TEST_F(GLDrawableLayerTests, PresentNeedsTheStorageRenderbufferOnTheBoundFramebuffer)
{
    std::vector<uint8_t> shown;
    m_Layer.SetPictureTarget([&](const std::vector<uint8_t>& rgbaTopFirst, int, int) { shown = rgbaTopFirst; });
    ASSERT_TRUE(m_Layer.AllocateRenderbufferStorage(m_GL, m_Renderbuffer));
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    EXPECT_FALSE(m_Layer.PresentRenderbuffer(m_GL, m_Renderbuffer));
    AttachAndClear(0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(m_Layer.PresentRenderbuffer(m_GL, m_Renderbuffer));
    EXPECT_EQ(m_Layer.GetPresentedFrameCount(), 1u);
    EXPECT_EQ(m_Layer.GetPresentedWidth(), 6);
    EXPECT_EQ(m_Layer.GetPresentedHeight(), 4);
    ASSERT_EQ(shown.size(), 6u * 4u * 4u);
    EXPECT_EQ(shown[1], 255);

    m_Layer.ReleaseRenderbufferStorage(m_GL, m_Renderbuffer);
    EXPECT_FALSE(m_Layer.PresentRenderbuffer(m_GL, m_Renderbuffer));
    EXPECT_EQ(m_Layer.GetPresentedFrameCount(), 1u);
}

TEST_F(GLDrawableLayerTests, CapturePrefixWritesNumberedFrames)
{
    TemporaryFolder folder;
    m_Layer.SetPresentCapturePrefix(folder.File("frame-"));
    m_Layer.SetDrawableProperties({true, false, GLES::ColorFormat::kRGB565});
    ASSERT_TRUE(m_Layer.AllocateRenderbufferStorage(m_GL, m_Renderbuffer));
    AttachAndClear(1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(m_Layer.PresentRenderbuffer(m_GL, m_Renderbuffer));
    ASSERT_TRUE(m_Layer.PresentRenderbuffer(m_GL, m_Renderbuffer));
    ASSERT_TRUE(m_Layer.FinishCapture());
    const DecodedPNG second = ReadPNGAsRGB(folder.File("frame-000001.png"));
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.width, 6);
    EXPECT_EQ(second.rgb[0], 255);
    EXPECT_EQ(second.rgb[1], 0);
    EXPECT_TRUE(ReadPNGAsRGB(folder.File("frame-000000.png")).ok);
}

// A 16-bit drawable's capture is read back as its 5-6-5 words and widened by
// the writer: the file holds, pixel for pixel and row for row, what GL reads
// back from it as RGBA8. The quarters of the picture are cleared to colours
// whose channels fall between the 5- and 6-bit steps, and wider than the
// writer's vector filter.
TEST_F(GLDrawableLayerTests, ASixteenBitCaptureHoldsThePixelsGLReadsBackWide)
{
    constexpr int kWidth = 37, kHeight = 10;
    TemporaryFolder folder;
    m_Layer.SetPixelSize(kWidth, kHeight);
    m_Layer.SetPresentCapturePrefix(folder.File("frame-"));
    m_Layer.SetDrawableProperties({true, false, GLES::ColorFormat::kRGB565});
    ASSERT_TRUE(m_Layer.AllocateRenderbufferStorage(m_GL, m_Renderbuffer));
    AttachAndClear(0.1f, 0.9f, 0.33f);
    glEnable(GL_SCISSOR_TEST);
    const float colours[3][3] = {{0.97f, 0.02f, 0.5f}, {0.51f, 0.49f, 1.0f}, {0.0f, 0.27f, 0.73f}};
    for (int quarter = 0; quarter < 3; ++quarter)
    {
        glScissor(quarter * 11, quarter * 3, 11 + quarter, 4);
        glClearColor(colours[quarter][0], colours[quarter][1], colours[quarter][2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    std::vector<uint8_t> wide;
    ASSERT_EQ(GLES::ReadPixelsTopFirst(kWidth, kHeight, wide), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_TRUE(m_Layer.PresentRenderbuffer(m_GL, m_Renderbuffer));
    ASSERT_TRUE(m_Layer.FinishCapture());
    const DecodedPNG png = ReadPNGAsRGB(folder.File("frame-000000.png"));
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.width, kWidth);
    ASSERT_EQ(png.height, kHeight);
    int differing = 0;
    for (size_t pixel = 0; pixel < static_cast<size_t>(kWidth) * kHeight; ++pixel)
        for (size_t channel = 0; channel < 3; ++channel)
            differing += png.rgb[pixel * 3 + channel] != wide[pixel * 4 + channel];
    EXPECT_EQ(differing, 0);
    // Four colours, not one: the pattern reached the file.
    std::set<std::array<uint8_t, 3>> shown;
    for (size_t at = 0; at < png.rgb.size(); at += 3)
        shown.insert({png.rgb[at], png.rgb[at + 1], png.rgb[at + 2]});
    EXPECT_EQ(shown.size(), 4u);
}

// A window shows what the capture writes; a refused present shows nothing.
TEST_F(GLDrawableLayerTests, ThePictureTargetGetsEveryPresentedPicture)
{
    int pictures = 0;
    std::vector<uint8_t> shown;
    m_Layer.SetPictureTarget([&](const std::vector<uint8_t>& rgbaTopFirst, int width, int height) {
        ++pictures;
        shown = rgbaTopFirst;
        EXPECT_EQ(width, 6);
        EXPECT_EQ(height, 4);
    });
    ASSERT_TRUE(m_Layer.AllocateRenderbufferStorage(m_GL, m_Renderbuffer));
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    EXPECT_FALSE(m_Layer.PresentRenderbuffer(m_GL, m_Renderbuffer));
    EXPECT_EQ(pictures, 0);
    AttachAndClear(0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(m_Layer.PresentRenderbuffer(m_GL, m_Renderbuffer));
    AttachAndClear(1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(m_Layer.PresentRenderbuffer(m_GL, m_Renderbuffer));
    EXPECT_EQ(pictures, 2);
    ASSERT_EQ(shown.size(), 6u * 4u * 4u);
    EXPECT_EQ(shown[0], 255);
    EXPECT_EQ(shown[2], 0);
}

// A present with nothing to read back still hands the frame to GL, as a
// swap would: the software rasteriser otherwise bins frame after frame into
// one scene and holds tens of megabytes until it fills.
TEST_F(GLDrawableLayerTests, APresentWithoutReadBackLetsGLFinishTheFrame)
{
    m_Layer.SetPixelSize(512, 512);
    ASSERT_TRUE(m_Layer.AllocateRenderbufferStorage(m_GL, m_Renderbuffer));
    AttachAndClear(0.0f, 0.0f, 0.0f);
    glEnable(GL_SCISSOR_TEST);
    const auto heapBytes = [] {
        const struct mallinfo2 heap = mallinfo2();
        return heap.uordblks + heap.hblkhd;
    };
    const auto drawAndPresent = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame)
        {
            // Scissored clears are binned to every tile they touch.
            for (int k = 0; k < 16; ++k)
            {
                glScissor(k, k, 448, 448);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            ASSERT_TRUE(m_Layer.PresentRenderbuffer(m_GL, m_Renderbuffer));
        }
    };
    drawAndPresent(10);
    const size_t settled = heapBytes();
    drawAndPresent(100);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_LT(heapBytes(), settled + (4u << 20));
}

TEST(ImageViewTests, ShowsOnlyPlainNamesFoundInTheBundle)
{
    TemporaryFolder bundle;
    const std::string previous = GetMainBundlePath();
    SetMainBundlePath(bundle.Path());
    bundle.Write("Default.png", "image");
    ImageView view(Rect{});
    view.SetImageNamed("Default");
    EXPECT_EQ(view.GetImagePath(), bundle.File("Default.png"));
    view.SetImageNamed("../Default");
    EXPECT_FALSE(view.HasImage());
    EXPECT_EQ(view.GetImageName(), "../Default");
    view.SetImageNamed("Missing");
    EXPECT_FALSE(view.HasImage());
    SetMainBundlePath(previous);
}
