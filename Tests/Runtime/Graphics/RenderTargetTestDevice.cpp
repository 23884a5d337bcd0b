#include "Tests/Runtime/Graphics/RenderTargetTestDevice.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture.h"

RenderSurfaceHandle RenderTargetTestDevice::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                                     int format, uint32_t flags)
{
    auto* surface = new RenderSurfaceBase();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->format = format;
    colorFlags.push_back(flags);
    ++liveSurfaces;
    return surface;
}

RenderSurfaceHandle RenderTargetTestDevice::CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                                     int depthFormat)
{
    auto* surface = new RenderSurfaceBase();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->format = depthFormat;
    surface->colorSurface = false;
    depthTextureIDs.push_back(texture);
    ++liveSurfaces;
    return surface;
}

void RenderTargetTestDevice::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    if (surface == nullptr)
        return;
    if (surface == activeColor)
        activeColor = nullptr;
    if (surface == activeDepth)
        activeDepth = nullptr;
    delete surface;
    surface = nullptr;
    --liveSurfaces;
}

bool RenderTargetTestDevice::SetRenderTargets(int, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                                              int, int face)
{
    activeColor = colorSurfaces[0];
    activeDepth = depthSurface;
    activeFace = face;
    return true;
}

void RenderTargetTestDevice::SetViewport(int x, int y, int width, int height)
{
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
}

void RenderTargetTestDevice::GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle, int x, int y, int width,
                                                   int height)
{
    grab[0] = x;
    grab[1] = y;
    grab[2] = width;
    grab[3] = height;
}

void RenderTargetTest::SetUp()
{
    m_SavedCaps = gGraphicsCaps;
    gGraphicsCaps.hasRenderToTexture = true;
    gGraphicsCaps.hasRenderToCubemap = true;
    gGraphicsCaps.hasCubeMaps = true;
    gGraphicsCaps.maxRenderTextureSize = 512;
    gGraphicsCaps.npot = 1;
    for (bool& supported : gGraphicsCaps.supportsRenderTextureFormat)
        supported = false;
    gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
    gGraphicsCaps.supportsRenderTextureFormat[kRTFormatRGB565] = true;
    SetGfxDevice(&device);
    RegisterClass_Texture();
    RegisterClass_RenderTexture();
    RegisterAllClasses();
    InitializeAllClasses();
    RenderTexture::SetEnabled(true);
    auto* screen = new ScreenManager();
    screen->SetWidthAndHeight(480, 320);
    SetScreenManager(screen);
}

void RenderTargetTest::TearDown()
{
    RenderTexture::SetActive(nullptr);
    ReleaseScreenManager();
    ResetObjectSystemForTests();
    SetGfxDevice(nullptr);
    gGraphicsCaps = m_SavedCaps;
}
