#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderValues.h"
#include "Tests/Runtime/GfxDevice/MipLevelExpectations.h"
#include "Tests/Runtime/GfxDevice/opengles/ContextDeviceGLES.h"
#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"

namespace
{
class ShaderStateGLESTests : public RecordedDeviceGLES
{
protected:
    void SetUp() override
    {
        RecordedDeviceGLES::SetUp();
        // The shader runtime's start-up lets the device read the sheets.
        Vantrel::InstallShaderValueResolver();
    }
    void TearDown() override
    {
        m_Sheet->Release();
        Vantrel::CleanupShaderGlobals();
        RecordedDeviceGLES::TearDown();
    }
    Vantrel::PropertySheet* m_Sheet = new Vantrel::PropertySheet();
};

using MipMappedTargetGLESTests = ContextDeviceGLES;
}

TEST_F(ShaderStateGLESTests, ResolvedStateReachesGLWithTheSheetValues)
{
    const FastPropertyName cutoff("_StateTestCutoff");
    const FastPropertyName fogEnd("_StateTestFogEnd");
    const FastPropertyName tint("_StateTestTint");
    m_Sheet->SetFloat(cutoff, 0.25f);
    Vantrel::GetGlobalProperties().SetFloat(fogEnd, 20.0f);  // the material lacks it: the global value
    m_Sheet->SetVector(tint, Vector4f(0.5f, 0.25f, 0.75f, 1.0f));

    BlendStateDesc alphaTest;
    alphaTest.alphaTest = kFuncGreater;
    Device().SetBlendStateResolved(Device().CreateBlendState(alphaTest), Vantrel::FloatValue(cutoff), m_Sheet);
    EXPECT_TRUE(Calls().HasCall("glAlphaFunc", {GL_GREATER, 0.25})) << Calls().Describe();

    Device().EnableFogResolved(kFogLinear, Vantrel::FloatValue(1.0f), Vantrel::FloatValue(fogEnd),
                               Vantrel::FloatValue(0.5f), Vantrel::VectorValue(tint), m_Sheet);
    EXPECT_TRUE(Calls().HasCall("glFogf", {GL_FOG_END, 20.0})) << Calls().Describe();
    const std::vector<GLESRecordedCall> fogColor = Calls().GetCallsNamed("glFogfv");
    ASSERT_EQ(fogColor.size(), 1u);
    EXPECT_EQ(fogColor[0].floats[2], 0.75f);

    Device().SetLightingState(true, false, kColorMatDisabled);
    Calls().Clear();
    const Vantrel::VectorValue white(1, 1, 1, 1);
    Device().SetMaterialResolved(white, Vantrel::VectorValue(tint), white, white, Vantrel::FloatValue(0.5f), m_Sheet);
    bool diffuseSent = false;
    for (const GLESRecordedCall& call : Calls().GetCallsNamed("glMaterialfv"))
        if (call.args[1] == GL_DIFFUSE)
        {
            diffuseSent = true;
            EXPECT_EQ(call.floats[1], 0.25f);
        }
    EXPECT_TRUE(diffuseSent) << Calls().Describe();

    Calls().Clear();
    Device().SetColorResolved(Vantrel::VectorValue(tint), m_Sheet);
    EXPECT_TRUE(Calls().HasCall("glColor4f", {0.5, 0.25, 0.75, 1.0})) << Calls().Describe();
}

TEST_F(ShaderStateGLESTests, ProgramsAreRefused)
{
    Vantrel::Program* program = new Vantrel::Program(1);
    Device().SetShaders(program, nullptr, m_Sheet);
    EXPECT_EQ(m_Log.Containing("Shaders are not supported by OpenGLES!").size(), 1u);
    EXPECT_FALSE(Device().IsShaderActive());
    Device().DestroyGpuProgram(program);
}

TEST_F(MipMappedTargetGLESTests, LeavingTheTargetRegeneratesItsLevels)
{
    const TextureID texture = Device().CreateTextureID();
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(texture, 8, 8, kRTFormatARGB32, kSurfaceCreateMipmap);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 8, 8, kDepthFormat16);
    ASSERT_NE(color, nullptr);
    ASSERT_TRUE(Device().SetRenderTargets(1, &color, depth, 0, 0));
    FillHalfGreenHalfRed(Device());
    ASSERT_TRUE(Device().SetRenderTargets(0, nullptr, nullptr, 0, -1));

    const GLESFunctions& gl = GetGLESFunctions();
    GLuint readFramebuffer = 0;
    gl.GenFramebuffersOES(1, &readFramebuffer);
    gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, readFramebuffer);
    gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                               static_cast<GLuint>(texture), 1);
    ASSERT_EQ(gl.CheckFramebufferStatusOES(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
    std::vector<uint8_t> level1(4 * 4 * 4);
    gl.ReadPixels(0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, level1.data());
    gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, 0);
    gl.DeleteFramebuffersOES(1, &readFramebuffer);
    ExpectHalfGreenHalfRedLevel1(level1);
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);
}
