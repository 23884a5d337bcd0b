#include "Runtime/Bindings/LensFlareBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Camera/Flare.h"

MonoObject* LensFlare_Get_Flare(MonoObject* self)
{
    const LensFlare* lensFlare = ResolveSelf<LensFlare>(self);
    return lensFlare != nullptr ? ObjectToScriptingObject(lensFlare->GetFlare()) : nullptr;
}

void LensFlare_Set_Flare(MonoObject* self, MonoObject* flare)
{
    if (LensFlare* lensFlare = ResolveSelf<LensFlare>(self))
        lensFlare->SetFlare(ScriptingObjectToNative<Flare>(flare));
}

void LensFlare_INTERNAL_Get_Color(MonoObject* self, ColorRGBAf* color)
{
    if (const LensFlare* lensFlare = ResolveSelf<LensFlare>(self))
        *color = lensFlare->GetColor();
}

void LensFlare_INTERNAL_Set_Color(MonoObject* self, const ColorRGBAf* color)
{
    if (LensFlare* lensFlare = ResolveSelf<LensFlare>(self))
        lensFlare->SetColor(*color);
}

float LensFlare_Get_Brightness(MonoObject* self)
{
    const LensFlare* lensFlare = ResolveSelf<LensFlare>(self);
    return lensFlare != nullptr ? lensFlare->GetBrightness() : 0.0f;
}

void LensFlare_Set_Brightness(MonoObject* self, float brightness)
{
    if (LensFlare* lensFlare = ResolveSelf<LensFlare>(self))
        lensFlare->SetBrightness(brightness);
}
