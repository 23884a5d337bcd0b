#pragma once

// Native bodies of the detail members of the managed TerrainData class and of
// the managed DetailRenderer. Rectangles and arrays from scripts are checked
// against each other before the detail database sees them.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

class Camera;

void TerrainData_SetDetailResolution(MonoObject* self, int resolution, int resolutionPerPatch);
int TerrainData_Get_DetailResolution(MonoObject* self);
int TerrainData_Get_DetailResolutionPerPatch(MonoObject* self);
void TerrainData_Internal_SetDetailLayer(MonoObject* self, int xBase, int yBase, int width, int height, int layer,
                                         MonoArray* counts);
MonoArray* TerrainData_GetDetailLayer(MonoObject* self, int xBase, int yBase, int width, int height, int layer);
MonoArray* TerrainData_GetSupportedLayers(MonoObject* self, int xBase, int yBase, int width, int height);
MonoArray* TerrainData_Get_DetailPrototypes(MonoObject* self);
void TerrainData_Set_DetailPrototypes(MonoObject* self, MonoArray* prototypes);
void TerrainData_RemoveDetailPrototype(MonoObject* self, int index);
void TerrainData_RefreshPrototypes(MonoObject* self);
void TerrainData_ResetDirtyDetails(MonoObject* self);
void TerrainData_INTERNAL_Get_WavingGrassTint(MonoObject* self, ColorRGBAf* value);
void TerrainData_INTERNAL_Set_WavingGrassTint(MonoObject* self, const ColorRGBAf* value);
float TerrainData_Get_WavingGrassStrength(MonoObject* self);
void TerrainData_Set_WavingGrassStrength(MonoObject* self, float value);
float TerrainData_Get_WavingGrassAmount(MonoObject* self);
void TerrainData_Set_WavingGrassAmount(MonoObject* self, float value);
float TerrainData_Get_WavingGrassSpeed(MonoObject* self);
void TerrainData_Set_WavingGrassSpeed(MonoObject* self, float value);

void DetailRenderer_INTERNAL_CALL_DetailRenderer(MonoObject* self, MonoObject* terrainData, const Vector3f* position,
                                                 int lightmapIndex);
void DetailRenderer_Render(MonoObject* self, MonoObject* camera, float viewDistance, int layer, float density);
void DetailRenderer_ReloadAllDetails(MonoObject* self);
void DetailRenderer_ReloadDirtyDetails(MonoObject* self);
void DetailRenderer_Dispose(MonoObject* self);
int DetailRenderer_Get_LightmapIndex(MonoObject* self);
void DetailRenderer_Set_LightmapIndex(MonoObject* self, int index);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_DETAIL_CALLS(X) \
    X("ZorvoEngine.TerrainData::SetDetailResolution", TerrainData_SetDetailResolution) \
    X("ZorvoEngine.TerrainData::get_detailResolution", TerrainData_Get_DetailResolution) \
    X("ZorvoEngine.TerrainData::get_detailWidth", TerrainData_Get_DetailResolution) \
    X("ZorvoEngine.TerrainData::get_detailHeight", TerrainData_Get_DetailResolution) \
    X("ZorvoEngine.TerrainData::get_detailResolutionPerPatch", TerrainData_Get_DetailResolutionPerPatch) \
    X("ZorvoEngine.TerrainData::Internal_SetDetailLayer", TerrainData_Internal_SetDetailLayer) \
    X("ZorvoEngine.TerrainData::GetDetailLayer", TerrainData_GetDetailLayer) \
    X("ZorvoEngine.TerrainData::GetSupportedLayers", TerrainData_GetSupportedLayers) \
    X("ZorvoEngine.TerrainData::get_detailPrototypes", TerrainData_Get_DetailPrototypes) \
    X("ZorvoEngine.TerrainData::set_detailPrototypes", TerrainData_Set_DetailPrototypes) \
    X("ZorvoEngine.TerrainData::RemoveDetailPrototype", TerrainData_RemoveDetailPrototype) \
    X("ZorvoEngine.TerrainData::RefreshPrototypes", TerrainData_RefreshPrototypes) \
    X("ZorvoEngine.TerrainData::ResetDirtyDetails", TerrainData_ResetDirtyDetails) \
    X("ZorvoEngine.TerrainData::INTERNAL_get_wavingGrassTint", TerrainData_INTERNAL_Get_WavingGrassTint) \
    X("ZorvoEngine.TerrainData::INTERNAL_set_wavingGrassTint", TerrainData_INTERNAL_Set_WavingGrassTint) \
    X("ZorvoEngine.TerrainData::get_wavingGrassStrength", TerrainData_Get_WavingGrassStrength) \
    X("ZorvoEngine.TerrainData::set_wavingGrassStrength", TerrainData_Set_WavingGrassStrength) \
    X("ZorvoEngine.TerrainData::get_wavingGrassAmount", TerrainData_Get_WavingGrassAmount) \
    X("ZorvoEngine.TerrainData::set_wavingGrassAmount", TerrainData_Set_WavingGrassAmount) \
    X("ZorvoEngine.TerrainData::get_wavingGrassSpeed", TerrainData_Get_WavingGrassSpeed) \
    X("ZorvoEngine.TerrainData::set_wavingGrassSpeed", TerrainData_Set_WavingGrassSpeed) \
    X("ZorvoEngine.DetailRenderer::INTERNAL_CALL_DetailRenderer", DetailRenderer_INTERNAL_CALL_DetailRenderer) \
    X("ZorvoEngine.DetailRenderer::Render", DetailRenderer_Render) \
    X("ZorvoEngine.DetailRenderer::ReloadAllDetails", DetailRenderer_ReloadAllDetails) \
    X("ZorvoEngine.DetailRenderer::ReloadDirtyDetails", DetailRenderer_ReloadDirtyDetails) \
    X("ZorvoEngine.DetailRenderer::Dispose", DetailRenderer_Dispose) \
    X("ZorvoEngine.DetailRenderer::get_lightmapIndex", DetailRenderer_Get_LightmapIndex) \
    X("ZorvoEngine.DetailRenderer::set_lightmapIndex", DetailRenderer_Set_LightmapIndex)
