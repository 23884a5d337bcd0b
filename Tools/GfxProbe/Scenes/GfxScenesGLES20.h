#pragma once

// The scenes the ES 2.0 device is judged by: drawn into the current target
// of a device whose viewport covers the drawable. The golden-image tests and
// zorvo-gfx-probe draw the same ones, so a picture from the tool is what the
// test compared.

#include <cstdint>
#include <string>
#include <vector>

class GfxDevice;

namespace GfxScenesGLES20
{
void DrawClear(GfxDevice& device);
void DrawLitFog(GfxDevice& device);
void DrawTextured(GfxDevice& device);
void DrawImmediate(GfxDevice& device);

// What the first pass left in the 16x16 render texture, read back as RGBA8
// from its bottom row up.
struct RenderTextureReadback
{
    static constexpr int kSize = 16;
    std::vector<uint8_t> pixels;
};

// Draws into a render texture, reads it back, then draws the texture on the
// drawable of the given size. False with the reason when a step fails.
bool DrawRenderToTexture(GfxDevice& device, int drawableWidth, int drawableHeight, RenderTextureReadback& readback,
                         std::string& error);
}
