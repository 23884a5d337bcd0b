#include "External/vantrel/Library/ParsedShader.h"

#include <gtest/gtest.h>

#include "External/vantrel/Library/ShaderErrors.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"

namespace Vantrel
{
namespace
{
struct BindingCase
{
    const char* source;
    int target;
    bool valid;
};

TEST(ParsedChannelBindings, ValidatesPairsAgainstTheirTargets)
{
    const BindingCase cases[] = {
        {"vertex", 1, true},    {"vertex", 3, false},   {"normal", 3, true},     {"normal", 2, false},
        {"color", 2, true},     {"color", 5, false},    {"texcoord", 4, true},   {"texcoord1", 12, true},
        {"tangent", 7, true},   {"tangent", 3, false},  {"texcoord", 13, true},
        {"nothing", 16, true},  {"nothing", 1, false},  {"vertex", 28, true},
    };
    for (const BindingCase& c : cases)
    {
        ParsedChannelBindings bindings;
        ShaderErrors errors;
        int source = GetShaderChannelFromName(c.source);
        EXPECT_EQ(bindings.Bind(source, c.target, true, &errors), c.valid) << c.source << " to " << c.target;
        EXPECT_EQ(errors.HasErrors(), !c.valid) << c.source << " to " << c.target;
        EXPECT_EQ(bindings.targetMask, c.valid ? 1u << c.target : 0u) << c.source << " to " << c.target;
        EXPECT_EQ(bindings.sourceForTarget[c.target], c.valid ? source : -1) << c.source << " to " << c.target;
    }
}

TEST(ParsedChannelBindings, ReportsTheRefusedPairAtLineZero)
{
    ParsedChannelBindings bindings;
    ShaderErrors errors;
    EXPECT_FALSE(bindings.Bind(kShaderChannelNormal, 2, true, &errors));
    ASSERT_EQ(errors.GetErrors().size(), 1u);
    EXPECT_EQ(errors.GetErrors().begin()->message, "Invalid channel binding (1 to 2)");
    EXPECT_EQ(errors.GetErrors().begin()->line, 0);
}

TEST(ParsedChannelBindings, UnknownSourceBindsWithoutSourceBit)
{
    ParsedChannelBindings bindings;
    EXPECT_TRUE(bindings.Bind(-1, 16, true, nullptr));
    EXPECT_EQ(bindings.sourceForTarget[16], -1);
    EXPECT_EQ(bindings.targetMask, 1u << 16);
    EXPECT_EQ(bindings.sourceMask, 0u);
}

TEST(ParsedChannelBindings, WithoutValidationStoresAnyPair)
{
    ParsedChannelBindings bindings;
    EXPECT_TRUE(bindings.Bind(kShaderChannelNormal, 2, false, nullptr));
    EXPECT_EQ(bindings.sourceForTarget[2], 1);
    EXPECT_EQ(bindings.sourceMask, 1u << 1);
}

TEST(ParsedChannelBindings, MergeCopiesEveryBoundTarget)
{
    ParsedChannelBindings into;
    into.Bind(kShaderChannelVertex, 1, false, nullptr);
    into.Bind(kShaderChannelColor, 2, false, nullptr);
    ParsedChannelBindings other;
    other.Bind(kShaderChannelTangent, 2, false, nullptr);
    other.Bind(kShaderChannelTexCoord0, 5, false, nullptr);
    into.Merge(other);
    EXPECT_EQ(into.sourceForTarget[1], 0);
    EXPECT_EQ(into.sourceForTarget[2], 5);
    EXPECT_EQ(into.sourceForTarget[5], 3);
    EXPECT_EQ(into.targetMask, (1u << 1) | (1u << 2) | (1u << 5));
    EXPECT_EQ(into.sourceMask, (1u << 0) | (1u << 2) | (1u << 3) | (1u << 5));
}

TEST(ParsedStateBlock, DefaultBlockMatchesTheBottomOfTheStack)
{
    ParsedStateBlock block = MakeDefaultStateBlock();
    EXPECT_EQ(block.depthFunction, 4);
    EXPECT_TRUE(block.depthWrite);
    EXPECT_EQ(block.cullMode, 2);
    EXPECT_EQ(block.blendSourceColor, 1);
    EXPECT_EQ(block.blendDestinationColor, 0);
    EXPECT_EQ(block.blendSourceAlpha, 1);
    EXPECT_EQ(block.blendDestinationAlpha, 0);
    EXPECT_EQ(block.colorMask, 15);
    EXPECT_EQ(block.fogMode, -1);
    EXPECT_EQ(block.fogStart.name, FastPropertyName("zorvo_FogStart"));
    EXPECT_EQ(block.fogEnd.name, FastPropertyName("zorvo_FogEnd"));
    EXPECT_EQ(block.fogDensity.name, FastPropertyName("zorvo_FogDensity"));
    EXPECT_EQ(block.fogColor.name, FastPropertyName("zorvo_FogColor"));
    EXPECT_EQ(block.constantColor.components[3].value, 1.0f);
    EXPECT_EQ(block.diffuse.components[3].value, 1.0f);
    EXPECT_EQ(block.channels.targetMask, 0u);
}

TEST(TextureStage, DefaultsToTheTextureCombiner)
{
    TextureStage stage;
    EXPECT_EQ(stage.colorCombiner, 0x01010000u);
    EXPECT_EQ(stage.alphaCombiner, 0x01050004u);
    EXPECT_EQ(stage.texture.index, -1);
    EXPECT_EQ(stage.matrix.index, -1);
    EXPECT_FALSE(stage.constantColorSet);
}
}
}
