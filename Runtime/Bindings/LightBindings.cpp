#include "Runtime/Bindings/LightBindings.h"

#include <vector>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightSetup.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Settings/QualitySettings.h"

int Light_Get_Type(MonoObject* self)
{
    return ReadSelf<Light>(self, [](const Light& light) { return light.GetType(); });
}

void Light_Set_Type(MonoObject* self, int type)
{
    WriteSelf<Light>(self, [type](Light& light) { light.SetType(type); });
}

float Light_Get_Range(MonoObject* self)
{
    return ReadSelf<Light>(self, [](const Light& light) { return light.GetRange(); });
}

void Light_Set_Range(MonoObject* self, float range)
{
    WriteSelf<Light>(self, [range](Light& light) { light.SetRange(range); });
}

float Light_Get_SpotAngle(MonoObject* self)
{
    return ReadSelf<Light>(self, [](const Light& light) { return light.GetSpotAngle(); });
}

void Light_Set_SpotAngle(MonoObject* self, float angle)
{
    WriteSelf<Light>(self, [angle](Light& light) { light.SetSpotAngle(angle); });
}

void Light_INTERNAL_Get_Color(MonoObject* self, ColorRGBAf* value)
{
    *value = ReadSelf<Light>(self, [](const Light& light) { return light.GetColor(); });
}

void Light_INTERNAL_Set_Color(MonoObject* self, const ColorRGBAf* value)
{
    WriteSelf<Light>(self, [value](Light& light) { light.SetColor(*value); });
}

float Light_Get_Intensity(MonoObject* self)
{
    return ReadSelf<Light>(self, [](const Light& light) { return light.GetIntensity(); });
}

void Light_Set_Intensity(MonoObject* self, float intensity)
{
    WriteSelf<Light>(self, [intensity](Light& light) { light.SetIntensity(intensity); });
}

int Light_Get_CullingMask(MonoObject* self)
{
    return ReadSelf<Light>(self, [](const Light& light) { return static_cast<int>(light.GetCullingMask()); });
}

void Light_Set_CullingMask(MonoObject* self, int mask)
{
    WriteSelf<Light>(self, [mask](Light& light) { light.SetCullingMask(static_cast<uint32_t>(mask)); });
}

int Light_Get_RenderMode(MonoObject* self)
{
    return ReadSelf<Light>(self, [](const Light& light) { return light.GetRenderMode(); });
}

void Light_Set_RenderMode(MonoObject* self, int mode)
{
    WriteSelf<Light>(self, [mode](Light& light) { light.SetRenderMode(mode); });
}

int Light_Get_Shadows(MonoObject* self)
{
    return ReadSelf<Light>(self, [](const Light& light) { return light.GetShadows(); });
}

void Light_Set_Shadows(MonoObject* self, int type)
{
    WriteSelf<Light>(self, [type](Light& light) { light.SetShadows(type); });
}

float Light_Get_ShadowStrength(MonoObject* self)
{
    return ReadSelf<Light>(self, [](const Light& light) { return light.GetShadowSettings().m_Strength; });
}

void Light_Set_ShadowStrength(MonoObject* self, float value)
{
    WriteSelf<Light>(self, [value](Light& light) { light.SetShadowStrength(value); });
}

float Light_Get_ShadowBias(MonoObject* self)
{
    return ReadSelf<Light>(self, [](const Light& light) { return light.GetShadowSettings().m_Bias; });
}

void Light_Set_ShadowBias(MonoObject* self, float value)
{
    WriteSelf<Light>(self, [value](Light& light) { light.SetShadowBias(value); });
}

float Light_Get_ShadowSoftness(MonoObject* self)
{
    return ReadSelf<Light>(self, [](const Light& light) { return light.GetShadowSettings().m_Softness; });
}

void Light_Set_ShadowSoftness(MonoObject* self, float value)
{
    WriteSelf<Light>(self, [value](Light& light) { light.SetShadowSoftness(value); });
}

float Light_Get_ShadowSoftnessFade(MonoObject* self)
{
    return ReadSelf<Light>(self, [](const Light& light) { return light.GetShadowSettings().m_SoftnessFade; });
}

void Light_Set_ShadowSoftnessFade(MonoObject* self, float value)
{
    WriteSelf<Light>(self, [value](Light& light) { light.SetShadowSoftnessFade(value); });
}

MonoObject* Light_Get_Cookie(MonoObject* self)
{
    const Light* light = ResolveSelf<Light>(self);
    return light != nullptr ? ObjectToScriptingObject(static_cast<Texture*>(light->GetCookie())) : nullptr;
}

void Light_Set_Cookie(MonoObject* self, MonoObject* cookie)
{
    if (Light* light = ResolveSelf<Light>(self))
        light->SetCookie(PPtr<Texture>(ScriptingObjectToNative<Texture>(cookie)));
}

MonoObject* Light_Get_Flare(MonoObject* self)
{
    const Light* light = ResolveSelf<Light>(self);
    return light != nullptr ? ObjectToScriptingObject(static_cast<Flare*>(PPtr<Flare>(light->GetFlare().GetInstanceID()))) : nullptr;
}

void Light_Set_Flare(MonoObject* self, MonoObject* flare)
{
    if (Light* light = ResolveSelf<Light>(self))
        light->SetFlare(PPtr<Object>(ScriptingObjectToNative<Flare>(flare)));
}

int Light_Get_PixelLightCount()
{
    return GetQualitySettings().GetCurrent().pixelLightCount;
}

void Light_Set_PixelLightCount(int count)
{
    GetQualitySettings().SetPixelLightCount(count);
}

MonoArray* Light_GetLights(int type, int layer)
{
    std::vector<Light*> lights;
    RenderSettings* settings = GetRenderSettingsPtr();
    if (settings != nullptr && layer >= 0 && layer < 32)
        for (ListNode<Light>& node : settings->GetLightManager().GetAllLights())
            if (node->GetType() == type && (node->GetCullingMask() & (1u << layer)) != 0)
                lights.push_back(&*node);
    return ObjectsToScriptingArray(ClassIDToScriptingClass(Light::kClassID), lights, UnwrappedElements::kLeaveOut);
}

void Graphics_SetupVertexLights(MonoArray* lights)
{
    const int count = lights != nullptr ? static_cast<int>(mono_array_length(lights)) : 0;
    std::vector<const Light*> resolved(count);
    for (int i = 0; i < count; ++i)
        resolved[i] = ScriptingObjectToNative<Light>(mono_array_get(lights, MonoObject*, i));
    SetupVertexLights(resolved.data(), count);
}
