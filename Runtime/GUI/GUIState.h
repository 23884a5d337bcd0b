#pragma once

// The GUI's global drawing state on the native side: the enabled flag and the
// three tints (global colour, background colour, content colour) that the
// managed GUI class pushes down and that style drawing reads.

#include "Runtime/Math/Color.h"

namespace GUI
{
// True until a script turns it off; the managed GUI.enabled setter forwards here.
bool GetEnabled();
void SetEnabled(bool enabled);

// Colour 1 is the global tint, 2 the background tint, 3 the content tint;
// each is white until set.
const ColorRGBAf& GetColor1();
const ColorRGBAf& GetColor2();
const ColorRGBAf& GetColor3();
void SetColor1(const ColorRGBAf& color);
void SetColor2(const ColorRGBAf& color);
void SetColor3(const ColorRGBAf& color);

// Back to enabled and white, as at start-up.
void ResetState();
} // namespace GUI
