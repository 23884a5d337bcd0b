#pragma once

// The forward render loop: per-pixel lit drawing of one camera's opaque or
// transparent list. Every pass of every object goes into one sorted order;
// the walk sets lights by light mode, applies the pass and hands the draw
// to the dynamic batcher.

#include <cstdint>

#include "Runtime/Camera/RenderLoopCommon.h"

class ForwardRenderLoop : public PassListRenderLoop
{
public:
    void Prepare(RenderLoopContext& context, RenderObjectList& objects, bool opaque, bool noBatching, bool linear);
    void Render(bool noBatching, bool sRGBWrite);
};

// Flag bits of a forward pass entry.
enum ForwardPassFlags : uint32_t
{
    kForwardPassIndexMask = 0xFF,
    kForwardPassLightModeShift = 8,
    kForwardPassFirst = 1u << 24,
    kForwardPassMultiple = 1u << 25
};

bool ChooseForwardPass(int options, int requiredOptions, int lightMode, bool lightmapped, bool rgbmCapable,
                       bool vertexLitFallback, bool hasPixelLights);
