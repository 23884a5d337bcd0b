#pragma once

// Shader-language text to runtime shader: the parse driver's result is
// checked for errors and converted into sub-shaders, passes, state blocks,
// GPU programs and the default property sheet.

#include <cstddef>
#include <string>

#include "External/vantrel/Library/ParsedShader.h"
#include "External/vantrel/Library/ShaderErrors.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/ShaderState.h"

namespace Vantrel
{
// The parsed block's render state in the runtime state's record.
ShaderStateDesc MakeShaderStateDesc(const ParsedStateBlock& parsed);

// Appends the named fallback's sub-shaders; reports one not found.
void ResolveFallback(IntShader& shader, const std::string& shaderName);
// Records the shaders the dependencies name; reports those not found.
void ResolveDependencies(IntShader& shader, const std::string& shaderName);

IntShader* BuildRuntimeShader(const ParsedShader& parsed, ShaderErrors& errors);

// Null when the text does not parse, has errors or leaves no sub-shader to
// run; outParsed gets the parse tree (null when the parse failed), which the
// caller frees with DestroyParsedShader.
IntShader* ParseShaderText(const char* text, size_t length, ParsedShader*& outParsed, ShaderErrors& errors,
                           int rendererType);
}
