#pragma once

// GLSL text for a fixed-function state: lights, material, fog, texture
// combiners, coordinate generation and alpha test, emulated on ES 2.0.
// Pure functions of the key.

#include <sstream>
#include <string>

#include "Runtime/GfxDevice/opengles20/FixedFunctionKeyGLES20.h"

std::string GenerateVertexShaderGLES20(const FixedFunctionKeyGLES20& key);
std::string GenerateFragmentShaderGLES20(const FixedFunctionKeyGLES20& key);

enum CombinerChannelGLES20
{
    kCombinerChannelAll = 0,
    kCombinerChannelRGB = 1,
    kCombinerChannelAlpha = 2
};

// One assignment of a texture unit's combiner word to "color".
void WriteCombinerLine(std::ostringstream& text, int unit, uint32_t combiner, int channel);
// One parenthesised combiner argument.
void WriteCombinerArgument(std::ostringstream& text, int unit, int channel, int operand, int source);
