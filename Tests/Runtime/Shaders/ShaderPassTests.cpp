#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"
#include "Tests/Runtime/Shaders/ShaderTextFixture.h"

using namespace Vantrel;

namespace
{
class ShaderPassTest : public ShaderTextTest
{
protected:
    ShaderPass& FirstPass(const std::string& properties, const std::string& pass)
    {
        m_Shader = Parse("Shader \"P\" { Properties { " + properties + " } SubShader { Pass { " + pass + " } } }");
        EXPECT_NE(m_Shader, nullptr);
        return *m_Shader->GetSubShader(0).GetPass(0);
    }
};

constexpr uint32_t Bit(int index)
{
    return 1u << index;
}
}

TEST_F(ShaderPassTest, DefaultChannelsFollowLightingColourMaterialAndTexGen)
{
    ShaderPass& pass = FirstPass("_A (\"A\", 2D) = \"white\" {} _S (\"S\", 2D) = \"\" { TexGen SphereMap } "
                                 "_O (\"O\", 2D) = \"\" { TexGen ObjectLinear }",
                                 "Lighting On ColorMaterial AmbientAndDiffuse SetTexture [_S] { combine texture } "
                                 "SetTexture [_A] { combine texture } SetTexture [_O] { combine texture }");
    const VertexChannelBindings& channels = pass.GetChannels();
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompNormal), kShaderChannelNormal);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompColor), kShaderChannelColor);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord0), kShaderChannelNone);
    EXPECT_EQ(channels.GetSourceForTarget(static_cast<VertexComponent>(kVertexCompTexCoord0 + 1)),
              kShaderChannelTexCoord0);
    EXPECT_EQ(channels.GetSourceForTarget(static_cast<VertexComponent>(kVertexCompTexCoord0 + 2)),
              kShaderChannelNone);
    EXPECT_EQ(m_Shader->GetSubShader(0).GetChannelsUsed(),
              Bit(kShaderChannelVertex) | Bit(kShaderChannelNormal) | Bit(kShaderChannelColor) |
                  Bit(kShaderChannelTexCoord0));
}

TEST_F(ShaderPassTest, AGenericTexCoordBindingFeedsEveryPlainStage)
{
    ShaderPass& pass = FirstPass("_A (\"A\", 2D) = \"white\" {} _B (\"B\", 2D) = \"white\" {}",
                                 "BindChannels { Bind \"texcoord1\", texcoord } SetTexture [_A] { combine texture } "
                                 "SetTexture [_B] { combine texture }");
    const VertexChannelBindings& channels = pass.GetChannels();
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompUnused), kShaderChannelNone);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord0), kShaderChannelTexCoord1);
    EXPECT_EQ(channels.GetSourceForTarget(static_cast<VertexComponent>(kVertexCompTexCoord0 + 1)),
              kShaderChannelTexCoord1);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
    EXPECT_FALSE(channels.directlyWired);
}

TEST_F(ShaderPassTest, ApplyingAFixedFunctionPassSetsItsCombiners)
{
    ShaderPass& pass = FirstPass("_A (\"A\", 2D) = \"white\" {}", "SetTexture [_A] { combine texture }");
    EXPECT_EQ(pass.ApplyPass(&m_Shader->GetDefaultProperties()), &pass.GetChannels());
    ASSERT_EQ(m_Device.appliedCombiners.size(), 1u);
    EXPECT_NE(m_Device.appliedCombiners[0], nullptr);

    m_Device.shaderActive = true;
    EXPECT_EQ(pass.ApplyPass(&m_Shader->GetDefaultProperties()), &pass.GetChannels());
    EXPECT_EQ(m_Device.appliedCombiners.size(), 1u);
}

TEST_F(ShaderPassTest, AGrabPassDrawsNothing)
{
    const GraphicsCaps saved = gGraphicsCaps;
    gGraphicsCaps.hasRenderToTexture = true;
    gGraphicsCaps.npot = 2;
    ASSERT_NE(Parse("Shader \"G\" { SubShader { GrabPass { } } }"), nullptr);
    EXPECT_EQ(m_Shader->GetSubShader(0).GetPass(0)->ApplyPass(nullptr), nullptr);
    EXPECT_TRUE(m_Device.appliedCombiners.empty());
    gGraphicsCaps = saved;
}
