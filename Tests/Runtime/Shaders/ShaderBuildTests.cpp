#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"
#include "Tests/Runtime/Shaders/ShaderTextFixture.h"

using namespace Vantrel;

namespace
{
class ShaderBuildTest : public ShaderTextTest
{
protected:
    bool HasMessage(const std::string& message, int line, bool warning) const
    {
        for (const ShaderError& error : m_Errors.GetErrors())
            if (error.message == message && error.line == line && error.warning == warning)
                return true;
        return false;
    }

    static std::string ReadCorpus(const char* name)
    {
        std::ifstream file(std::string(ZORVO_SHADER_CORPUS) + "/" + name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};
}

TEST_F(ShaderBuildTest, ASyntaxErrorGivesNoShaderAndNoParseTree)
{
    EXPECT_EQ(Parse("Shader \"A\" {\n SubShader {\n Pass { Lighting Maybe }\n }\n}"), nullptr);
    EXPECT_EQ(m_Parsed, nullptr);
    EXPECT_TRUE(HasMessage("Parse error: syntax error", 3, false));
}

TEST_F(ShaderBuildTest, TheVertexLitCorpusShaderBuildsItsPassStagesAndDefaults)
{
    IntShader* shader = Parse(ReadCorpus("VertexLitTextured.shader"));
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->GetSubShaderCount(), 1);
    const SubShader& subShader = shader->GetSubShader(0);
    EXPECT_EQ(subShader.GetLOD(), 100);
    EXPECT_EQ(subShader.GetTags().at(GetShaderTagID("Queue")), GetShaderTagID("Geometry"));
    ASSERT_EQ(subShader.GetPassCount(), 1);
    const ShaderPass& pass = *subShader.GetPass(0);
    EXPECT_EQ(pass.GetType(), kShaderPassNormal);
    EXPECT_EQ(pass.GetTags().at(GetShaderTagID("LightMode")), GetShaderTagID("Vertex"));
    ASSERT_EQ(pass.GetStages().size(), 1u);
    EXPECT_EQ(pass.GetStages()[0].textureName, FastPropertyName("_MainTex"));

