#pragma once

// The names of texture formats as tools and content descriptions write them.

#include <string>

// The texture format code of a name ("DXT1", "RGBA32", ...) or of a number
// string; 0 when it names no valid format.
int ParseTextureFormatName(const std::string& name);
// "(format without a name)" for codes without one.
const char* GetTextureFormatName(int format);
