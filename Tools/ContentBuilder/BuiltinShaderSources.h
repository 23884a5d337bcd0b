#pragma once

// The built-in shaders' texts, taken from Runtime/Shaders/Builtin when the
// build is configured: the content tool writes them into the built-in
// resource file.

#include <cstddef>

struct BuiltinShaderSource
{
    const char* resourceName;  // "Normal-Diffuse.shader"
    const char* shaderName;    // the name the text declares
    const char* text;
};

extern const BuiltinShaderSource kBuiltinShaderSources[];
extern const size_t kBuiltinShaderSourceCount;
