#pragma once

#include <cstdio>

struct GraphicsCaps;

// Writes every field of the capability record as "name: value" lines, then
// the extension list one name a line. extensions is the GL extension string
// (null when GL had none).
void PrintGraphicsCaps(std::FILE* out, const GraphicsCaps& caps, const char* extensions);
