#pragma once

// One picture drawn through render textures on a real device: a temporary
// render texture from the pool gets a red lower-left triangle on green, goes
// back to the pool, is asked for again (the pool must hand back the same
// texture with its picture kept) and is drawn as a quad on a dark blue screen.

#include <string>

class GfxDevice;

// The object system with the texture classes, for the device tests.
void RegisterRenderTextureClassesForScene();
void ReleaseRenderTextureClassesForScene();
// False with the reason when a step fails.
bool DrawPooledRenderTexture(GfxDevice& device, int drawableSize, std::string& error);
