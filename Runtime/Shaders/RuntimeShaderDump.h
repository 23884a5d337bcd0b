#pragma once

// A plain-text listing of a runtime shader for people writing shaders:
// what each render path uses, the sub-shaders, passes, state, tags,
// channels and queue; and of a load's error list.

#include <string>

#include "External/vantrel/Library/ShaderErrors.h"
#include "Runtime/Shaders/IntShader.h"

namespace Vantrel
{
std::string DumpRuntimeShader(const std::string& name, const IntShader& shader);
std::string DumpShaderErrors(const ShaderErrors& errors);
}
