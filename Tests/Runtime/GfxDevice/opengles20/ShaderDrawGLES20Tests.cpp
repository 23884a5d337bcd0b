#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "External/vantrel/Library/ShaderErrors.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderValues.h"
#include "Tests/Runtime/GfxDevice/MipLevelExpectations.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"

namespace
{
const char* const kFlatColorProgram =
    "!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform vec4 _ShaderDrawColor;\n"
    "void main() { gl_FragColor = _ShaderDrawColor; }\n"
    "#endif\n";

class ShaderDrawGLES20Test : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // The shader runtime's start-up lets the device read the sheets.
        Vantrel::InstallShaderValueResolver();
        float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        m_Device->SetProjectionMatrix(identity);
        m_Device->SetViewMatrix(identity);
        DepthStateDesc noDepth;
        noDepth.depthFunc = kFuncAlways;
        noDepth.depthWrite = false;
        m_Device->SetDepthState(m_Device->CreateDepthState(noDepth));
        RasterStateDesc noCull;
        noCull.cullMode = kCullOff;
        m_Device->SetRasterState(m_Device->CreateRasterState(noCull));
        m_Device->SetBlendState(m_Device->CreateBlendState(BlendStateDesc()), 0.0f);
    }
    void TearDown() override
    {
        m_Sheet->Release();
        Vantrel::CleanupShaderGlobals();
        GLES20DeviceTest::TearDown();
    }

    void DrawFullScreenQuad()
    {
        m_Device->ImmediateBegin(kPrimitiveQuads);
        m_Device->ImmediateVertex(-1, -1, 0);
        m_Device->ImmediateVertex(1, -1, 0);
        m_Device->ImmediateVertex(1, 1, 0);
        m_Device->ImmediateVertex(-1, 1, 0);
        m_Device->ImmediateEnd();
    }
    std::vector<uint8_t> CenterPixel()
    {
        std::vector<uint8_t> pixel(4);
        m_Device->ReadPixels(kTestDrawableSize / 2, kTestDrawableSize / 2, 1, 1, pixel.data());
        return pixel;
    }

    Vantrel::PropertySheet* m_Sheet = new Vantrel::PropertySheet();
    FastPropertyName m_ColorName{"_ShaderDrawColor"};
};
}

TEST_F(ShaderDrawGLES20Test, UserProgramDrawsWithTheSheetAndThePerDrawBlock)
{
    Vantrel::Program* program = new Vantrel::Program(1);
    Vantrel::ShaderErrors errors;
    program->AddSubProgram(new Vantrel::SubProgram(*program, kFlatColorProgram, errors), 0);
    ASSERT_TRUE(program->IsSupported());
    m_Sheet->SetVector(m_ColorName, Vector4f(0, 1, 0, 1));

    m_Device->SetShaders(program, nullptr, m_Sheet);
    EXPECT_TRUE(m_Device->IsShaderActive());
    DrawFullScreenQuad();
    EXPECT_EQ(CenterPixel(), (std::vector<uint8_t>{0, 255, 0, 255}));

    // One draw with the block's value, then the sheet's value again.
    MaterialPropertyBlock block;
    const float blue[4] = {0, 0, 1, 1};
    block.AddProperty(m_ColorName, 1, 4, 1, blue);
    m_Device->SetMaterialProperties(block);
    DrawFullScreenQuad();
    EXPECT_EQ(CenterPixel(), (std::vector<uint8_t>{0, 0, 255, 255}));
    DrawFullScreenQuad();
    EXPECT_EQ(CenterPixel(), (std::vector<uint8_t>{0, 255, 0, 255}));

    // The global sheet stands in for values the material lacks.
    Vantrel::PropertySheet* empty = new Vantrel::PropertySheet();
    Vantrel::GetGlobalProperties().SetVector(m_ColorName, Vector4f(1, 0, 0, 1));
    m_Device->SetShaders(program, nullptr, empty);
    DrawFullScreenQuad();
    EXPECT_EQ(CenterPixel(), (std::vector<uint8_t>{255, 0, 0, 255}));

    m_Device->DestroyGpuProgram(program);
    EXPECT_FALSE(m_Device->IsShaderActive());
    empty->Release();
}