    const FastPropertyName color("_Color");
    EXPECT_EQ(subShader.GetUsedProperties().count(color), 1u);
    EXPECT_EQ(subShader.GetUsedProperties().count(FastPropertyName()), 0u);
    const PropertySheet& defaults = shader->GetDefaultProperties();
    EXPECT_TRUE(defaults.IsColor(color));
    EXPECT_EQ(defaults.GetVector(color), Vector4f(1, 1, 1, 1));
    EXPECT_NE(defaults.GetTexEnv(FastPropertyName("_MainTex")), nullptr);
}

TEST_F(ShaderBuildTest, ARangeDefaultIsStoredWithoutItsLimits)
{
    ASSERT_NE(Parse("Shader \"A\" { Properties { _Cut (\"Cut\", Range(0.1, 0.9)) = 0.5 } SubShader { Pass { } } }"),
              nullptr);
    EXPECT_FLOAT_EQ(m_Shader->GetDefaultProperties().GetFloat(FastPropertyName("_Cut")), 0.5f);
}

TEST_F(ShaderBuildTest, AFallbackToItselfIsDroppedWithAWarning)
{
    ASSERT_NE(Parse("Shader \"Self\" { SubShader { Pass { } } Fallback \"Self\" }"), nullptr);
    EXPECT_TRUE(HasMessage("can't fallback to the same shader name 'Self'", 0, true));
    EXPECT_EQ(m_Shader->GetFallbackName(), "");
    ASSERT_NE(Parse("Shader \"Self\" { SubShader { Pass { } } Fallback \"Other\" }"), nullptr);
    EXPECT_EQ(m_Shader->GetFallbackName(), "Other");
}

TEST_F(ShaderBuildTest, AUsePassWithoutShaderPartDropsItsSubShader)
{
    ASSERT_NE(Parse("Shader \"A\" { SubShader { UsePass \"NOSLASH\" } SubShader { Pass { Name \"Kept\" } } }"),
              nullptr);
    EXPECT_TRUE(HasMessage("UsePass: unable to separate shader/passname part in 'NOSLASH'", -1, false));
    ASSERT_EQ(m_Shader->GetSubShaderCount(), 1);
    EXPECT_EQ(m_Shader->GetSubShader(0).GetPass(0)->GetName(), "KEPT");
}

TEST_F(ShaderBuildTest, NoRunnableSubShaderWarnsUnlessTheShaderSaysFallbackOff)
{
    EXPECT_EQ(Parse("Shader \"A\" { SubShader { UsePass \"/P\" } }"), nullptr);
    EXPECT_TRUE(HasMessage("No subshaders can run on this graphics card", -1, true));
    EXPECT_NE(m_Parsed, nullptr);

    EXPECT_EQ(Parse("Shader \"A\" { SubShader { UsePass \"/P\" } Fallback Off }"), nullptr);
    EXPECT_FALSE(HasMessage("No subshaders can run on this graphics card", -1, true));
}

TEST_F(ShaderBuildTest, TheParsedStateBlockReachesTheRuntimeStateRecord)
{
    ASSERT_NE(Parse("Shader \"A\" { SubShader { Pass { Blend SrcAlpha OneMinusSrcAlpha ZWrite Off ZTest Always "
                    "Cull Front AlphaTest Greater 0.25 AlphaToMask On ColorMask RG Offset 2, 3 Lighting On "
                    "SeparateSpecular On Fog { Mode Linear Range 1, 5 } ColorMaterial Emission } } }"),
              nullptr);
    const ParserPass& parsed = static_cast<const ParserPass&>(*m_Parsed->subShaders[0]->passes[0]);
    const ShaderStateDesc desc = MakeShaderStateDesc(parsed.state);
    EXPECT_EQ(desc.blend.srcBlend, kBlendSrcAlpha);
    EXPECT_EQ(desc.blend.dstBlend, kBlendOneMinusSrcAlpha);
    EXPECT_EQ(desc.blend.srcBlendAlpha, kBlendSrcAlpha);
    EXPECT_EQ(desc.blend.dstBlendAlpha, kBlendOneMinusSrcAlpha);
    EXPECT_EQ(desc.blend.renderTargetWriteMask, 8 | 4);
    EXPECT_EQ(desc.blend.alphaTest, kFuncGreater);
    EXPECT_EQ(desc.blend.flag, 1);
    EXPECT_FLOAT_EQ(desc.alphaRef.value, 0.25f);
    EXPECT_FALSE(desc.depth.depthWrite);
    EXPECT_EQ(desc.depth.depthFunc, kFuncAlways);
    EXPECT_EQ(desc.cullMode, kCullFront);
    EXPECT_FLOAT_EQ(desc.offsetFactor, 2.0f);
    EXPECT_FLOAT_EQ(desc.offsetUnits, 3.0f);
    EXPECT_TRUE(desc.lighting);
    EXPECT_TRUE(desc.separateSpecular);
    EXPECT_EQ(desc.fogMode, kFogLinear);
    EXPECT_FLOAT_EQ(desc.fogStart.value, 1.0f);
    EXPECT_FLOAT_EQ(desc.fogEnd.value, 5.0f);
    EXPECT_EQ(desc.colorMaterial, kColorMatEmission);
    EXPECT_EQ(m_Shader->GetSubShader(0).GetPass(0)->GetState().GetDepthDesc(), desc.depth);
}

TEST_F(ShaderBuildTest, ChannelBindingsAreCopiedIntoThePass)
{
    ASSERT_NE(Parse("Shader \"A\" { SubShader { Pass { BindChannels { Bind \"Vertex\", vertex "
                    "Bind \"texcoord\", texcoord1 } } } }"),
              nullptr);
    const VertexChannelBindings& channels = m_Shader->GetSubShader(0).GetPass(0)->GetChannels();
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
    EXPECT_EQ(channels.GetSourceForTarget(static_cast<VertexComponent>(kVertexCompTexCoord0 + 1)),
              kShaderChannelTexCoord0);
    EXPECT_FALSE(channels.directlyWired);
}

TEST_F(ShaderBuildTest, SubProgramsAreFilteredByRendererAndGetThePositionBindingByDefault)
{
    const std::string text =
        "Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"ok\" } "
        "SubProgram \"glesdesktop \" { Keywords { \"POINT\" } \"ok\" } } } } }";
    struct Case
    {
        int rendererType;
        int variants;
    };
    for (const Case& c : {Case{8, 1}, Case{7, 2}})
    {
        SCOPED_TRACE(c.rendererType);
        ASSERT_NE(Parse(text, c.rendererType), nullptr);
        const Program* program =
            m_Shader->GetSubShader(0).GetPass(0)->GetState().GetProgram(kShaderProgramVertex);
        ASSERT_NE(program, nullptr);
        ASSERT_EQ(program->GetVariantCount(), c.variants);
        EXPECT_EQ(program->GetVariant(0)->GetChannelBindings().GetSourceForTarget(kVertexCompVertex),
                  kShaderChannelVertex);
    }
}

TEST_F(ShaderBuildTest, SubShadersTheDeviceCannotRunAreRemoved)
{
    m_Device.combinerLimit = 1;
    ASSERT_NE(Parse("Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram { \"bad\" } } } } "
                    "SubShader { Pass { SetTexture [_A] { } SetTexture [_B] { } } } "
                    "SubShader { LOD 7 Pass { SetTexture [_A] { } } } }"),
              nullptr);
    ASSERT_EQ(m_Shader->GetSubShaderCount(), 1);
    EXPECT_EQ(m_Shader->GetSubShader(0).GetLOD(), 7);
}

TEST_F(ShaderBuildTest, AnOnlySubShaderWithAnUnsupportedProgramGivesNoShader)
{
    const std::string body = "SubShader { Pass { Program \"vp\" { SubProgram { \"bad\" } } } }";
    EXPECT_EQ(Parse("Shader \"A\" { " + body + " Fallback Off }"), nullptr);
    EXPECT_TRUE(m_Errors.GetErrors().empty());
    EXPECT_EQ(Parse("Shader \"A\" { " + body + " }"), nullptr);
    EXPECT_TRUE(HasMessage("No subshaders can run on this graphics card", -1, true));
}

TEST_F(ShaderBuildTest, UnsupportedShadowPassesStayButAreNotCounted)
{
    ASSERT_NE(Parse("Shader \"A\" { SubShader { Pass { } "
                    "Pass { Tags { \"LightMode\" = \"ShadowCaster\" } Program \"vp\" { SubProgram { \"bad\" } } } "
                    "Pass { Tags { \"LightMode\" = \"VertexLMRGBM\" } Program \"vp\" { SubProgram { \"bad\" } } } } }"),
              nullptr);
    const SubShader& subShader = m_Shader->GetSubShader(0);
    EXPECT_EQ(subShader.GetPassCount(), 2);
    EXPECT_EQ(subShader.GetVisiblePassCount(), 1);
}

TEST_F(ShaderBuildTest, AGrabPassKeepsItsNameAndTextureAndNeedsRenderTextures)
{
    const GraphicsCaps saved = gGraphicsCaps;
    gGraphicsCaps.hasRenderToTexture = true;
    gGraphicsCaps.npot = 1;
    ASSERT_NE(Parse("Shader \"A\" { SubShader { GrabPass { Name \"Behind\" \"_Grabbed\" } GrabPass { } } }"),
              nullptr);
    const SubShader& subShader = m_Shader->GetSubShader(0);
    ASSERT_EQ(subShader.GetPassCount(), 2);
    EXPECT_EQ(subShader.GetPass(0)->GetType(), kShaderPassGrab);
    EXPECT_EQ(subShader.GetPass(0)->GetName(), "BEHIND");
    EXPECT_EQ(subShader.GetPass(0)->GetGrabTexture(), FastPropertyName("_Grabbed"));
    EXPECT_EQ(subShader.GetPass(1)->GetGrabTexture(), FastPropertyName());

    gGraphicsCaps.npot = 0;
    EXPECT_EQ(Parse("Shader \"A\" { SubShader { GrabPass { } } Fallback Off }"), nullptr);
    gGraphicsCaps = saved;
}
