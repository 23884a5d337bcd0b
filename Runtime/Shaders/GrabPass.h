#pragma once

// Grab passes: the camera being rendered copies its part of the frame buffer
// into a pooled render texture that later passes sample through a global
// texture property. The default "_GrabTexture" is grabbed again by every
// grab pass; a named grab is taken once per camera render.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

namespace Vantrel
{
class ShaderPass;

// What a grab pass reads of the camera being rendered.
struct GrabPassCamera
{
    // Sizes the grab when no render texture is active.
    Rectf pixelRect;
    // The part of the current target the camera draws into, which is copied.
    Rectf targetRect;
    Matrix4x4f projection;
    // HDR is on and the camera renders in HDR this frame.
    bool hdr = false;
};

// Camera rendering makes its camera current for the length of its render
// (null afterwards); without one grab passes do nothing.
void SetGrabPassCamera(const GrabPassCamera* camera);
const GrabPassCamera* GetGrabPassCamera();

// The grab pass handler the player installs (SetGrabPassHandler).
void ApplyGrabPass(const ShaderPass& pass);
// When a camera finishes rendering: every grab texture goes back to the pool.
void ReleaseGrabPassTextures();
// At shut-down: forgets the grab textures without returning them.
void ResetGrabPassTextures();
}
