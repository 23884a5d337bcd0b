#pragma once

// Native bodies of the ZorvoEngine.QualitySettings internal calls: the list
// of quality levels, the current level and its settings, the global texture
// limits, the device's frame queue and the colour space. Without quality
// settings (or with no levels) the getters answer zero and the setters do
// nothing.

#include <mono/metadata/object.h>

#include "Runtime/Bindings/TextureBindings.h"

MonoArray* QualitySettings_Get_Names();
int QualitySettings_GetQualityLevel();
// Clamped to the levels, remembered in the preferences, then applied.
void QualitySettings_SetQualityLevel(int index, MonoBoolean applyExpensiveChanges);
void QualitySettings_Set_CurrentLevel(int level);
void QualitySettings_IncreaseLevel(MonoBoolean applyExpensiveChanges);
void QualitySettings_DecreaseLevel(MonoBoolean applyExpensiveChanges);
int QualitySettings_Get_PixelLightCount();
void QualitySettings_Set_PixelLightCount(int count);
int QualitySettings_Get_ShadowProjection();
void QualitySettings_Set_ShadowProjection(int projection);
int QualitySettings_Get_ShadowCascades();
void QualitySettings_Set_ShadowCascades(int cascades);
float QualitySettings_Get_ShadowDistance();
void QualitySettings_Set_ShadowDistance(float distance);
MonoBoolean QualitySettings_Get_SoftVegetation();
void QualitySettings_Set_SoftVegetation(MonoBoolean soft);
int QualitySettings_Get_BlendWeights();
void QualitySettings_Set_BlendWeights(int weights);
float QualitySettings_Get_LodBias();
void QualitySettings_Set_LodBias(float bias);
int QualitySettings_Get_MaximumLODLevel();
void QualitySettings_Set_MaximumLODLevel(int level);
int QualitySettings_Get_AntiAliasing();
void QualitySettings_Set_AntiAliasing(int samples);
int QualitySettings_Get_VSyncCount();
void QualitySettings_Set_VSyncCount(int count);
int QualitySettings_Get_MaxQueuedFrames();
// Below 0 becomes -1 (the device's default), above 10 becomes 10.
void QualitySettings_Set_MaxQueuedFrames(int frames);
int QualitySettings_Get_ActiveColorSpace();
int QualitySettings_Get_DesiredColorSpace();

// The internal calls this file binds: X(managed name, native body). The
// global texture limits are the texture API's own.
#define ZORVO_QUALITYSETTINGS_CALLS(X) \
    X("ZorvoEngine.QualitySettings::get_names", QualitySettings_Get_Names) \
    X("ZorvoEngine.QualitySettings::GetQualityLevel", QualitySettings_GetQualityLevel) \
    X("ZorvoEngine.QualitySettings::SetQualityLevel", QualitySettings_SetQualityLevel) \
    X("ZorvoEngine.QualitySettings::get_currentLevel", QualitySettings_GetQualityLevel) \
    X("ZorvoEngine.QualitySettings::set_currentLevel", QualitySettings_Set_CurrentLevel) \
    X("ZorvoEngine.QualitySettings::IncreaseLevel", QualitySettings_IncreaseLevel) \
    X("ZorvoEngine.QualitySettings::DecreaseLevel", QualitySettings_DecreaseLevel) \
    X("ZorvoEngine.QualitySettings::get_pixelLightCount", QualitySettings_Get_PixelLightCount) \
    X("ZorvoEngine.QualitySettings::set_pixelLightCount", QualitySettings_Set_PixelLightCount) \
    X("ZorvoEngine.QualitySettings::get_shadowProjection", QualitySettings_Get_ShadowProjection) \
    X("ZorvoEngine.QualitySettings::set_shadowProjection", QualitySettings_Set_ShadowProjection) \
    X("ZorvoEngine.QualitySettings::get_shadowCascades", QualitySettings_Get_ShadowCascades) \
    X("ZorvoEngine.QualitySettings::set_shadowCascades", QualitySettings_Set_ShadowCascades) \
    X("ZorvoEngine.QualitySettings::get_shadowDistance", QualitySettings_Get_ShadowDistance) \
    X("ZorvoEngine.QualitySettings::set_shadowDistance", QualitySettings_Set_ShadowDistance) \
    X("ZorvoEngine.QualitySettings::get_softVegetation", QualitySettings_Get_SoftVegetation) \
    X("ZorvoEngine.QualitySettings::set_softVegetation", QualitySettings_Set_SoftVegetation) \
    X("ZorvoEngine.QualitySettings::get_blendWeights", QualitySettings_Get_BlendWeights) \
    X("ZorvoEngine.QualitySettings::set_blendWeights", QualitySettings_Set_BlendWeights) \
    X("ZorvoEngine.QualitySettings::get_lodBias", QualitySettings_Get_LodBias) \
    X("ZorvoEngine.QualitySettings::set_lodBias", QualitySettings_Set_LodBias) \
    X("ZorvoEngine.QualitySettings::get_maximumLODLevel", QualitySettings_Get_MaximumLODLevel) \
    X("ZorvoEngine.QualitySettings::set_maximumLODLevel", QualitySettings_Set_MaximumLODLevel) \
    X("ZorvoEngine.QualitySettings::get_antiAliasing", QualitySettings_Get_AntiAliasing) \
    X("ZorvoEngine.QualitySettings::set_antiAliasing", QualitySettings_Set_AntiAliasing) \
    X("ZorvoEngine.QualitySettings::get_vSyncCount", QualitySettings_Get_VSyncCount) \
    X("ZorvoEngine.QualitySettings::set_vSyncCount", QualitySettings_Set_VSyncCount) \
    X("ZorvoEngine.QualitySettings::get_masterTextureLimit", Texture_Get_MasterTextureLimit) \
    X("ZorvoEngine.QualitySettings::set_masterTextureLimit", Texture_Set_MasterTextureLimit) \
    X("ZorvoEngine.QualitySettings::get_anisotropicFiltering", Texture_Get_AnisotropicFiltering) \
    X("ZorvoEngine.QualitySettings::set_anisotropicFiltering", Texture_Set_AnisotropicFiltering) \
    X("ZorvoEngine.QualitySettings::get_maxQueuedFrames", QualitySettings_Get_MaxQueuedFrames) \
    X("ZorvoEngine.QualitySettings::set_maxQueuedFrames", QualitySettings_Set_MaxQueuedFrames) \
    X("ZorvoEngine.QualitySettings::get_activeColorSpace", QualitySettings_Get_ActiveColorSpace) \
    X("ZorvoEngine.QualitySettings::get_desiredColorSpace", QualitySettings_Get_DesiredColorSpace)
