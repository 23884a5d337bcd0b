#pragma once

// The small textures made in code at graphics start-up: "white", "black",
// "bump", the lightmap placeholders and the other built-in texture names of
// the device, the grey textures that stand in for unbound texture
// properties, and the light attenuation and falloff lookups.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/BuiltinTextureIDs.h"

class Texture2D;

// Once per process, after the graphics device exists.
void CreateBuiltinTextures();
Texture2D* GetBuiltin4x4Texture();
TextureID GetBlackTextureID();
Texture2D* GetBuiltin64x64Alpha8Texture();
Texture2D* GetBuiltin1024x1Texture();

// The attenuation of a point light at distance x of its range (0..1): the
// texel x / 1024 of the attenuation texture.
float LightAttenuationFalloff(float x);

// Destroys the textures made here and forgets them and the created flag; for tests.
void ResetBuiltinTexturesForTests();
