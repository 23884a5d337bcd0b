#include "Classes/iPhone_GlesSupport.h"

#include <gtest/gtest.h>

#include "Runtime/Settings/QualitySettings.h"
#include "Tests/Classes/GLViewSurfaceFixture.h"

// These run on Mesa's newer context, which has multisample storage and the
// resolve blit (the test entry leaves the ES 2.0 override out).
class GLViewMultisampleTests : public GLViewSurfaceFixture
{
protected:
    void SetUp() override
    {
        if (!SetUpSurface(GLES::ClientAPI::kES2, true))
            return;
        SetMultisampleSupported(true);
        if (!IsMultisampleSupported())
            GTEST_SKIP() << "the context has no multisample storage";
    }

    static GLint Samples(GLuint renderbuffer)
    {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        GLint samples = 0;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, 0x8CAB /* GL_RENDERBUFFER_SAMPLES */, &samples);
        return samples;
    }
};

namespace
{
const float kGreen[4] = {0.0f, 1.0f, 0.0f, 1.0f};
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const std::vector<uint8_t> kGreenPixel = {0, 255, 0};
const std::vector<uint8_t> kWhitePixel = {255, 255, 255};
}

TEST_F(GLViewMultisampleTests, RendersIntoTheMultisampleFramebufferAndResolvesOnPresent)
{
    m_Surface->sampleCount = 4;
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    ASSERT_NE(m_Surface->msaaFramebuffer, 0u);
    EXPECT_EQ(m_Surface->depthbuffer, 0u);
    EXPECT_NE(m_Surface->msaaDepthbuffer, 0u);
    EXPECT_EQ(GetScreenFramebuffer(), static_cast<int>(m_Surface->msaaFramebuffer));
    EXPECT_GE(Samples(m_Surface->msaaRenderbuffer), 4);
    EXPECT_TRUE(NeedsMultisampleResolve(0));
    EXPECT_FALSE(NeedsMultisampleResolve(m_Surface->framebuffer));
    EXPECT_FALSE(NeedsMultisampleResolve(m_Surface->msaaFramebuffer));

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(GetScreenFramebuffer()));
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    FillHalves(kGreen, kWhite, 64, 48);
    PresentSurface(m_Surface);
    EXPECT_EQ(PresentedPixel(2, 2), kWhitePixel);
    EXPECT_EQ(PresentedPixel(2, 45), kGreenPixel);

    // Before the first level the anti-aliasing setting does not count: back to one sample.
    EXPECT_EQ(m_Surface->sampleCount, 0);
    EXPECT_EQ(m_Surface->msaaFramebuffer, 0u);
    EXPECT_NE(m_Surface->depthbuffer, 0u);
    EXPECT_EQ(GetScreenFramebuffer(), static_cast<int>(m_Surface->framebuffer));
}

TEST_F(GLViewMultisampleTests, AntiAliasingIsTakenAfterTheFirstLevelAndClampedToFour)
{
    SetFirstLevelLoaded(true);
    m_QualitySettings->SetAntiAliasing(8);
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    EXPECT_EQ(m_Surface->sampleCount, 0);
    PresentSurface(m_Surface);
    EXPECT_EQ(m_Surface->sampleCount, 4);
    ASSERT_NE(m_Surface->msaaFramebuffer, 0u);
    EXPECT_EQ(GetScreenFramebuffer(), static_cast<int>(m_Surface->msaaFramebuffer));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(m_Surface->msaaFramebuffer));
}

TEST_F(GLViewMultisampleTests, ResolvesTheScreenIntoARenderTexture)
{
    m_Surface->sampleCount = 4;
    ASSERT_TRUE(CreateSurface(m_View, m_Surface));
    glBindFramebuffer(GL_FRAMEBUFFER, m_Surface->msaaFramebuffer);
    FillHalves(kGreen, kGreen, 64, 48);

    GLuint texture = 0, target = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 48, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Surface->framebuffer);

    ASSERT_TRUE(ResolveMultisampledFramebuffer(target, texture, 0, 0, 0));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(m_Surface->framebuffer));

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    uint8_t pixel[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[2], 0);
    glDeleteFramebuffers(1, &target);
    glDeleteTextures(1, &texture);
}
