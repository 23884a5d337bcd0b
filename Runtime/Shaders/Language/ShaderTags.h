#pragma once

// Shader tag names and values ("Queue", "LightMode", "Opaque", ...) as small
// integer IDs. Names that differ only in case share one ID; the form first
// registered is the one kept.

#include <map>

// Tag name ID to tag value ID, as a shader's Tags blocks give them.
using ShaderTagMap = std::map<int, int>;

// The tag's ID, registering the name when new (IDs count up from 0).
int GetShaderTagID(const char* name);
// The registered name, or "<unknown tag>".
const char* GetShaderTagName(int id);
void CleanupShaderTags();
