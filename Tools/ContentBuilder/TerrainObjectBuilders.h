#pragma once

// Terrain data from a description: heightmap resolution and size, heights
// given row by row or generated as Perlin hills, splat layers and their
// alpha maps; wind zones. A build with terrain data also gets the terrain's splat
// shaders, known to the shader name map by their names.

#include <cstddef>

struct TerrainShaderSource
{
    const char* shaderName;
    const char* text;
};

extern const TerrainShaderSource kTerrainShaderSources[];
extern const size_t kTerrainShaderSourceCount;
extern const TerrainShaderSource kDetailShaderSources[];
extern const size_t kDetailShaderSourceCount;

void RegisterTerrainObjectBuilders();
