#pragma once

// The colour and depth surfaces of render textures on the ES 1.1 device,
// built on OES framebuffer objects.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct RenderColorSurfaceGLES : RenderSurfaceBase
{
    unsigned renderBuffer = 0;
};

struct RenderDepthSurfaceGLES : RenderSurfaceBase
{
    unsigned renderBuffer = 0;
    int depthFormat = kDepthFormatNone;
};
