#pragma once

// Terrain data from a description: heightmap resolution and size, heights
// given row by row or generated as Perlin hills, splat layers and their
// alpha maps, tree prototypes and instances; wind zones. A build with terrain
// data also gets the terrain's splat and tree shaders, known to the shader name
// map by their names; a material's "shader" may name one of them.

#include <cstddef>

struct TerrainShaderSource
{
    const char* shaderName;
    const char* text;
};

// The tree shaders' texts.
extern const char kSoftOcclusionTree[];
extern const char kSoftOcclusionImposter[];
extern const char kBillboardTree[];

extern const TerrainShaderSource kTerrainShaderSources[];
extern const size_t kTerrainShaderSourceCount;
extern const TerrainShaderSource kDetailShaderSources[];
extern const size_t kDetailShaderSourceCount;

void RegisterTerrainObjectBuilders();
