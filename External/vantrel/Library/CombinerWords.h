#pragma once

// Texture-combiner words as the shader language builds them: 32 bits of
// scale << 24 | source A << 16 | operation << 8 | source B.

namespace Vantrel
{
enum CombinerSource
{
    kCombSrcPrevious = 0,
    kCombSrcTexture = 1,
    kCombSrcConstant = 2,
    kCombSrcPrimary = 3,
    kCombSrcAlphaFlag = 4,
    kCombSrcOneMinusFlag = 8
};

enum CombinerOperation
{
    kCombOpReplace = 0,
    kCombOpModulate = 1,
    kCombOpAdd = 2,
    kCombOpAddSigned = 3,
    kCombOpSubtract = 4,
    kCombOpDot3 = 6,
    kCombOpDot3Rgba = 7,
    kCombOpLerp = 0x80,
    kCombOpMulAdd = 0xA0,
    kCombOpMulAddSigned = 0xC0,
    kCombOpMulSub = 0xE0
};

constexpr unsigned MakeCombinerWord(int scale, int sourceA, int operation, int sourceB)
{
    return unsigned(scale) << 24 | unsigned(sourceA) << 16 | unsigned(operation) << 8 | unsigned(sourceB);
}

// Both sources of a word read their input's alpha.
inline constexpr unsigned kCombinerAlphaSources = 0x40004u;
inline constexpr unsigned kDefaultColorCombiner = MakeCombinerWord(1, kCombSrcTexture, kCombOpReplace, kCombSrcPrevious);
inline constexpr unsigned kDefaultAlphaCombiner = kDefaultColorCombiner | kCombinerAlphaSources;
}
