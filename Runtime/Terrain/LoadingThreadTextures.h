#pragma once

// Textures a terrain data reads while the loading thread prepares it.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"

// A texture not loaded yet is read through the loading thread's own path, which leaves its upload
// to the main thread; a plain dereference there would read it as the main thread does.
inline Texture2D* FindOrLoadTexture(const PPtr<Texture2D>& texture)
{
    return CastObject<Texture2D>(FindOrLoadObject(texture.GetInstanceID()));
}
