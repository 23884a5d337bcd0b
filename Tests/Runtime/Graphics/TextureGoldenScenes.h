#pragma once

// Texture2D uploads drawn on a real device for the golden-image tests of both
// devices: a 64 x 64 drawable holds a grid of 16 x 16 cells, each showing one
// texture on a 12 x 12 quad, blended over grey so alpha shows.

class GfxDevice;

// The uncompressed formats RGBA32, ARGB32, RGB24, BGRA32, RGB565 and
// Alpha8, each a 4 x 4 pattern of red, green, blue and half-transparent
// white quarters.
void DrawTextureFormatsScene(GfxDevice& device);
// DXT1 (opaque) and DXT5 in the same pattern, 8 x 8 in one block per quarter;
// above them PVRTC 4 and 2 bits per pixel in red and blue stripes.
void DrawCompressedTexturesScene(GfxDevice& device);
// Non-power-of-two images (their resampled and their padded copies side by
// side), and a mip chain whose levels differ in colour drawn at four sizes,
// beside a chain built by halving a checker.
void DrawTexturePaddingAndMipsScene(GfxDevice& device);
// Registers the texture class for the scenes; ResetObjectSystemForTests undoes it.
void SetUpTextureScenes();
// Deletes the textures the scenes made.
void DestroySceneTextures();
