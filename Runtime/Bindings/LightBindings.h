#pragma once

// Native bodies of the ZorvoEngine.Light internal calls: the light's
// settings, the quality level's pixel-light budget and the query for the
// registered lights of a type on a layer.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"

int Light_Get_Type(MonoObject* self);
void Light_Set_Type(MonoObject* self, int type);
float Light_Get_Range(MonoObject* self);
void Light_Set_Range(MonoObject* self, float range);
float Light_Get_SpotAngle(MonoObject* self);
void Light_Set_SpotAngle(MonoObject* self, float angle);
void Light_INTERNAL_Get_Color(MonoObject* self, ColorRGBAf* value);
void Light_INTERNAL_Set_Color(MonoObject* self, const ColorRGBAf* value);
float Light_Get_Intensity(MonoObject* self);
void Light_Set_Intensity(MonoObject* self, float intensity);
int Light_Get_CullingMask(MonoObject* self);
void Light_Set_CullingMask(MonoObject* self, int mask);
int Light_Get_RenderMode(MonoObject* self);
void Light_Set_RenderMode(MonoObject* self, int mode);
int Light_Get_Shadows(MonoObject* self);
void Light_Set_Shadows(MonoObject* self, int type);
float Light_Get_ShadowStrength(MonoObject* self);
void Light_Set_ShadowStrength(MonoObject* self, float value);
float Light_Get_ShadowBias(MonoObject* self);
void Light_Set_ShadowBias(MonoObject* self, float value);
float Light_Get_ShadowSoftness(MonoObject* self);
void Light_Set_ShadowSoftness(MonoObject* self, float value);
float Light_Get_ShadowSoftnessFade(MonoObject* self);
void Light_Set_ShadowSoftnessFade(MonoObject* self, float value);
MonoObject* Light_Get_Cookie(MonoObject* self);
void Light_Set_Cookie(MonoObject* self, MonoObject* cookie);
MonoObject* Light_Get_Flare(MonoObject* self);
void Light_Set_Flare(MonoObject* self, MonoObject* flare);
int Light_Get_PixelLightCount();
void Light_Set_PixelLightCount(int count);
// A layer outside 0..31 matches no light.
MonoArray* Light_GetLights(int type, int layer);
// ZorvoEngine.Graphics.SetupVertexLights: the device ambient from the render
// settings and the given lights as vertex lights (null elements skipped, a
// null array counts as no lights).
void Graphics_SetupVertexLights(MonoArray* lights);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_LIGHT_CALLS(X) \
    X("ZorvoEngine.Light::get_type", Light_Get_Type) \
    X("ZorvoEngine.Light::set_type", Light_Set_Type) \
    X("ZorvoEngine.Light::get_range", Light_Get_Range) \
    X("ZorvoEngine.Light::set_range", Light_Set_Range) \
    X("ZorvoEngine.Light::get_spotAngle", Light_Get_SpotAngle) \
    X("ZorvoEngine.Light::set_spotAngle", Light_Set_SpotAngle) \
    X("ZorvoEngine.Light::INTERNAL_get_color", Light_INTERNAL_Get_Color) \
    X("ZorvoEngine.Light::INTERNAL_set_color", Light_INTERNAL_Set_Color) \
    X("ZorvoEngine.Light::get_intensity", Light_Get_Intensity) \
    X("ZorvoEngine.Light::set_intensity", Light_Set_Intensity) \
    X("ZorvoEngine.Light::get_cullingMask", Light_Get_CullingMask) \
    X("ZorvoEngine.Light::set_cullingMask", Light_Set_CullingMask) \
    X("ZorvoEngine.Light::get_renderMode", Light_Get_RenderMode) \
    X("ZorvoEngine.Light::set_renderMode", Light_Set_RenderMode) \
    X("ZorvoEngine.Light::get_shadows", Light_Get_Shadows) \
    X("ZorvoEngine.Light::set_shadows", Light_Set_Shadows) \
    X("ZorvoEngine.Light::get_shadowStrength", Light_Get_ShadowStrength) \
    X("ZorvoEngine.Light::set_shadowStrength", Light_Set_ShadowStrength) \
    X("ZorvoEngine.Light::get_shadowBias", Light_Get_ShadowBias) \
    X("ZorvoEngine.Light::set_shadowBias", Light_Set_ShadowBias) \
    X("ZorvoEngine.Light::get_shadowSoftness", Light_Get_ShadowSoftness) \
    X("ZorvoEngine.Light::set_shadowSoftness", Light_Set_ShadowSoftness) \
    X("ZorvoEngine.Light::get_shadowSoftnessFade", Light_Get_ShadowSoftnessFade) \
    X("ZorvoEngine.Light::set_shadowSoftnessFade", Light_Set_ShadowSoftnessFade) \
    X("ZorvoEngine.Light::get_cookie", Light_Get_Cookie) \
    X("ZorvoEngine.Light::set_cookie", Light_Set_Cookie) \
    X("ZorvoEngine.Light::get_flare", Light_Get_Flare) \
    X("ZorvoEngine.Light::set_flare", Light_Set_Flare) \
    X("ZorvoEngine.Light::get_pixelLightCount", Light_Get_PixelLightCount) \
    X("ZorvoEngine.Light::set_pixelLightCount", Light_Set_PixelLightCount) \
    X("ZorvoEngine.Light::GetLights", Light_GetLights) \
    X("ZorvoEngine.Graphics::SetupVertexLights", Graphics_SetupVertexLights)
