#pragma once

// A plain-text listing of a parse tree for people writing shaders and for
// golden files: one line per record, state as the fields that differ from
// the default block.

#include <string>

#include "External/vantrel/Library/ParsedShader.h"

namespace Vantrel
{
std::string DumpParsedShader(const ParsedShader& shader);
}
