#pragma once

// Render textures on the ES 2.0 device: colour and depth surfaces as GL
// textures or renderbuffers, attached to the device's framebuffer object
// when they become the target; the screen's framebuffer is found again by
// the binding read on the first switch.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDeviceGLES20;

struct RenderSurfaceGLES20 : RenderSurfaceBase
{
    unsigned renderbuffer = 0;
    bool cube = false;
};

// flags: RenderSurfaceCreateFlags.
RenderSurfaceHandle CreateRenderColorSurfaceGLES20(GfxDeviceGLES20& device, TextureID texture, int width, int height,
                                                   int format, uint32_t flags);
RenderSurfaceHandle CreateRenderDepthSurfaceGLES20(GfxDeviceGLES20& device, TextureID texture, int width, int height,
                                                   int depthFormat);
// Deletes the surface (switching to the screen first when it is a target)
// and clears the reference.
void DestroyRenderSurfaceGLES20(GfxDeviceGLES20& device, RenderSurfaceHandle& surface);
bool RenderSurfaceHasGLObjectGLES20(RenderSurfaceHandle surface);
// True when the target changed. A framebuffer that is not complete is
// reported and the screen becomes the target instead.
bool SetRenderTargetsGLES20(GfxDeviceGLES20& device, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                            int mipLevel, int face, unsigned framebuffer);
void GrabIntoRenderTextureGLES20(GfxDeviceGLES20& device, RenderSurfaceHandle color, RenderSurfaceHandle depth, int x,
                                 int y, int width, int height, unsigned framebuffer);

RenderSurfaceHandle GetActiveRenderColorSurfaceGLES20();
RenderSurfaceHandle GetActiveRenderDepthSurfaceGLES20();
int GetActiveRenderTargetFormatGLES20();
int GetScreenRenderTextureFormatGLES20();
bool ActiveRenderTargetHasColorGLES20();
unsigned GetBoundFramebufferGLES20();
bool IsScreenFramebufferBoundGLES20();
// Forgets the active surfaces and the screen framebuffer (a new context).
void ResetRenderSurfaceStateGLES20();
