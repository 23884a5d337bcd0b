#pragma once

// The scenes the ES 1.1 device is judged by: drawn into the current target
// of a device whose viewport covers the drawable. The golden-image tests and
// zorvo-gfx-probe draw the same ones, so a picture from the tool is what the
// test compared. Each scene sets its own camera.

#include <cstdint>
#include <string>
#include <vector>

class GfxDevice;

namespace GfxScenesGLES
{
// Orthographic -1..1 projection, identity view and world.
void SetOrthoCamera(GfxDevice& device);
void ClearTo(GfxDevice& device, float r, float g, float b);

void DrawClear(GfxDevice& device);
void DrawLitFog(GfxDevice& device);
// Two combiner stages over a 2x2 texture; false when the combiners were refused.
bool DrawCombiners(GfxDevice& device, std::string& error);

// Facts of the textured scene's vertex buffer, for checks beyond the picture.
struct TexturedSceneFacts
{
    bool vertexBufferInGL = false;
    int vertexBufferUploadBytes = 0;
};
// Three quads from one static vertex buffer with ARGB32 and BGRA32 textures,
// the last BGRA32 one converted on upload as if the context lacked the format.
TexturedSceneFacts DrawTextured(GfxDevice& device);
// More quads than one immediate batch holds, with triangles, a strip and lines.
void DrawImmediate(GfxDevice& device);

// What the first pass left in the 32x32 render texture, read back as RGB24
// from its bottom row up.
struct RenderTextureReadback
{
    static constexpr int kSize = 32;
    std::vector<uint8_t> rgb;
};
bool DrawRenderToTexture(GfxDevice& device, int drawableWidth, int drawableHeight, RenderTextureReadback& readback,
                         std::string& error);
}
