#pragma once

// Full-screen copies for scripts: a quad over the whole target drawn in an
// orthographic projection with each pass of a material, the source bound
// as the material's "_MainTex". The device matrices are as before afterwards.

#include "Runtime/Math/Vector2.h"

class RenderTexture;
class Texture;
namespace Zorvo
{
class Material;
}

// The built-in copy material ("Internal-BlitCopy.shader"), every pass, into
// the destination (null: the screen).
void BlitCopy(Texture* source, RenderTexture* destination);
// Pass -1 draws every pass; a pass outside the shader's passes is reported
// and nothing is drawn. Without setRenderTarget the current target is kept.
void BlitMaterial(Texture* source, RenderTexture* destination, Zorvo::Material& material, int pass,
                  bool setRenderTarget);
// Every pass; corner i of the quad samples the source at each offset, one
// texture unit per offset, in source texels. "_BlurOffsets" carries the
// first offset for shaders that compute their own taps.
void BlitMultiTap(Texture* source, RenderTexture* destination, Zorvo::Material& material, int offsetCount,
                  const Vector2f* offsets);
