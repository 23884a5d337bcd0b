#pragma once

// Shader tag names and values as integer IDs, one case-insensitive registry
// for the whole process: the first spelling seen is the one kept.

#include <map>
#include <string>

namespace Vantrel
{
using ShaderTagMap = std::map<int, int>;

int GetShaderTagNameID(const std::string& name);
// The spelling registered first for the ID; "" for an unknown ID.
const std::string& GetShaderTagName(int id);
}
