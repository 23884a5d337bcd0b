#pragma once

// The GUI's drawing resources: the three built-in GUI materials, the 16 x 16
// clip texture that cuts drawing to the current clip rectangle, and texture
// drawing with the blend material. Main thread only.

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

class Texture;
namespace Zorvo
{
class Material;
}

namespace GUI
{
// Each made once from its built-in shader; making any makes the clip texture too. Null without the shader.
Zorvo::Material* GetBlendMaterial();
Zorvo::Material* GetTextMaterial();
Zorvo::Material* GetBlitMaterial();
void InitializeGUIClipTexture();
Texture* GetGUIClipTexture();

// The borders are truncated to whole pixels.
void DrawTextureWithBlendMaterial(const Rectf& screenRect, Texture* texture, float left, float right, float top,
                                  float bottom, const ColorRGBAf& color);
// Forgets the materials and the clip texture; they are made again on next use.
void CleanupDrawingResources();
} // namespace GUI

namespace GUIClip
{
// Drawing outside rect is cut off from now on.
void SetGUIClipRect(const Rectf& rect);
const Rectf& GetGUIClipRect();
} // namespace GUIClip
