#include "External/vantrel/Library/ShaderLexer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "External/vantrel/Library/ShaderErrors.h"
#include "External/vantrel/Library/ShaderParser.h"

namespace Vantrel
{
namespace
{
struct Token
{
    int kind = kTokenEnd;
    int integer = 0;
    float number = 0;
    std::string text;

    bool operator==(const Token& other) const
    {
        return kind == other.kind && integer == other.integer && number == other.number && text == other.text;
    }
};

std::ostream& operator<<(std::ostream& out, const Token& token)
{
    return out << "{kind " << token.kind << ", int " << token.integer << ", num " << token.number << ", \""
               << token.text << "\"}";
}

Token K(int kind, int integer = 0)
{
    return Token{kind, integer, 0, ""};
}

Token Num(float number)
{
    return Token{kTokenNumber, 0, number, ""};
}

Token Id(const char* text)
{
    return Token{kTokenIdentifier, 0, 0, text};
}

Token Str(const char* text)
{
    return Token{kTokenString, 0, 0, text};
}

Token Name(const char* text)
{
    return Token{kTokenBracketedName, 0, 0, text};
}

std::vector<Token> Scan(const std::string& text)
{
    ScanShaderText(text.data(), text.size());
    std::vector<Token> tokens;
    for (int kind = NextShaderToken(); kind != kTokenEnd; kind = NextShaderToken())
    {
        const ShaderTokenValue& value = GetShaderTokenValue();
        tokens.push_back(Token{kind, value.integer, value.number, value.text});
    }
    ReleaseShaderScanBuffer();
    return tokens;
}

struct LexerCase
{
    const char* label;
    std::string text;
    std::vector<Token> tokens;
};

void PrintTo(const LexerCase& c, std::ostream* out)
{
    *out << c.label;
}

class ShaderLexerTable : public ::testing::TestWithParam<LexerCase>
{
};

TEST_P(ShaderLexerTable, YieldsTokens)
{
    EXPECT_EQ(Scan(GetParam().text), GetParam().tokens) << GetParam().text;
}

const LexerCase kMainStateCases[] = {
    {"keywords in any case", "shader SHADER Shader", {K(kTokenShader), K(kTokenShader), K(kTokenShader)}},
    {"longer identifier beats keyword", "Passes Pass2 Pass", {Id("Passes"), Id("Pass2"), K(kTokenPass)}},
    {"hash words are identifiers", "#pragma _x#1", {Id("#pragma"), Id("_x#1")}},
    {"cull modes", "Cull Front Back Off", {K(kTokenCull), K(kTokenCullMode, 1), K(kTokenCullMode, 2), K(kTokenOff)}},
    {"on and off words", "On True Off False", {K(kTokenOn), K(kTokenOn), K(kTokenOff), K(kTokenOff)}},
    {"blend factors",
     "Blend SrcAlpha OneMinusSrcAlpha",
     {K(kTokenBlend), K(kTokenBlendFactor, 5), K(kTokenBlendFactor, 10)}},
    {"constant blend factors map to fixed ones",
     "Blend ConstantColor Zero OneMinusConstantAlpha ConstantAlpha",
     {K(kTokenBlend), K(kTokenBlendFactor, 1), K(kTokenBlendFactor, 0), K(kTokenBlendFactor, 0),
      K(kTokenBlendFactor, 1)}},
    {"blend operations",
     "BlendOp Add Sub RevSub Min Max",
     {K(kTokenBlendOp), K(kTokenBlendOperation, 0), K(kTokenBlendOperation, 1), K(kTokenBlendOperation, 2),
      K(kTokenBlendOperation, 3), K(kTokenBlendOperation, 4)}},
    {"numbers", "1. -.5 2.25 .5 7", {Num(1), Num(-0.5f), Num(2.25f), Num(0.5f), Num(7)}},
    {"no plus sign and no exponent", "+1 1e5", {K('+'), Num(1), Num(1), Id("e5")}},
    {"lone minus and dot are punctuation", "- .", {K('-'), K('.')}},
    {"backslash ends nothing special", "\"a\\\" b", {Str("a\\"), Id("b")}},
    {"unclosed string is a quote character", "\"abc", {K('"'), Id("abc")}},
    {"bracketed names", "[_MainTex] [ _MainTex ]", {Name("_MainTex"), K('['), Id("_MainTex"), K(']')}},
    {"form feed is punctuation", "\f\v", {K('\f'), K('\v')}},
    {"zero byte ends the input", std::string("Pass\0Shader", 11), {K(kTokenPass)}},
    {"line comment", "Pass // Shader\nLOD", {K(kTokenPass), K(kTokenLOD)}},
    {"nested block comment", "/* a /* b */ c */ Pass", {K(kTokenPass)}},
    {"dimensions enter the texture state and yield values",
     "2D 3D Cube Rect Any",
     {K(kTokenTextureDimension, 2), K(kTokenTextureDimension, 3), K(kTokenTextureDimension, 4),
      K(kTokenTextureDimension, 2), K(kTokenTextureDimension, 5)}},
    {"program words",
     "Program SubProgram Float Vector Matrix Keywords ConstBuffer BindCB",
     {K(kTokenProgram), K(kTokenSubProgram), K(kTokenFloat), K(kTokenVector), K(kTokenMatrix), K(kTokenKeywords),
      K(kTokenConstBuffer), K(kTokenBindCB)}},
    {"texture words are plain identifiers in main", "combine texture", {Id("combine"), Id("texture")}},
};
INSTANTIATE_TEST_SUITE_P(MainState, ShaderLexerTable, ::testing::ValuesIn(kMainStateCases));

const LexerCase kComparisonCases[] = {
    {"upper case keyword", "ZTEST lequal", {K(kTokenZTest), K(kTokenComparison, 4)}},
    {"mixed case", "ztest LEqual", {K(kTokenZTest), K(kTokenComparison, 4)}},
    {"true is lequal", "ZTest True", {K(kTokenZTest), K(kTokenComparison, 4)}},
    {"off", "ZTest Off", {K(kTokenZTest), K(kTokenOff)}},
    {"false", "AlphaTest False", {K(kTokenAlphaTest), K(kTokenOff)}},
    {"every function and back to main",
     "ZTest Never ZTest Less ZTest Equal ZTest Greater ZTest NotEqual ZTest GEqual ZTest Always Pass",
     {K(kTokenZTest), K(kTokenComparison, 1), K(kTokenZTest), K(kTokenComparison, 2), K(kTokenZTest),
      K(kTokenComparison, 3), K(kTokenZTest), K(kTokenComparison, 5), K(kTokenZTest), K(kTokenComparison, 6),
      K(kTokenZTest), K(kTokenComparison, 7), K(kTokenZTest), K(kTokenComparison, 8), K(kTokenPass)}},
    {"main keywords inactive, other tokens keep the state",
     "AlphaTest Pass 0.5 [_X] Greater",
     {K(kTokenAlphaTest), Id("Pass"), Num(0.5f), Name("_X"), K(kTokenComparison, 5)}},
};
INSTANTIATE_TEST_SUITE_P(ComparisonState, ShaderLexerTable, ::testing::ValuesIn(kComparisonCases));

const LexerCase kMaskCases[] = {
    {"rgb", "ColorMask RGB", {K(kTokenColorMask), K(kTokenMask, 14)}},
    {"zero is the empty mask", "ColorMask 0", {K(kTokenColorMask), K(kTokenMask, 0)}},
    {"alpha", "ColorMask A", {K(kTokenColorMask), K(kTokenMask, 1)}},
    {"any case and order", "ColorMask abgr", {K(kTokenColorMask), K(kTokenMask, 15)}},
    {"off", "ColorMask Off", {K(kTokenColorMask), K(kTokenOff)}},
    {"false", "ColorMask False", {K(kTokenColorMask), K(kTokenOff)}},
    {"longer identifier wins", "ColorMask rgba1 RG", {K(kTokenColorMask), Id("rgba1"), K(kTokenMask, 12)}},
    {"back to main after the mask", "ColorMask R Pass", {K(kTokenColorMask), K(kTokenMask, 8), K(kTokenPass)}},
};
INSTANTIATE_TEST_SUITE_P(MaskState, ShaderLexerTable, ::testing::ValuesIn(kMaskCases));

const LexerCase kColorMaterialCases[] = {
    {"emission", "ColorMaterial Emission", {K(kTokenColorMaterial), K(kTokenColorMaterialMode, 1)}},
    {"ambient and diffuse skipping other characters",
     "ColorMaterial { 12 x AmbientAndDiffuse Pass",
     {K(kTokenColorMaterial), K(kTokenColorMaterialMode, 2), K(kTokenPass)}},
};
INSTANTIATE_TEST_SUITE_P(ColorMaterialState, ShaderLexerTable, ::testing::ValuesIn(kColorMaterialCases));

const LexerCase kFogCases[] = {
    {"fog words",
     "Fog { Mode Exp2 Color (1,0,0,1) Density 0.5 Range 1, 2 }",
     {K(kTokenFog), K('{'), K(kTokenMode), K(kTokenFogMode, 3), K(kTokenColor), K('('), Num(1), K(','), Num(0),
      K(','), Num(0), K(','), Num(1), K(')'), K(kTokenDensity), Num(0.5f), K(kTokenRange), Num(1), K(','), Num(2),
      K('}')}},
    {"fog modes",
     "Fog Off Linear Exp Global",
     {K(kTokenFog), K(kTokenFogMode, 0), K(kTokenFogMode, 1), K(kTokenFogMode, 2), K(kTokenFogMode, -1)}},
    {"closing brace returns to main", "Fog { } Mode Pass", {K(kTokenFog), K('{'), K('}'), Id("Mode"), K(kTokenPass)}},
    {"main keywords inactive", "Fog Pass", {K(kTokenFog), Id("Pass")}},
};
INSTANTIATE_TEST_SUITE_P(FogState, ShaderLexerTable, ::testing::ValuesIn(kFogCases));

const LexerCase kTextureCases[] = {
    {"sources with alpha",
     "SetTexture combine previous alpha * texture",
     {K(kTokenSetTexture), K(kTokenCombine), K(kTokenCombinerSource, 4), K('*'), K(kTokenCombinerSource, 1)}},
    {"two blanks before alpha",
     "SetTexture previous  alpha",
     {K(kTokenSetTexture), K(kTokenCombinerSource, 0), Id("alpha")}},
    {"every source",
     "SetTexture Previous Texture Constant Primary Texture Alpha Constant Alpha Primary Alpha",
     {K(kTokenSetTexture), K(kTokenCombinerSource, 0), K(kTokenCombinerSource, 1), K(kTokenCombinerSource, 2),
      K(kTokenCombinerSource, 3), K(kTokenCombinerSource, 5), K(kTokenCombinerSource, 6),
      K(kTokenCombinerSource, 7)}},
    {"combiner words",
     "SetTexture One constantColor Lerp Dot3 Dot3rgba Double Quad LightmapMode Matrix",
     {K(kTokenSetTexture), K(kTokenCombinerOne), K(kTokenConstantColor), K(kTokenLerp), K(kTokenDot3),
      K(kTokenDot3rgba), K(kTokenDouble), K(kTokenQuad), K(kTokenLightmapMode), K(kTokenMatrix)}},
    {"main keywords inactive, brace returns to main",
     "SetTexture Pass } Pass",
     {K(kTokenSetTexture), Id("Pass"), K('}'), K(kTokenPass)}},
};
INSTANTIATE_TEST_SUITE_P(TextureState, ShaderLexerTable, ::testing::ValuesIn(kTextureCases));

const LexerCase kTexGenCases[] = {
    {"modes return to the texture state",
     "2D TexGen CubeReflect combine",
     {K(kTokenTextureDimension, 2), K(kTokenTexGen), K(kTokenTexGenMode, 4), K(kTokenCombine)}},
    {"every mode",
     "2D TexGen SphereMap TexGen ObjectLinear TexGen EyeLinear TexGen CubeNormal",
     {K(kTokenTextureDimension, 2), K(kTokenTexGen), K(kTokenTexGenMode, 1), K(kTokenTexGen),
      K(kTokenTexGenMode, 2), K(kTokenTexGen), K(kTokenTexGenMode, 3), K(kTokenTexGen), K(kTokenTexGenMode, 5)}},
    {"main keywords stay active",
     "SetTexture TexGen Pass Color",
     {K(kTokenSetTexture), K(kTokenTexGen), K(kTokenPass), K(kTokenColor)}},
};
INSTANTIATE_TEST_SUITE_P(TexGenState, ShaderLexerTable, ::testing::ValuesIn(kTexGenCases));

const LexerCase kChannelCases[] = {
    {"channel names return to main",
     "Bind Vertex Bind Color Bind Color0 Bind Normal Bind TexCoord Bind TexCoord0 Bind TexCoord7 Bind ATTR0 "
     "Bind ATTR15 Color",
     {K(kTokenBind), K(kTokenChannel, 1), K(kTokenBind), K(kTokenChannel, 2), K(kTokenBind), K(kTokenChannel, 2),
      K(kTokenBind), K(kTokenChannel, 3), K(kTokenBind), K(kTokenChannel, 4), K(kTokenBind), K(kTokenChannel, 5),
      K(kTokenBind), K(kTokenChannel, 12), K(kTokenBind), K(kTokenChannel, 13), K(kTokenBind),
      K(kTokenChannel, 28), K(kTokenColor)}},
    {"main keywords stay active",
     "Bind \"normal\" , Pass Normal",
     {K(kTokenBind), Str("normal"), K(','), K(kTokenPass), K(kTokenChannel, 3)}},
    {"texture state bind goes to channels",
     "SetTexture Bind TexCoord1 combine",
     {K(kTokenSetTexture), K(kTokenBind), K(kTokenChannel, 6), Id("combine")}},
};
INSTANTIATE_TEST_SUITE_P(ChannelState, ShaderLexerTable, ::testing::ValuesIn(kChannelCases));

TEST(ShaderLexerTrap, TextureDefaultWithoutOptionsKeepsTextureState)
{
    std::vector<Token> tokens = Scan("2D) = \"white\"\n_Color (\"c\", Color)");
    ASSERT_EQ(tokens.size(), 10u);
    EXPECT_EQ(tokens[8], Id("Color"));
    EXPECT_EQ(Scan("2D) = \"white\" {}\n_C (\"c\", Color)")[10], K(kTokenColor));
}

// Each case: the text, then the line the scanner reports once the token
// list is read to the end.
struct LineCase
{
    const char* text;
    int line;
};

TEST(ShaderLexerLines, CountsEveryLineEndOnce)
{
    const LineCase cases[] = {
        {"a\nb", 2},
        {"a\r\nb", 2},
        {"a\n\rb", 2},
        {"a\rb", 2},
        {"a\n\nb", 3},
        {"a\r\n\r\nb", 3},
        {"\"one\ntwo\nthree\"", 3},
        {"/* a\r\n b\n */", 3},
        {"#LINE 40\nPass", 40},
        {"#line 4 2\r\nPass", 42},
        {"#LINE\nPass", 0},
        {"#LINE 99999999999999999999\n", 2147483647},
        {"ColorMaterial\n\nEmission", 3},
        // Counting on from the largest line number stays there instead of overflowing.
        {"#line 2147483647\n\nPass", 2147483647},
        {"#line 2147483647\n\"a\nb\"", 2147483647},
        {"#line 2147483647\n/*\n*/", 2147483647},
    };
    for (const LineCase& c : cases)
    {
        ScanShaderText(c.text, std::strlen(c.text));
        while (NextShaderToken() != kTokenEnd)
        {
        }
        EXPECT_EQ(GetShaderLine(), c.line) << c.text;
        ReleaseShaderScanBuffer();
    }
}

TEST(ShaderLexerLines, LineDirectiveWithLettersIsAnIdentifier)
{
    EXPECT_EQ(Scan("#LINEx 4"), (std::vector<Token>{Id("#LINEx"), Num(4)}));
}

// Directives report through the parse driver's error list.
struct DirectiveCase
{
    const char* text;
    std::vector<ShaderError> errors;
};

TEST(ShaderLexerDirectives, ReportIntoTheErrorList)
{
    const DirectiveCase cases[] = {
        {"Shader \"s\" {\n#warning  look here \n}", {{"look here ", "", 2, true}}},
        {"Shader \"s\" {\n#error broken\n}", {{"broken", "", 2, false}}},
        {"Shader \"s\" {\n#error",
         {{"Parse error: #error not terminated", "", 2, false}, {"Parse error: syntax error", "", 2, false}}},
        {"Shader \"s\" {\n#warning\n}",
         {{"Parse error: #warning not terminated", "", 2, false}, {"Parse error: syntax error", "", 2, false}}},
        {"Shader \"s\" { /* never closed\n",
         {{"Parse error: Block comment not closed (EOF in comment)", "", 2, false},
          {"Parse error: syntax error", "", 2, false}}},
    };
    for (const DirectiveCase& c : cases)
    {
        ShaderErrors errors;
        DestroyParsedShader(ParseShaderDriver(c.text, std::strlen(c.text), 7, errors));
        std::vector<ShaderError> got(errors.GetErrors().begin(), errors.GetErrors().end());
        ASSERT_EQ(got.size(), c.errors.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ(got[i].message, c.errors[i].message) << c.text;
            EXPECT_EQ(got[i].line, c.errors[i].line) << c.text;
            EXPECT_EQ(got[i].warning, c.errors[i].warning) << c.text;
        }
    }
}

TEST(ShaderLexerDirectives, EndInputAfterUnterminatedDirective)
{
    EXPECT_EQ(Scan("Pass #error"), (std::vector<Token>{K(kTokenPass)}));
    EXPECT_EQ(Scan("/* open /* */ Pass"), (std::vector<Token>{}));
}
}
}
