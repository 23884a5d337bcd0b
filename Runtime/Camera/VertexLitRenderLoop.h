#pragma once

// The vertex-lit render loop: fixed-function per-vertex lighting and
// lightmaps only, with the forward loop's structure.

#include <cstdint>

#include "Runtime/Camera/RenderLoopCommon.h"

class VertexLitRenderLoop : public PassListRenderLoop
{
public:
    void Prepare(RenderLoopContext& context, RenderObjectList& objects, bool opaque, bool linear);
    void Render(bool sRGBWrite);
};

// Flag bits of a vertex-lit pass entry.
enum VertexLitPassFlags : uint32_t
{
    kVertexLitPassIndexMask = 0xFF,
    kVertexLitPassFirst = 1u << 16,
    kVertexLitPassMultiple = 1u << 17
};

bool ChooseVertexLitPass(int options, int requiredOptions, int lightMode, bool lightmapped, bool rgbmCapable);
