#pragma once

// Native bodies of the lightmap members of ZorvoEngine.LightmapSettings and
// of ZorvoEngine.LightProbeGroup. Without lightmap settings in the level the
// getters answer empty or zero and the setters do nothing.

#include <mono/metadata/object.h>

MonoArray* LightmapSettings_Get_Lightmaps();
// A null array or element raises NullReferenceException "(null)" and changes nothing.
void LightmapSettings_Set_Lightmaps(MonoArray* lightmaps);
int LightmapSettings_Get_LightmapsMode();
void LightmapSettings_Set_LightmapsMode(int mode);
int LightmapSettings_Get_BakedColorSpace();
void LightmapSettings_Set_BakedColorSpace(int colorSpace);

// Always a new empty array; the receiver is not looked at.
MonoArray* LightProbeGroup_Get_ProbePositions(MonoObject* self);
void LightProbeGroup_Set_ProbePositions(MonoObject* self, MonoArray* positions);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_LIGHTMAP_CALLS(X) \
    X("ZorvoEngine.LightmapSettings::get_lightmaps", LightmapSettings_Get_Lightmaps) \
    X("ZorvoEngine.LightmapSettings::set_lightmaps", LightmapSettings_Set_Lightmaps) \
    X("ZorvoEngine.LightmapSettings::get_lightmapsMode", LightmapSettings_Get_LightmapsMode) \
    X("ZorvoEngine.LightmapSettings::set_lightmapsMode", LightmapSettings_Set_LightmapsMode) \
    X("ZorvoEngine.LightmapSettings::get_bakedColorSpace", LightmapSettings_Get_BakedColorSpace) \
    X("ZorvoEngine.LightmapSettings::set_bakedColorSpace", LightmapSettings_Set_BakedColorSpace) \
    X("ZorvoEngine.LightProbeGroup::get_probePositions", LightProbeGroup_Get_ProbePositions) \
    X("ZorvoEngine.LightProbeGroup::set_probePositions", LightProbeGroup_Set_ProbePositions)
