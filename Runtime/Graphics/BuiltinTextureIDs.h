#pragma once

// The grey textures that stand in for unbound texture properties, by
// dimension. The table is kept apart from the built-in textures themselves so
// that the shader system reads it without linking the texture classes.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// 0 for dimensions 0 and 1, for 3D and cube maps without a texture, and
// before the built-in textures exist.
TextureID GetBuiltinTextureIDByIndex(int dimension);
void SetBuiltinTextureIDByIndex(int dimension, TextureID texture);
void ClearBuiltinTextureIDs();
