#include <gmock/gmock.h>

#include "External/vantrel/Library/ShaderErrors.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"

// The shader system's program holder is not built; the device only passes
// the reference on.
namespace Vantrel
{
class Program
{
};
}

namespace
{
TEST(ExtractShaderSectionGLES20, SplitsSectionsAndKeepsTheSharedText)
{
    const std::string text = "shared;\n#ifdef VERTEX\nv;\n#if A\nnested;\n#endif\n#endif\nmiddle;\n"
                             "#ifdef FRAGMENT\nf;\n#endif\nafter;\n";
    std::string rest = text;
    EXPECT_EQ(ExtractShaderSection("VERTEX", text, &rest), "\nv;\n#if A\nnested;\n#endif\n");
    EXPECT_EQ(ExtractShaderSection("FRAGMENT", rest, &rest), "\nf;\n");
    EXPECT_EQ(rest, "shared;\nmiddle;\nafter;\n");
}

TEST(ExtractShaderSectionGLES20, MissingOrUnterminatedSectionsAreAbsent)
{
    std::string rest = "keep";
    EXPECT_EQ(ExtractShaderSection("VERTEX", "#ifdef FRAGMENT\nx\n#endif\n", &rest), "");
    EXPECT_EQ(rest, "keep");
    EXPECT_EQ(ExtractShaderSection("FRAGMENT", "#ifdef FRAGMENT\nx\n#if Y\n#endif\n", &rest), "");
    EXPECT_EQ(rest, "keep");
}

const char* const kProgram =
    "uniform vec4 _Colors[4];\n"
    "uniform mat4 _Custom;\n"
    "varying lowp vec4 v_color;\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec4 _glesColor;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _Custom * _glesVertex;\n"
    "  v_color = _glesColor * _Colors[0] + _Colors[3];\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "uniform sampler2D _Detail;\n"
    "void main() {\n"
    "  gl_FragColor = v_color * texture2D(_MainTex, vec2(0.5)) * texture2D(_Detail, vec2(0.5));\n"
    "}\n"
    "#endif\n";

class GlslGpuProgramGLES20Test : public GLES20DeviceTest
{
};

TEST_F(GlslGpuProgramGLES20Test, CompilesLinksAndGathersItsUniforms)
{
    GlslGpuProgramGLES20 program(*m_Device, kProgram);
    ASSERT_TRUE(program.IsSupported());
    ASSERT_NE(program.GetProgram(0), 0u);
    EXPECT_EQ(program.GetKind(), kGpuProgramGLSLES);
    EXPECT_EQ(program.GetChannelBindings()->GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
    EXPECT_EQ(program.GetChannelBindings()->GetSourceForTarget(kVertexCompColor), kShaderChannelColor);

    GpuProgramParameters& params = program.GetParams(0);
    EXPECT_GE(params.GetBuiltinMatrixParams()[kShaderMatMVP].gpuIndex, 0);
    for (const char* element : {"_Colors0", "_Colors3"})
    {
        const GpuProgramParameters::ValueParameter* found = params.FindVectorParam(FastPropertyName(element));
        ASSERT_NE(found, nullptr) << element;
        EXPECT_GE(found->index, 0) << element;
    }
    EXPECT_NE(params.FindMatrixParam(FastPropertyName("_Custom")), nullptr);
    ASSERT_EQ(params.GetTextureParams().size(), 2u);
    EXPECT_EQ(params.GetTextureParams()[0].dimension, kTexDim2D);
}

TEST_F(GlslGpuProgramGLES20Test, TheUnusedAttributeNameAlwaysFails)
{
    GlslGpuProgramGLES20 program(*m_Device, "#ifdef VERTEX\nattribute vec4 _gles_unused__;\nvoid main(){gl_Position=_gles_unused__;}\n"
                                 "#endif\n#ifdef FRAGMENT\nvoid main(){gl_FragColor=vec4(1.0);}\n#endif\n");
    EXPECT_FALSE(program.IsSupported());
}

TEST_F(GlslGpuProgramGLES20Test, ACompileErrorIsReportedNotPassedOff)
{
    GlslGpuProgramGLES20 program(*m_Device, "#ifdef VERTEX\nvoid main(){ gl_Position = undefinedThing; }\n#endif\n"
                                 "#ifdef FRAGMENT\nvoid main(){gl_FragColor=vec4(1.0);}\n#endif\n");
    EXPECT_FALSE(program.IsSupported());
}

TEST_F(GlslGpuProgramGLES20Test, ATangentMentionedOnceBindsNoTangent)
{
    const char* once = "// TANGENT\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main(){gl_Position=_glesVertex;}\n"
                       "#endif\n#ifdef FRAGMENT\nvoid main(){gl_FragColor=vec4(1.0);}\n#endif\n";
    GlslGpuProgramGLES20 program(*m_Device, once);
    ASSERT_TRUE(program.IsSupported());
    for (int slot = 7; slot <= 11; ++slot)
        EXPECT_EQ(program.GetChannelBindings()->GetSourceForTarget(static_cast<VertexComponent>(slot)),
                  kShaderChannelNone);
}

TEST_F(GlslGpuProgramGLES20Test, FogVariantsAreMadeOnceAndApplied)
{
    GlslGpuProgramGLES20 program(*m_Device, kProgram);
    ASSERT_TRUE(program.IsSupported());
    EXPECT_EQ(program.GetFogVariant(0), 0);
    const int variant = program.GetFogVariant(kFogLinear);
    ASSERT_EQ(variant, kFogLinear);
    EXPECT_NE(program.GetProgram(kFogLinear), program.GetProgram(0));
    EXPECT_EQ(program.GetFogVariant(kFogLinear), kFogLinear);

    FogParams fog;
    fog.mode = kFogLinear;
    fog.start = fog.end = 3.0f;
    m_Device->EnableFog(fog);
    GLES20CallRecorder& calls = Record();
    EXPECT_EQ(program.Apply(*m_Device, nullptr), kFogLinear);
    GLint bound = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    EXPECT_EQ(static_cast<unsigned>(bound), program.GetProgram(kFogLinear));
    EXPECT_EQ(calls.CountCalls("glCreateProgram"), 0);
}

TEST_F(GlslGpuProgramGLES20Test, AnEmptyTextIsAppliedAsNothing)
{
    GlslGpuProgramGLES20 program(*m_Device, "");
    GLES20CallRecorder& calls = Record();
    EXPECT_EQ(program.Apply(*m_Device, nullptr), 0);
    EXPECT_TRUE(calls.GetCalls().empty());
}

TEST_F(GlslGpuProgramGLES20Test, BuildingAProgramBetweenDrawsDoesNotLeaveAStaleBinding)
{
    m_Device->BeforeDrawCall(false);
    GLint drawn = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &drawn);
    GlslGpuProgramGLES20 program(*m_Device, kProgram);
    m_Device->BeforeDrawCall(false);
    GLint bound = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    EXPECT_EQ(bound, drawn);
}

TEST_F(GlslGpuProgramGLES20Test, TheDeviceBuildsGlesTexts)
{
    Vantrel::Program owner;
    Vantrel::ShaderErrors errors;
    std::unique_ptr<GpuProgram> program(m_Device->CreateGpuProgram(owner, (std::string("!!GLES") + kProgram).c_str(), errors));
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->IsSupported());
    EXPECT_EQ(program->GetKind(), kGpuProgramGLSLES);
}
}
