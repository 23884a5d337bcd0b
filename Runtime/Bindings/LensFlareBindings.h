#pragma once

// Native bodies of the ZorvoEngine.LensFlare internal calls; each setter
// updates the flare's manager entry while it is registered.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"

MonoObject* LensFlare_Get_Flare(MonoObject* self);
void LensFlare_Set_Flare(MonoObject* self, MonoObject* flare);
void LensFlare_INTERNAL_Get_Color(MonoObject* self, ColorRGBAf* color);
void LensFlare_INTERNAL_Set_Color(MonoObject* self, const ColorRGBAf* color);
float LensFlare_Get_Brightness(MonoObject* self);
void LensFlare_Set_Brightness(MonoObject* self, float brightness);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_LENSFLARE_CALLS(X) \
    X("ZorvoEngine.LensFlare::get_flare", LensFlare_Get_Flare) \
    X("ZorvoEngine.LensFlare::set_flare", LensFlare_Set_Flare) \
    X("ZorvoEngine.LensFlare::INTERNAL_get_color", LensFlare_INTERNAL_Get_Color) \
    X("ZorvoEngine.LensFlare::INTERNAL_set_color", LensFlare_INTERNAL_Set_Color) \
    X("ZorvoEngine.LensFlare::get_brightness", LensFlare_Get_Brightness) \
    X("ZorvoEngine.LensFlare::set_brightness", LensFlare_Set_Brightness)
