#pragma once

// The shader-language scanner: one text at a time, eight lexical states,
// keywords matched in any letter case. Not re-entrant: its buffer, state and
// line counter are shared with the parser.

#include <cstddef>
#include <string>

namespace Vantrel
{
// Token kinds: 0 ends the input, 1-255 are single punctuation characters.
enum ShaderToken
{
    kTokenEnd = 0,
    kTokenNumber = 258,
    kTokenString,
    kTokenBracketedName,
    kTokenIdentifier,
    kTokenShader,
    kTokenProperties,
    kTokenSubShader,
    kTokenCategory,
    kTokenFallback,
    kTokenDependency,
    kTokenPass,
    kTokenUsePass,
    kTokenGrabPass,
    kTokenTags,
    kTokenName,
    kTokenLOD,
    kTokenRange,
    kTokenColor,
    kTokenMaterial,
    kTokenAmbient,
    kTokenDiffuse,
    kTokenSpecular,
    kTokenEmission,
    kTokenShininess,
    kTokenLighting,
    kTokenSeparateSpecular,
    kTokenAlphaToMask,
    kTokenZWrite,
    kTokenZTest,
    kTokenAlphaTest,
    kTokenCull,
    kTokenCullMode,
    kTokenOffset,
    kTokenBlend,
    kTokenBlendOp,
    kTokenBlendOperation,
    kTokenBlendFactor,
    kTokenColorMask,
    kTokenColorMaterial,
    kTokenFog,
    kTokenBindChannels,
    kTokenBind,
    kTokenOn,
    kTokenOff,
    kTokenProgram,
    kTokenSubProgram,
    kTokenSetTexture,
    kTokenTextureDimension,
    kTokenFloat,
    kTokenVector,
    kTokenMatrix,
    kTokenKeywords,
    kTokenConstBuffer,
    kTokenBindCB,
    kTokenComparison,
    kTokenMask,
    kTokenColorMaterialMode,
    kTokenMode,
    kTokenDensity,
    kTokenFogMode,
    kTokenCombinerSource,
    kTokenCombinerOne,
    kTokenCombine,
    kTokenConstantColor,
    kTokenLerp,
    kTokenDot3,
    kTokenDot3rgba,
    kTokenDouble,
    kTokenQuad,
    kTokenLightmapMode,
    kTokenTexGen,
    kTokenTexGenMode,
    kTokenChannel
};

enum ShaderLexState
{
    kLexMain,
    kLexComparison,
    kLexMask,
    kLexTexture,
    kLexFog,
    kLexColorMaterial,
    kLexTexGen,
    kLexChannel
};

struct ShaderTokenValue
{
    int integer = 0;     // valued keywords
    float number = 0.0f;  // numbers
    std::string text;    // identifiers, quoted strings, bracketed names
};

// Copies length bytes of text (no terminator needed), sets line 1, main state.
void ScanShaderText(const char* text, size_t length);
int NextShaderToken();
void ReleaseShaderScanBuffer();

const ShaderTokenValue& GetShaderTokenValue();
// The line counter that error reports use; "#LINE" sets it.
int GetShaderLine();
}