TEST_F(ShaderDrawGLES20Test, InvalidateStateForgetsTheUserProgramAndItsSheet)
{
    Vantrel::Program* program = new Vantrel::Program(1);
    Vantrel::ShaderErrors errors;
    program->AddSubProgram(new Vantrel::SubProgram(*program, kFlatColorProgram, errors), 0);
    ASSERT_TRUE(program->IsSupported());
    Vantrel::PropertySheet* transient = new Vantrel::PropertySheet();
    transient->SetVector(m_ColorName, Vector4f(0, 1, 0, 1));
    m_Device->SetShaders(program, nullptr, transient);
    DrawFullScreenQuad();
    ASSERT_EQ(CenterPixel(), (std::vector<uint8_t>{0, 255, 0, 255}));

    // Code outside the device may free what it bound once the device is told
    // to forget its state: the next draw is fixed function and reads no sheet.
    m_Device->InvalidateState();
    transient->Release();
    ASSERT_FALSE(m_Device->IsShaderActive());
    m_Device->ImmediateBegin(kPrimitiveQuads);
    m_Device->ImmediateColor(1, 0, 0, 1);
    m_Device->ImmediateVertex(-1, -1, 0);
    m_Device->ImmediateVertex(1, -1, 0);
    m_Device->ImmediateVertex(1, 1, 0);
    m_Device->ImmediateVertex(-1, 1, 0);
    m_Device->ImmediateEnd();
    EXPECT_EQ(CenterPixel(), (std::vector<uint8_t>{255, 0, 0, 255}));
    m_Device->DestroyGpuProgram(program);
}

TEST_F(ShaderDrawGLES20Test, FixedFunctionStateResolvesFromTheSheet)
{
    const FastPropertyName cutoff("_ShaderDrawCutoff");
    const FastPropertyName fogEnd("_ShaderDrawFogEnd");
    const FastPropertyName diffuse("_ShaderDrawDiffuse");
    m_Sheet->SetFloat(cutoff, 0.4f);
    m_Sheet->SetFloat(fogEnd, 20.0f);
    m_Sheet->SetVector(diffuse, Vector4f(0.5f, 0.25f, 1.0f, 0.75f));

    BlendStateDesc alphaTest;
    alphaTest.alphaTest = kFuncGreater;
    m_Device->SetBlendStateResolved(m_Device->CreateBlendState(alphaTest), Vantrel::FloatValue(cutoff), m_Sheet);
    int function = 0;
    EXPECT_EQ(*m_Device->GetAlphaTestState(function), 0.4f);

    m_Device->EnableFogResolved(kFogLinear, Vantrel::FloatValue(2.0f), Vantrel::FloatValue(fogEnd),
                                Vantrel::FloatValue(1.0f), Vantrel::VectorValue(0.1f, 0.2f, 0.3f, 1.0f), m_Sheet);
    EXPECT_EQ(m_Device->GetFogParams().mode, kFogLinear);
    EXPECT_EQ(m_Device->GetFogParams().end, 20.0f);
    EXPECT_EQ(m_Device->GetFogParams().color[2], 0.3f);

    m_Device->SetLightingState(true, false, kColorMatDisabled);
    const Vantrel::VectorValue black(0, 0, 0, 1);
    m_Device->SetMaterialResolved(black, Vantrel::VectorValue(diffuse), black, black, Vantrel::FloatValue(0.5f),
                                  m_Sheet);
    m_Device->SetColorResolved(Vantrel::VectorValue(diffuse), m_Sheet);
    DrawFullScreenQuad();
    const Vector4f* vectors = m_Device->GetBuiltinParamValues().vectors;
    EXPECT_EQ(vectors[kShaderVecFFMatDiffuse].y, 0.25f);
    EXPECT_EQ(vectors[kShaderVecFFMatDiffuse].w, 0.75f);
    EXPECT_EQ(vectors[kShaderVecFFMatShininess].x, 64.0f);
    EXPECT_EQ(vectors[kShaderVecFFColor].z, 1.0f);
    EXPECT_EQ(vectors[kShaderVecFFAlphaTestRef].x, 0.4f);
}

TEST_F(ShaderDrawGLES20Test, MipMappedTargetRegeneratesItsLevelsWhenLeft)
{
    const TextureID texture = m_Device->CreateTextureID();
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(texture, 8, 8, kRTFormatARGB32, kSurfaceCreateMipmap);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormat16);
    ASSERT_NE(color, nullptr);
    ASSERT_TRUE(m_Device->SetRenderTargets(1, &color, depth, 0, 0));
    FillHalfGreenHalfRed(*m_Device);

    GLES20CallRecorder& calls = Record();
    ASSERT_TRUE(m_Device->SetRenderTargets(0, nullptr, nullptr, 0, -1));
    EXPECT_EQ(calls.GetCallsNamed("glGenerateMipmap"),
              (std::vector<GLES20RecordedCall>{{"glGenerateMipmap", {GL_TEXTURE_2D}}}));

    // Level 1 (4 x 4): the green left half and the red right half averaged down.
    GLuint readFramebuffer = 0;
    m_Real.GenFramebuffers(1, &readFramebuffer);
    m_Real.BindFramebuffer(GL_FRAMEBUFFER, readFramebuffer);
    m_Real.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(texture), 1);
    ASSERT_EQ(m_Real.CheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    std::vector<uint8_t> level1(4 * 4 * 4);
    m_Real.ReadPixels(0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, level1.data());
    m_Real.BindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Real.DeleteFramebuffers(1, &readFramebuffer);
    ExpectHalfGreenHalfRedLevel1(level1);
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
}
