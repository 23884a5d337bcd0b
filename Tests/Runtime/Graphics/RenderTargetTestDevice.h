#pragma once

// A recording device that makes render surfaces (plain records), keeps the
// bound target, viewport and projection flip, and counts what it was told;
// with capabilities of a device that renders into textures.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

class RenderTargetTestDevice : public RecordingGfxDevice
{
public:
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int format,
                                                 uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    bool SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                          int mipLevel, int face) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int) override { return activeColor; }
    RenderSurfaceHandle GetActiveRenderDepthSurface() override { return activeDepth; }
    void SetViewport(int x, int y, int width, int height) override;
    void SetProjectionFlip(bool flip) override { projectionFlip = flip; }
    void SetSRGBWrite(bool enable) override { sRGBWrite = enable; }
    void DiscardContents(RenderSurfaceHandle surface) override { discarded.push_back(surface); }
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y, int width,
                               int height) override;
    void SetUsesOpenGLTextureCoords(bool uses) { m_UsesOpenGLTextureCoords = uses; }

    int liveSurfaces = 0;
    std::vector<uint32_t> colorFlags;
    std::vector<TextureID> depthTextureIDs;
    RenderSurfaceHandle activeColor = nullptr;
    RenderSurfaceHandle activeDepth = nullptr;
    int activeFace = 0;
    int viewport[4] = {-1, -1, -1, -1};
    bool projectionFlip = false;
    bool sRGBWrite = false;
    std::vector<RenderSurfaceHandle> discarded;
    int grab[4] = {};
};

// The device current, capabilities that take render textures up to 512
// pixels, an object system with the texture classes and a screen of 480 x 320.
class RenderTargetTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    RenderTargetTestDevice device;

private:
    GraphicsCaps m_SavedCaps;
};
