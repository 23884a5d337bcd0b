#include "Platform/GLES/GLESContext.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "Tests/Platform/GLES/TestPicture.h"

namespace
{
constexpr int kWidth = 17;
constexpr int kHeight = 12;

class GLESContextES1Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLES::DrawableDesc desc;
        desc.width = kWidth;
        desc.height = kHeight;
        desc.colorFormat = GLES::ColorFormat::kRGB565;
        ASSERT_TRUE(m_Context.Create(GLES::ClientAPI::kES1, desc)) << m_Context.LastError();
    }

    GLES::Context m_Context;
};

TEST_F(GLESContextES1Test, IsAnES11CommonContext)
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::strncmp(version, "OpenGL ES-CM 1.1", 16), 0) << version;
    EXPECT_EQ(m_Context.GetClientAPI(), GLES::ClientAPI::kES1);
}

TEST_F(GLESContextES1Test, ReadsBackAndCapturesTheClearedPicture)
{
    DrawTestPicture(kWidth, kHeight);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(m_Context.ReadDrawablePixels(pixels)) << m_Context.LastError();
    EXPECT_EQ(CountPictureMismatches(pixels, 4, kWidth, kHeight), 0);

    const std::string path = TestOutputPath("es1_capture.png");
    ASSERT_TRUE(m_Context.CaptureToPNG(path)) << m_Context.LastError();
    ExpectPNGShowsTestPicture(path, kWidth, kHeight);
}

TEST_F(GLESContextES1Test, FixedFunctionDrawingReachesTheCapture)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A quad over the left half of the drawable, in white.
    const GLfloat quad[] = {-1.0f, -1.0f, 0.0f, -1.0f, -1.0f, 1.0f, 0.0f, 1.0f};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, quad);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);

    std::vector<uint8_t> pixels;
    ASSERT_TRUE(m_Context.ReadDrawablePixels(pixels)) << m_Context.LastError();
    const int leftOfMiddle = kWidth / 2 - 1, rightOfMiddle = kWidth / 2 + 1;
    for (int y = 0; y < kHeight; ++y)
    {
        EXPECT_EQ(pixels[(static_cast<size_t>(y) * kWidth + leftOfMiddle) * 4], 255) << "row " << y;
        EXPECT_EQ(pixels[(static_cast<size_t>(y) * kWidth + rightOfMiddle) * 4], 0) << "row " << y;
    }
}
}
