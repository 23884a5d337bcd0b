#pragma once

// What both texture targets start with: the texture class registered, the
// console silenced, and one texture for every input, as a texture is
// reloaded in place: each read or load replaces what the last one left.

#include <cstdarg>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Utilities/LogAssert.h"

// Classes registered before this call join the texture class.
inline void InitializeTextureFuzzing()
{
    RegisterClass_Texture2D();
    RegisterAllClasses();
    InitializeAllClasses();
    SetConsoleHook([](int, const char*, va_list) {});
}

inline Texture2D* SetUpTextureFuzzing()
{
    InitializeTextureFuzzing();
    auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTexture, CreateLocked));
    texture->Reset();
    return texture;
}
