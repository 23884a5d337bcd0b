#pragma once

// The lightmap of one renderer for the render loops: keywords, textures,
// tiling and, for fixed-function passes, the lightmap matrix.

#include "Runtime/Math/Vector4.h"

// Reads the level's lightmap table; true when the index has a lightmap.
bool SetupLightmaps(int lightmapIndex, const Vector4f& lightmapST, bool withMatrix);
