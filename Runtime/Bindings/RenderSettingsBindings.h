#pragma once

// Native bodies of the ZorvoEngine.RenderSettings internal calls (the
// level's fog, ambient light, halo and flare strength and skybox), of
// ZorvoEngine.LightProbes, and of the light-probe member of
// ZorvoEngine.LightmapSettings. Without render settings in the level the
// getters answer zero and the setters do nothing.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

MonoBoolean RenderSettings_Get_Fog();
void RenderSettings_Set_Fog(MonoBoolean fog);
int RenderSettings_Get_FogMode();
void RenderSettings_Set_FogMode(int mode);
void RenderSettings_INTERNAL_Get_FogColor(ColorRGBAf* value);
void RenderSettings_INTERNAL_Set_FogColor(const ColorRGBAf* value);
float RenderSettings_Get_FogDensity();
void RenderSettings_Set_FogDensity(float density);
float RenderSettings_Get_FogStartDistance();
void RenderSettings_Set_FogStartDistance(float distance);
float RenderSettings_Get_FogEndDistance();
void RenderSettings_Set_FogEndDistance(float distance);
void RenderSettings_INTERNAL_Get_AmbientLight(ColorRGBAf* value);
void RenderSettings_INTERNAL_Set_AmbientLight(const ColorRGBAf* value);
float RenderSettings_Get_HaloStrength();
void RenderSettings_Set_HaloStrength(float strength);
float RenderSettings_Get_FlareStrength();
void RenderSettings_Set_FlareStrength(float strength);
MonoObject* RenderSettings_Get_Skybox();
void RenderSettings_Set_Skybox(MonoObject* material);

// ZorvoEngine.Skybox: the component's own skybox material (null allowed).
MonoObject* Skybox_Get_Material(MonoObject* self);
void Skybox_Set_Material(MonoObject* self, MonoObject* material);

MonoObject* LightmapSettings_Get_LightProbes();
void LightmapSettings_Set_LightProbes(MonoObject* probes);

int LightProbes_Get_Count(MonoObject* self);
int LightProbes_Get_CellCount(MonoObject* self);
MonoArray* LightProbes_Get_Positions(MonoObject* self);
MonoArray* LightProbes_Get_Coefficients(MonoObject* self);
// Raises ArgumentException unless the array holds 27 floats per probe.
void LightProbes_Set_Coefficients(MonoObject* self, MonoArray* coefficients);
// The array must hold 27 floats; it is checked before the asset.
void LightProbes_INTERNAL_CALL_GetInterpolatedLightProbe(MonoObject* self, const Vector3f* position,
                                                         MonoObject* renderer, MonoArray* coefficients);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_RENDERSETTINGS_CALLS(X) \
    X("ZorvoEngine.RenderSettings::get_fog", RenderSettings_Get_Fog) \
    X("ZorvoEngine.RenderSettings::set_fog", RenderSettings_Set_Fog) \
    X("ZorvoEngine.RenderSettings::get_fogMode", RenderSettings_Get_FogMode) \
    X("ZorvoEngine.RenderSettings::set_fogMode", RenderSettings_Set_FogMode) \
    X("ZorvoEngine.RenderSettings::INTERNAL_get_fogColor", RenderSettings_INTERNAL_Get_FogColor) \
    X("ZorvoEngine.RenderSettings::INTERNAL_set_fogColor", RenderSettings_INTERNAL_Set_FogColor) \
    X("ZorvoEngine.RenderSettings::get_fogDensity", RenderSettings_Get_FogDensity) \
    X("ZorvoEngine.RenderSettings::set_fogDensity", RenderSettings_Set_FogDensity) \
    X("ZorvoEngine.RenderSettings::get_fogStartDistance", RenderSettings_Get_FogStartDistance) \
    X("ZorvoEngine.RenderSettings::set_fogStartDistance", RenderSettings_Set_FogStartDistance) \
    X("ZorvoEngine.RenderSettings::get_fogEndDistance", RenderSettings_Get_FogEndDistance) \
    X("ZorvoEngine.RenderSettings::set_fogEndDistance", RenderSettings_Set_FogEndDistance) \
    X("ZorvoEngine.RenderSettings::INTERNAL_get_ambientLight", RenderSettings_INTERNAL_Get_AmbientLight) \
    X("ZorvoEngine.RenderSettings::INTERNAL_set_ambientLight", RenderSettings_INTERNAL_Set_AmbientLight) \
    X("ZorvoEngine.RenderSettings::get_haloStrength", RenderSettings_Get_HaloStrength) \
    X("ZorvoEngine.RenderSettings::set_haloStrength", RenderSettings_Set_HaloStrength) \
    X("ZorvoEngine.RenderSettings::get_flareStrength", RenderSettings_Get_FlareStrength) \
    X("ZorvoEngine.RenderSettings::set_flareStrength", RenderSettings_Set_FlareStrength) \
    X("ZorvoEngine.RenderSettings::get_skybox", RenderSettings_Get_Skybox) \
    X("ZorvoEngine.RenderSettings::set_skybox", RenderSettings_Set_Skybox) \
    X("ZorvoEngine.Skybox::get_material", Skybox_Get_Material) \
    X("ZorvoEngine.Skybox::set_material", Skybox_Set_Material) \
    X("ZorvoEngine.LightmapSettings::get_lightProbes", LightmapSettings_Get_LightProbes) \
    X("ZorvoEngine.LightmapSettings::set_lightProbes", LightmapSettings_Set_LightProbes) \
    X("ZorvoEngine.LightProbes::get_count", LightProbes_Get_Count) \
    X("ZorvoEngine.LightProbes::get_cellCount", LightProbes_Get_CellCount) \
    X("ZorvoEngine.LightProbes::get_positions", LightProbes_Get_Positions) \
    X("ZorvoEngine.LightProbes::get_coefficients", LightProbes_Get_Coefficients) \
    X("ZorvoEngine.LightProbes::set_coefficients", LightProbes_Set_Coefficients) \
    X("ZorvoEngine.LightProbes::INTERNAL_CALL_GetInterpolatedLightProbe", \
      LightProbes_INTERNAL_CALL_GetInterpolatedLightProbe)
