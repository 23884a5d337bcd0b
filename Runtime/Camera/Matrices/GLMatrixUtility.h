#pragma once

// Orthographic and pixel-space projections with the device's texel-offset
// and flip conventions, and pixel rounding of rectangles.

#include "Runtime/Camera/Matrices/RectInt.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class GfxDevice;

// Projection over 0..1 in x and y, view identity.
void LoadOrtho(float zNear, float zFar, bool noOffset);
// Orthographic over the rectangle's pixels, near -1, far 100.
Matrix4x4f MakePixelOrthoMatrix(const Rectf& rect);
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewIdentity, bool flip);

// (0.5, +-0.5) on a device that samples texel corners, else (0, 0).
Vector2f GetHalfTexelOffset();
void ApplyHalfTexelOffset(bool flip, Matrix4x4f& matrix);

// Turns a bottom-up rectangle of the back buffer into the device's top-down
// one when the device renders flipped.
void FlipScreenRectIfNeeded(const GfxDevice& device, RectInt& rect);

// Rounds to the nearest pixel, halves away from zero for the position.
RectInt RectfToRectInt(const Rectf& rect);

namespace GL
{
// Rounds, flips and sets the device viewport.
void Viewport(const Rectf& rect);
}
