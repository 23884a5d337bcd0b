#pragma once

// Measuring content in a GUI style, the pixel position of a character and the
// character under a pixel, and the text cursor and selection bars.

#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/TextUtil.h"
#include "Runtime/Math/Rect.h"

class Texture;

namespace GUIStyleMeasure
{
float GetLineHeight(const GUIStyle& style);
Vector2f CalcSize(const GUIStyle& style, const UTF16String& text, Texture* image);
float CalcHeight(const GUIStyle& style, const UTF16String& text, Texture* image, float width);
void CalcMinMaxWidth(const GUIStyle& style, const UTF16String& text, Texture* image, float& minWidth,
                     float& maxWidth);
Vector2f GetCursorPixelPosition(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image,
                                int index);
int GetCursorStringIndex(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image,
                         const Vector2f& point);

void DrawCursor(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image, int index,
                const ColorRGBAf& cursorColor);
// A cursor when first equals last, else the selected range's bars.
void DrawTextSelection(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image, int first,
                       int last, const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor);
// The underline of an input-method composition.
void DrawTextComposition(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image,
                         int first, int last, const GUIStateLook& look);
void DrawWithTextSelection(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image,
                           bool isHover, bool isActive, bool on, bool hasKeyboardFocus,
                           bool drawSelectionAsComposition, int first, int last, const ColorRGBAf& cursorColor,
                           const ColorRGBAf& selectionColor);
} // namespace GUIStyleMeasure
