#pragma once

// Drawing a GUI style on repaint: background with its border, then text and
// image placed by the style, tinted by the GUI's colours, cut to the clip
// rectangle when the content overflows a clipping style.

#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/TextUtil.h"
#include "Runtime/Math/Rect.h"

class Font;
class Texture;
class TextMeshGenerator2;

namespace GUIStyleRender
{
// Null selects the built-in "Arial.ttf".
void SetDefaultFont(Font* font);
// The style's font, else the default, else the built-in one; logs when none exists.
Font* GetCurrentFont(const GUIStyle& style);
// None for ImageOnly with word wrap.
TextMeshGenerator2* GetGenerator(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image);

void DrawBackground(const GUIStyle& style, const Rectf& rect, const GUIStateLook& look);
void DrawContent(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image,
                 const GUIStateLook& look);
void DrawText(const GUIStyle& style, const Rectf& rect, TextMeshGenerator2& generator, const ColorRGBAf& color);
void Draw(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image, bool isHover,
          bool isActive, bool on, bool hasKeyboardFocus);
} // namespace GUIStyleRender
