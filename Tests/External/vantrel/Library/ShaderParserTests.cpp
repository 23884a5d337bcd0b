#include "External/vantrel/Library/ShaderParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Shaders/Language/ShaderKeywords.h"

namespace Vantrel
{
namespace
{
struct ParsedShaderDeleter
{
    void operator()(ParsedShader* shader) const { DestroyParsedShader(shader); }
};

struct Parsed
{
    std::unique_ptr<ParsedShader, ParsedShaderDeleter> shader;
    ShaderErrors errors;

    std::vector<ShaderError> ErrorList() const { return {errors.GetErrors().begin(), errors.GetErrors().end()}; }
};

std::unique_ptr<Parsed> Parse(const std::string& text, int rendererType = 8)
{
    auto parsed = std::make_unique<Parsed>();
    parsed->shader.reset(ParseShaderDriver(text.data(), text.size(), rendererType, parsed->errors));
    return parsed;
}

// A shader around the given items, parsed without errors.
std::unique_ptr<Parsed> ParseItems(const std::string& items, int rendererType = 8)
{
    auto parsed = Parse("Shader \"Test\" {\n" + items + "\n}", rendererType);
    EXPECT_TRUE(parsed->shader) << items;
    EXPECT_TRUE(parsed->errors.GetErrors().empty()) << items << "\nfirst: " << parsed->ErrorList()[0].message;
    return parsed;
}

const ParserPass& NormalPass(const Parsed& parsed, size_t subShader, size_t pass)
{
    const ParserBasePass& base = *parsed.shader->subShaders.at(subShader)->passes.at(pass);
    EXPECT_EQ(base.GetType(), kParserPassNormal);
    return static_cast<const ParserPass&>(base);
}

// The state block of the only pass of the only sub-shader around the commands.
ParsedStateBlock PassState(const std::string& commands)
{
    auto parsed = ParseItems("SubShader { Pass { " + commands + " } }");
    if (!parsed->shader)
        return {};
    return NormalPass(*parsed, 0, 0).state;
}

int Tag(const char* name)
{
    return GetShaderTagID(name);
}

void ExpectVector(const VectorValue& value, float x, float y, float z, float w)
{
    EXPECT_EQ(value.name.index, -1);
    const float expected[4] = {x, y, z, w};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(value.components[i].value, expected[i]) << "component " << i;
        EXPECT_EQ(value.components[i].name.index, -1) << "component " << i;
    }
}

TEST(ShaderParser, DefaultErrorShaderText)
{
    const char text[] = "Shader \"Default\" {\tSubShader { Tags { \"ForceSupported\" = \"True\" } Pass{ Cull Off "
                        "SetTexture[_Dummy] { constantColor (1,0,1,1) combine constant }}}\t \n}";
    auto parsed = Parse(text);
    ASSERT_TRUE(parsed->shader);
    EXPECT_TRUE(parsed->errors.GetErrors().empty());
    EXPECT_EQ(parsed->shader->name, "Default");
    EXPECT_EQ(GetCurrentShaderName(), "Default");
    ASSERT_EQ(parsed->shader->subShaders.size(), 1u);
    EXPECT_EQ(parsed->shader->subShaders[0]->tags, (ShaderTagMap{{Tag("ForceSupported"), Tag("True")}}));
    ASSERT_EQ(parsed->shader->subShaders[0]->passes.size(), 1u);
    const ParserPass& pass = NormalPass(*parsed, 0, 0);
    EXPECT_EQ(pass.state.cullMode, 0);
    ASSERT_EQ(pass.stages.size(), 1u);
    EXPECT_EQ(pass.stages[0].texture, FastPropertyName("_Dummy"));
    EXPECT_TRUE(pass.stages[0].constantColorSet);
    ExpectVector(pass.stages[0].constantColor, 1, 0, 1, 1);
    EXPECT_EQ(pass.stages[0].colorCombiner, 0x01020000u);
    EXPECT_EQ(pass.stages[0].alphaCombiner, 0x01020000u);
    EXPECT_FALSE(pass.vertexProgram);
    EXPECT_FALSE(pass.fragmentProgram);
}

TEST(ShaderParser, PassInheritsTheBottomDefaults)
{
    ParsedStateBlock state = PassState("");
    EXPECT_EQ(state.depthFunction, 4);
    EXPECT_TRUE(state.depthWrite);
    EXPECT_EQ(state.cullMode, 2);
    EXPECT_EQ(state.blendSourceColor, 1);
    EXPECT_EQ(state.blendDestinationColor, 0);
    EXPECT_EQ(state.colorMask, 15);
    EXPECT_EQ(state.fogColor.name, FastPropertyName("zorvo_FogColor"));
    EXPECT_EQ(state.fogMode, -1);
}

TEST(ShaderParser, StateCommands)
{
    ParsedStateBlock state = PassState(
        "Name \"base\" LOD 200.7 Lighting On SeparateSpecular True AlphaToMask On ZWrite Off ZTest Greater "
        "AlphaTest GEqual [_Cutoff] ColorMask RGB ColorMaterial AmbientAndDiffuse Cull Front "
        "Blend SrcAlpha One, Zero One BlendOp RevSub, Max Offset -1, 2.5 Color (0.5, [_R], 1)");
    EXPECT_EQ(state.name, "BASE");
    EXPECT_EQ(state.lod, 200);
    EXPECT_TRUE(state.lighting);
    EXPECT_TRUE(state.separateSpecular);
    EXPECT_TRUE(state.alphaToMask);
    EXPECT_FALSE(state.depthWrite);
    EXPECT_EQ(state.depthFunction, 5);
    EXPECT_EQ(state.alphaFunction, 7);
    EXPECT_EQ(state.alphaReference.name, FastPropertyName("_Cutoff"));
    EXPECT_EQ(state.colorMask, 14);
    EXPECT_EQ(state.colorMaterial, 2);
    EXPECT_EQ(state.cullMode, 1);
    EXPECT_EQ(state.blendSourceColor, 5);
    EXPECT_EQ(state.blendDestinationColor, 1);
    EXPECT_EQ(state.blendSourceAlpha, 0);
    EXPECT_EQ(state.blendDestinationAlpha, 1);
    EXPECT_EQ(state.blendOpColor, 2);
    EXPECT_EQ(state.blendOpAlpha, 4);
    EXPECT_EQ(state.offsetFactor, -1.0f);
    EXPECT_EQ(state.offsetUnits, 2.5f);
    EXPECT_EQ(state.constantColor.name.index, -1);
    EXPECT_EQ(state.constantColor.components[0].value, 0.5f);
    EXPECT_EQ(state.constantColor.components[1].name, FastPropertyName("_R"));
    EXPECT_EQ(state.constantColor.components[3].value, 1.0f);
}

TEST(ShaderParser, OffForms)
{
    ParsedStateBlock state = PassState("ZTest Off AlphaTest Greater 0.5 AlphaTest Off ColorMask Off Cull Off "
                                       "Blend SrcAlpha OneMinusSrcAlpha Blend Off BlendOp Sub");
    EXPECT_EQ(state.depthFunction, 0);
    EXPECT_EQ(state.alphaFunction, 0);
    EXPECT_EQ(state.alphaReference.value, 0.5f);
    EXPECT_EQ(state.colorMask, 0);
    EXPECT_EQ(state.cullMode, 0);
    EXPECT_EQ(state.blendSourceColor, 1);
    EXPECT_EQ(state.blendDestinationColor, 0);
    EXPECT_EQ(state.blendSourceAlpha, 1);
    EXPECT_EQ(state.blendDestinationAlpha, 0);
    EXPECT_EQ(state.blendOpColor, 1);
    EXPECT_EQ(state.blendOpAlpha, 1);
}

TEST(ShaderParser, MaterialAndFogBlocksWriteIntoTheEnclosingBlock)
{
    ParsedStateBlock state = PassState("Material { Diffuse [_Color] Ambient (1, 0.5, 0.25) Specular (1,1,1,1) "
                                       "Emission (0,0,0,0) Shininess [_Shininess] } "
                                       "Fog { Mode Linear Color (1,0,0,1) Density 0.1 Range 2, [_FogEnd] }");
    EXPECT_EQ(state.diffuse.name, FastPropertyName("_Color"));
    ExpectVector(state.ambient, 1, 0.5f, 0.25f, 1);
    ExpectVector(state.specular, 1, 1, 1, 1);
    ExpectVector(state.emission, 0, 0, 0, 0);
    EXPECT_EQ(state.shininess.name, FastPropertyName("_Shininess"));
    EXPECT_EQ(state.fogMode, 1);
    ExpectVector(state.fogColor, 1, 0, 0, 1);
    EXPECT_EQ(state.fogDensity.value, 0.1f);
    EXPECT_EQ(state.fogDensity.name.index, -1);
    EXPECT_EQ(state.fogStart.value, 2.0f);
    EXPECT_EQ(state.fogEnd.name, FastPropertyName("_FogEnd"));
}

TEST(ShaderParser, StateIsInheritedThroughCategoriesSubShadersAndEarlierPasses)
{
    auto parsed = ParseItems("Category { ZWrite Off SubShader { Cull Front Pass { } Pass { Cull Off } Pass { } } }");
    ASSERT_TRUE(parsed->shader);
    EXPECT_EQ(NormalPass(*parsed, 0, 0).state.cullMode, 1);
    EXPECT_EQ(NormalPass(*parsed, 0, 1).state.cullMode, 0);
    EXPECT_EQ(NormalPass(*parsed, 0, 2).state.cullMode, 1);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(NormalPass(*parsed, 0, i).state.depthWrite);
}

TEST(ShaderParser, TagsFromOuterConstructsWin)
{
    auto parsed = ParseItems("Category { Tags { Queue = Transparent } "
                             "SubShader { Tags { \"Queue\" = \"Geometry\" \"RenderType\" = \"Opaque\" \"RenderType\" = "
                             "\"Cutout\" } LOD 300 Pass { Tags { LightMode = Vertex } } } }");
    ASSERT_TRUE(parsed->shader);
    const ParsedSubShader& subShader = *parsed->shader->subShaders[0];
    EXPECT_EQ(subShader.tags,
              (ShaderTagMap{{Tag("Queue"), Tag("Transparent")}, {Tag("RenderType"), Tag("Cutout")}}));
    EXPECT_EQ(subShader.lod, 300);
    EXPECT_EQ(NormalPass(*parsed, 0, 0).state.tags.at(Tag("LightMode")), Tag("Vertex"));
    EXPECT_EQ(Tag("queue"), Tag("QUEUE"));
}

TEST(ShaderParser, BindChannelsValidatesEachPair)
{
    ParsedStateBlock state = PassState("BindChannels { Bind \"vertex\", vertex Bind \"tangent\", TexCoord2 "
                                       "Bind \"texcoord\", ATTR3 }");
    EXPECT_EQ(state.channels.sourceForTarget[1], 0);
    EXPECT_EQ(state.channels.sourceForTarget[7], 5);
    EXPECT_EQ(state.channels.sourceForTarget[16], 3);
    EXPECT_EQ(state.channels.targetMask, (1u << 1) | (1u << 7) | (1u << 16));

    auto parsed = Parse("Shader \"t\" { SubShader { Pass { BindChannels { Bind \"normal\", Color } } } }");
    ASSERT_TRUE(parsed->shader);
    ASSERT_EQ(parsed->ErrorList().size(), 1u);
    EXPECT_EQ(parsed->ErrorList()[0].message, "Invalid channel binding (1 to 2)");
    EXPECT_EQ(parsed->ErrorList()[0].line, 0);
    EXPECT_EQ(NormalPass(*parsed, 0, 0).state.channels.targetMask, 0u);
}

struct CombinerCase
{
    const char* commands;
    unsigned color;
    unsigned alpha;
};

TEST(ShaderParser, CombinersBecomeWords)
{
    const CombinerCase cases[] = {
        {"combine texture * primary Double", 0x02010103u, 0x02010103u},
        {"combine texture, previous", 0x01010000u, 0x01040004u},
        {"combine texture * primary Double, texture * primary", 0x02010103u, 0x01050107u},
        {"combine previous alpha * texture Quad", 0x04040101u, 0x04040101u},
        {"combine texture + primary", 0x01010203u, 0x01010203u},
        {"combine texture + - primary", 0x01010303u, 0x01010303u},
        {"combine texture - primary", 0x01010403u, 0x01010403u},
        {"combine texture Dot3 primary", 0x01010603u, 0x01010603u},
        {"combine texture Dot3rgba primary", 0x01010703u, 0x01010703u},
        {"combine texture Lerp (constant) previous", 0x01018200u, 0x01018200u},
        {"combine texture * constant + previous", 0x0101A200u, 0x0101A200u},
        {"combine texture * constant + - previous", 0x0101C200u, 0x0101C200u},
        {"combine texture * constant - previous", 0x0101E200u, 0x0101E200u},
        {"combine One - texture * primary alpha", 0x01090107u, 0x01090107u},
        {"", 0x01010000u, 0x01050004u},
    };
    for (const CombinerCase& c : cases)
    {
        auto parsed = ParseItems(std::string("SubShader { Pass { SetTexture [_MainTex] { ") + c.commands + " } } }");
        ASSERT_TRUE(parsed->shader) << c.commands;
        const TextureStage& stage = NormalPass(*parsed, 0, 0).stages.at(0);
        EXPECT_EQ(stage.colorCombiner, c.color) << c.commands;
        EXPECT_EQ(stage.alphaCombiner, c.alpha) << c.commands;
    }
}

TEST(ShaderParser, TextureStages)
{
    auto parsed = ParseItems("SubShader { Pass { SetTexture [_A] SetTexture [_B] { Matrix [_BMatrix] "
                             "constantColor [_Tint] } } }");
    ASSERT_TRUE(parsed->shader);
    const ParserPass& pass = NormalPass(*parsed, 0, 0);
    ASSERT_EQ(pass.stages.size(), 2u);
    EXPECT_EQ(pass.stages[0].texture, FastPropertyName("_A"));
    EXPECT_FALSE(pass.stages[0].constantColorSet);
    EXPECT_EQ(pass.stages[1].texture, FastPropertyName("_B"));
    EXPECT_EQ(pass.stages[1].matrix, FastPropertyName("_BMatrix"));
    EXPECT_TRUE(pass.stages[1].constantColorSet);
    EXPECT_EQ(pass.stages[1].constantColor.name, FastPropertyName("_Tint"));
}

TEST(ShaderParser, Properties)
{
    auto parsed = ParseItems("Properties {\n"
                             " _Color (\"Main Color\", Color) = (1, 0.5, 0.25, 0)\n"
                             " _Dir (\"Direction\", Vector) = (1, 2, 3)\n"
                             " _Shininess (\"Shininess\", Float) = 0.7\n"
                             " _Wave (\"Wave\", Float) = (1, 2, 3, 4)\n"
                             " _Cutoff (\"Alpha cutoff\", Range (0.1, 1)) = 0.5\n"
                             " _MainTex (\"Base (RGB)\", 2D) = \"white\" {}\n"
                             " _Cube (\"Reflection\", Cube) = \"\" { TexGen CubeReflect Matrix [_CubeMatrix] }\n"
                             " _Volume (\"Volume\", 3D) = \"gray\" { LightmapMode 2D }\n"
                             " _Rect (\"Rect\", Rect) = \"black\" {}\n"
                             "}\n"
                             "SubShader { Pass { } }");
    ASSERT_TRUE(parsed->shader);
    const std::vector<ParsedPropertyEntry>& properties = parsed->shader->properties;
    ASSERT_EQ(properties.size(), 9u);
    struct Expected
    {
        const char* name;
        const char* description;
        ParsedPropertyType type;
        float values[4];
    };
    const Expected expected[] = {
        {"_Color", "Main Color", kParsedPropertyColor, {1, 0.5f, 0.25f, 0}},
        {"_Dir", "Direction", kParsedPropertyVector, {1, 2, 3, 1}},
        {"_Shininess", "Shininess", kParsedPropertyFloat, {0.7f, 0, 0, 0}},
        {"_Wave", "Wave", kParsedPropertyVector, {1, 2, 3, 4}},
        {"_Cutoff", "Alpha cutoff", kParsedPropertyRange, {0.5f, 0.1f, 1, 0}},
        {"_MainTex", "Base (RGB)", kParsedPropertyTexture, {0, 0, 0, 0}},
        {"_Cube", "Reflection", kParsedPropertyTexture, {0, 0, 0, 0}},
        {"_Volume", "Volume", kParsedPropertyTexture, {0, 0, 0, 0}},
        {"_Rect", "Rect", kParsedPropertyTexture, {0, 0, 0, 0}},
    };
    for (size_t i = 0; i < properties.size(); ++i)
    {
        EXPECT_EQ(properties[i].name, expected[i].name);
        EXPECT_EQ(properties[i].description, expected[i].description);
        EXPECT_EQ(properties[i].type, expected[i].type) << expected[i].name;
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(properties[i].values[v], expected[i].values[v]) << expected[i].name << " value " << v;
    }
    EXPECT_EQ(properties[5].texture.textureName, "white");
    EXPECT_EQ(properties[5].texture.dimension, 2);
    EXPECT_EQ(properties[5].texture.texGen, 0);
    EXPECT_EQ(properties[6].texture.dimension, 4);
    EXPECT_EQ(properties[6].texture.texGen, 4);
    EXPECT_EQ(properties[6].texture.matrixName, "_CubeMatrix");
    EXPECT_EQ(properties[7].texture.dimension, 3);
    EXPECT_EQ(properties[8].texture.dimension, 2);
    EXPECT_EQ(properties[0].texture.dimension, 5);
}

TEST(ShaderParser, FallbackDependenciesAndUsePass)
{
    auto parsed = ParseItems("SubShader { UsePass \"Other/Shader/BASE\" Pass { } }\n"
                             "Dependency \"BaseShader\" = \"Diffuse\"\nDependency \"Add\" = \"Additive\"\n"
                             "Fallback \"VertexLit\", 2");
    ASSERT_TRUE(parsed->shader);
    const ParserBasePass& usePass = *parsed->shader->subShaders[0]->passes[0];
    ASSERT_EQ(usePass.GetType(), kParserPassUse);
    EXPECT_EQ(static_cast<const ParserUsePass&>(usePass).reference, "Other/Shader/BASE");
    EXPECT_EQ(parsed->shader->fallbackName, "VertexLit");
    EXPECT_FALSE(parsed->shader->fallbackOff);
    EXPECT_EQ(parsed->shader->dependencies,
              (std::vector<std::pair<std::string, std::string>>{{"BaseShader", "Diffuse"}, {"Add", "Additive"}}));

    parsed = ParseItems("SubShader { Pass { } } Fallback Off");
    ASSERT_TRUE(parsed->shader);
    EXPECT_TRUE(parsed->shader->fallbackOff);
    EXPECT_EQ(parsed->shader->fallbackName, "");
}

TEST(ShaderParser, GrabPasses)
{
    auto parsed = ParseItems("SubShader { GrabPass { } GrabPass { Name \"grab\" Tags { LightMode = Always } "
                             "\"_GrabTexture2\" } Pass { } }");
    ASSERT_TRUE(parsed->shader);
    const auto& passes = parsed->shader->subShaders[0]->passes;
    ASSERT_EQ(passes.size(), 3u);
    ASSERT_EQ(passes[0]->GetType(), kParserPassGrab);
    const auto& unnamed = static_cast<const ParserGrabPass&>(*passes[0]);
    EXPECT_EQ(unnamed.name, "");
    EXPECT_EQ(unnamed.textureName, "");
    EXPECT_TRUE(unnamed.tags.empty());
    ASSERT_EQ(passes[1]->GetType(), kParserPassGrab);
    const auto& named = static_cast<const ParserGrabPass&>(*passes[1]);
    EXPECT_EQ(named.name, "GRAB");
    EXPECT_EQ(named.textureName, "_GrabTexture2");
    EXPECT_EQ(named.tags, (ShaderTagMap{{Tag("LightMode"), Tag("Always")}}));
}

const char kProgramPass[] = "SubShader { Pass {\n"
                            "Program \"vp\" {\n"
                            "SubProgram \"gles \" {\n"
                            "Keywords { \"DIRECTIONAL\" \"PARSER_TEST_ON\" }\n"
                            "Bind \"vertex\" Vertex Bind \"normal\" Color\n"
                            "Matrix 0 [glstate_matrix_mvp] Matrix 4 [_Object2World] 3\n"
                            "Vector 8 [_MainTex_ST] Float 9 [_Cutoff]\n"
                            "SetTexture 2 [_MainTex] 2D SetTexture [_BumpMap] Cube\n"
                            "\"first\" \"!!GLES\\n#ifdef VERTEX\\n#endif\"\n"
                            "}\n"
                            "SubProgram \"glesdesktop \" { Keywords { \"SKIPPED_ONLY_KEYWORD\" } \"desktop\" }\n"
                            "SubProgram { \"any\" ConstBuffer \"$Globals\" 64 Vector 0 [_A] Matrix 16 [_M] "
                            "BindCB \"$Globals\" 1 }\n"
                            "}\n"
                            "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } }\n"
                            "} }";

TEST(ShaderParser, ProgramsAndSubPrograms)
{
    auto parsed = ParseItems(kProgramPass);
    ASSERT_TRUE(parsed->shader);
    const ParserPass& pass = NormalPass(*parsed, 0, 0);
    ASSERT_TRUE(pass.vertexProgram);
    ASSERT_TRUE(pass.fragmentProgram);
    ASSERT_EQ(pass.vertexProgram->size(), 2u);
    ASSERT_EQ(pass.fragmentProgram->size(), 1u);
    EXPECT_EQ((*pass.fragmentProgram)[0].source, "!!GLES");

    const ParsedSubProgram& gles = (*pass.vertexProgram)[0];
    EXPECT_EQ(gles.source, "!!GLES\\n#ifdef VERTEX\\n#endif");
    EXPECT_EQ(gles.keywordMask, ShaderKeywordBit(GetOrCreateShaderKeyword("DIRECTIONAL")) |
                                    ShaderKeywordBit(GetOrCreateShaderKeyword("PARSER_TEST_ON")));
    EXPECT_EQ(gles.channels.sourceForTarget[1], 0);
    EXPECT_EQ(gles.channels.sourceForTarget[2], 1);  // not validated
    ASSERT_EQ(gles.matrixParams.size(), 2u);
    EXPECT_EQ(gles.matrixParams[0].name, "glstate_matrix_mvp");
    EXPECT_EQ(gles.matrixParams[0].rowCount, 4);
    EXPECT_EQ(gles.matrixParams[1].index, 4);
    EXPECT_EQ(gles.matrixParams[1].rowCount, 3);
    ASSERT_EQ(gles.vectorParams.size(), 2u);
    EXPECT_EQ(gles.vectorParams[0].name, "_MainTex_ST");
    EXPECT_EQ(gles.vectorParams[0].index, 8);
    EXPECT_EQ(gles.vectorParams[0].componentCount, 4);
    EXPECT_EQ(gles.vectorParams[1].componentCount, 1);
    ASSERT_EQ(gles.textureParams.size(), 2u);
    EXPECT_EQ(gles.textureParams[0].unit, 2);
    EXPECT_EQ(gles.textureParams[0].dimension, 2);
    EXPECT_EQ(gles.textureParams[1].name, "_BumpMap");
    EXPECT_EQ(gles.textureParams[1].unit, 1);  // the count of bindings so far
    EXPECT_EQ(gles.textureParams[1].dimension, 4);

    const ParsedSubProgram& any = (*pass.vertexProgram)[1];
    EXPECT_EQ(any.source, "any");
    EXPECT_TRUE(any.vectorParams.empty());
    ASSERT_EQ(any.constantBuffers.size(), 1u);
    EXPECT_EQ(any.constantBuffers[0].name, "$Globals");
    EXPECT_EQ(any.constantBuffers[0].size, 64);
    ASSERT_EQ(any.constantBuffers[0].vectorParams.size(), 1u);
    ASSERT_EQ(any.constantBuffers[0].matrixParams.size(), 1u);
    EXPECT_EQ(any.constantBuffers[0].matrixParams[0].index, 16);
    ASSERT_EQ(any.constantBufferBindings.size(), 1u);
    EXPECT_EQ(any.constantBufferBindings[0].index, 1);
}

TEST(ShaderParser, PlatformFilterKeepsTheRendererSubPrograms)
{
    auto parsed = ParseItems(kProgramPass, 7);
    ASSERT_TRUE(parsed->shader);
    const ParserPass& pass = NormalPass(*parsed, 0, 0);
    ASSERT_EQ(pass.vertexProgram->size(), 3u);
    EXPECT_EQ((*pass.vertexProgram)[1].source, "desktop");

    parsed = ParseItems(kProgramPass, 10);
    ASSERT_TRUE(parsed->shader);
    ASSERT_EQ(NormalPass(*parsed, 0, 0).vertexProgram->size(), 2u);
    EXPECT_EQ((*NormalPass(*parsed, 0, 0).vertexProgram)[0].source, "desktop");

    parsed = ParseItems(kProgramPass, 5);
    ASSERT_TRUE(parsed->shader);
    ASSERT_EQ(NormalPass(*parsed, 0, 0).vertexProgram->size(), 1u);
    EXPECT_EQ(NormalPass(*parsed, 0, 0).fragmentProgram->size(), 0u);
}

TEST(ShaderParser, MatchesPlatform)
{
    struct Case
    {
        int renderer;
        const char* platform;
        bool skipped;
    };
    const Case cases[] = {
        {8, "gles ", false},   {8, "glesdesktop ", true}, {8, "opengl", true},   {7, "glesdesktop ", false},
        {4, "d3d9", false},    {5, "gles ", true},        {0, "opengl ", false}, {1, "d3d9", false},
        {2, "d3d11", false},   {3, "ps3", false},         {6, "xbox360", false}, {9, "flash", false},
        {10, "glesdesktop ", false}, {10, "gles ", true}, {42, "anything", false}, {8, "GLES ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesPlatform(c.renderer, c.platform), c.skipped) << c.renderer << " " << c.platform;
}

TEST(ShaderParser, ProgramOutsideAPassIsDropped)
{
    auto parsed = ParseItems("SubShader { Program \"vp\" { SubProgram { \"x\" } } Pass { } }");
    ASSERT_TRUE(parsed->shader);
    EXPECT_FALSE(NormalPass(*parsed, 0, 0).vertexProgram);
}

struct ErrorCase
{
    const char* label;
    const char* text;
    bool parsed;  // the parse tree comes back
    std::vector<std::pair<int, std::string>> errors;
};

TEST(ShaderParser, ErrorsAndTheirLines)
{
    const ErrorCase cases[] = {
        {"sub-shader without a pass", "Shader \"t\" {\nSubShader {\n}\n}", false, {{3, "Parse error: syntax error"}}},
        {"state after the last pass",
         "Shader \"t\" {\nSubShader { Pass { }\nCull Off\n}\n}",
         false,
         {{4, "Parse error: syntax error"}}},
        {"text after the shader", "Shader \"t\" { }\nPass", false, {{2, "Parse error: syntax error"}}},
        {"empty text", "", false, {{1, "Parse error: syntax error"}}},
        {"state command after a texture stage",
         "Shader \"t\" { SubShader { Pass {\nSetTexture [_A]\nLighting On } } }",
         false,
         {{3, "Parse error: syntax error"}}},
        {"texture property without options traps the next property",
         "Shader \"t\" { Properties {\n_A (\"a\", 2D) = \"white\"\n_B (\"b\", Color) = (1,1,1,1) } }",
         false,
         {{3, "Parse error: syntax error"}}},
        {"unknown program kind",
         "Shader \"t\" { SubShader { Pass {\nProgram \"gp\" { SubProgram { \"x\" } }\n} } }",
         true,
         {{2, "Shader program had errors"}}},
        {"two vertex programs",
         "Shader \"t\" { SubShader { Pass {\nProgram \"vp\" { }\nProgram \"vp\" { SubProgram { \"x\" } }\n} } }",
         true,
         {{3, "Shader program of type 'vp' already exists"}}},
        {"line directive moves the reported line",
         "Shader \"t\" {\n#LINE 40\nSubShader { }\n}",
         false,
         {{40, "Parse error: syntax error"}}},
        {"missing sub-program brace",
         "Shader \"t\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" \"x\" } } } }",
         false,
         {{1, "Parse error: syntax error"}}},
    };
    for (const ErrorCase& c : cases)
    {
        auto parsed = Parse(c.text);
        EXPECT_EQ(parsed->shader != nullptr, c.parsed) << c.label;
        std::vector<std::pair<int, std::string>> errors;
        for (const ShaderError& error : parsed->errors.GetErrors())
        {
            EXPECT_FALSE(error.warning) << c.label;
            errors.emplace_back(error.line, error.message);
        }
        EXPECT_EQ(errors, c.errors) << c.label;
        EXPECT_TRUE(parsed->errors.HasErrors()) << c.label;
    }
}

TEST(ShaderParser, SecondProgramOfAKindReplacesTheFirst)
{
    auto parsed = Parse("Shader \"t\" { SubShader { Pass { Program \"vp\" { SubProgram { \"one\" } } "
                        "Program \"vp\" { SubProgram { \"two\" } } } } }");
    ASSERT_TRUE(parsed->shader);
    const ParserPass& pass = NormalPass(*parsed, 0, 0);
    ASSERT_EQ(pass.vertexProgram->size(), 1u);
    EXPECT_EQ((*pass.vertexProgram)[0].source, "two");
}

TEST(ShaderParser, DeepCategoryNestingExhaustsTheParser)
{
    std::string text = "Shader \"t\" {";
    for (int i = 0; i <= kMaxShaderNesting; ++i)
        text += " Category {";
    auto parsed = Parse(text);
    EXPECT_FALSE(parsed->shader);
    ASSERT_EQ(parsed->ErrorList().size(), 1u);
    EXPECT_EQ(parsed->ErrorList()[0].message, "Parse error: memory exhausted");

    std::string nested = "Shader \"t\" {";
    for (int i = 0; i < 100; ++i)
        nested += " Category {";
    nested += " SubShader { Pass { } }";
    for (int i = 0; i < 100; ++i)
        nested += " }";
    parsed = Parse(nested + " }");
    EXPECT_TRUE(parsed->shader);
}

TEST(ShaderParser, CurrentShaderNameIsSetAsSoonAsTheNameIsRead)
{
    SetCurrentShaderName("Outer");
    EXPECT_EQ(GetCurrentShaderName(), "Outer");
    auto parsed = Parse("Shader \"Inner\" { SubShader { } }");
    EXPECT_FALSE(parsed->shader);
    EXPECT_EQ(GetCurrentShaderName(), "Inner");
    Parse("Pass");
    EXPECT_EQ(GetCurrentShaderName(), "");
}

TEST(ShaderParser, WarningsDoNotFailTheParse)
{
    auto parsed = Parse("Shader \"t\" {\n#warning careful\nSubShader { Pass { } } }");
    ASSERT_TRUE(parsed->shader);
    EXPECT_FALSE(parsed->errors.HasErrors());
    ASSERT_EQ(parsed->ErrorList().size(), 1u);
    EXPECT_TRUE(parsed->ErrorList()[0].warning);
}
}
}
