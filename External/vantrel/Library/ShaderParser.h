#pragma once

// The shader-language parser and its driver: tokens from the scanner become a
// parse tree, with render state inherited through a stack of state blocks.
// Not re-entrant: the parse state is process-wide, as the scanner's is.

#include <cstddef>
#include <string>

#include "External/vantrel/Library/ParsedShader.h"
#include "External/vantrel/Library/ShaderErrors.h"

namespace Vantrel
{
enum ShaderParseResult
{
    kShaderParseOK = 0,
    kShaderParseSyntaxError = 1,
    kShaderParseMemoryExhausted = 2
};

// Categories nest; deeper nesting than this reports "memory exhausted".
inline constexpr int kMaxShaderNesting = 2500;

// Runs the parser over the scanner's current text into the shader and error
// list that the driver installed.
int ParseShaderTokens();

// Adds "Parse error: <message>" as an error at the scanner's current line.
void ReportShaderParseError(const std::string& message);
// A "#warning" or "#error" text at the current line.
void ReportShaderDirective(const std::string& message, bool warning);

void PushShaderState();
void PopShaderState();

// The name of the shader being parsed, read while it loads; saved and
// restored by whoever parses another shader meanwhile.
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);

// True when a sub-program marked with the platform text is for another
// renderer than the one being loaded, and so is skipped.
bool MatchesPlatform(int rendererType, const std::string& platform);

// Scans and parses one text; null after a syntax error or an exhausted
// parser (the errors say why). Errors that do not stop the parse are left in
// the list for the caller to reject the shader on.
ParsedShader* ParseShaderDriver(const char* text, size_t length, int rendererType, ShaderErrors& errors);
void DestroyParsedShader(ParsedShader* shader);
}
