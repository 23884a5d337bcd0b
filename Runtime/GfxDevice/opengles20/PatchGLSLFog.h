#pragma once

#include <string>

// ES 2.0 has no fixed-function fog: fog variants of a program pair are made by
// editing the GLSL text. Fog modes: 1 linear, 2 exponential, 3 exponential squared.
// Returns true when both sources were patched; on false they may be partly
// changed, so callers patch copies and throw them away.
bool PatchGLSLFog(std::string& vertexSource, std::string& fragmentSource, int fogMode);

// endsWithIndex is set when the name is at least 4 characters long and ends in "[0]";
// the result tells whether the uniform is an array (size 2 or more, or such a name).
bool IsArrayUniformName(const char* name, int nameLength, int arraySize, bool& endsWithIndex);
