#pragma once

// Native bodies of the internal calls of the managed TerrainData and
// TerrainRenderer classes. Rectangles and array sizes from scripts are
// checked here as well as on the managed side: the heightmap's block
// operations do not clamp.

#include <mono/metadata/object.h>

#include "Runtime/Math/Vector3.h"

void TerrainData_CUSTOM_INTERNAL_ctor(MonoObject* self);
void TerrainData_AddUser(MonoObject* self, MonoObject* user);
void TerrainData_RemoveUser(MonoObject* self, MonoObject* user);
MonoBoolean TerrainData_HasUser(MonoObject* self, MonoObject* user);
int TerrainData_Get_HeightmapWidth(MonoObject* self);
int TerrainData_Get_HeightmapHeight(MonoObject* self);
int TerrainData_Get_HeightmapResolution(MonoObject* self);
void TerrainData_Set_HeightmapResolution(MonoObject* self, int resolution);
Vector3f TerrainData_Get_HeightmapScale(MonoObject* self);
void TerrainData_INTERNAL_Get_Size(MonoObject* self, Vector3f* value);
void TerrainData_INTERNAL_Set_Size(MonoObject* self, const Vector3f* value);
float TerrainData_GetHeight(MonoObject* self, int x, int y);
float TerrainData_GetInterpolatedHeight(MonoObject* self, float x, float y);
MonoArray* TerrainData_GetHeights(MonoObject* self, int xBase, int yBase, int width, int height);
void TerrainData_Internal_SetHeights(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights);
void TerrainData_Internal_SetHeightsDelayLOD(MonoObject* self, int xBase, int yBase, int width, int height,
                                             MonoArray* heights);
MonoArray* TerrainData_ComputeDelayedLod(MonoObject* self);
float TerrainData_GetSteepness(MonoObject* self, float x, float y);
Vector3f TerrainData_GetInterpolatedNormal(MonoObject* self, float x, float y);
int TerrainData_GetAdjustedSize(MonoObject* self, int size);
int TerrainData_Get_AlphamapLayers(MonoObject* self);
void TerrainData_RecalculateBasemapIfDirty(MonoObject* self);

void TerrainData_SetBasemapDirty(MonoObject* self, MonoBoolean dirty);
MonoArray* TerrainData_Get_SplatPrototypes(MonoObject* self);
void TerrainData_Set_SplatPrototypes(MonoObject* self, MonoArray* prototypes);
int TerrainData_Get_AlphamapResolution(MonoObject* self);
void TerrainData_Set_AlphamapResolution(MonoObject* self, int resolution);
int TerrainData_Get_BaseMapResolution(MonoObject* self);
void TerrainData_Set_BaseMapResolution(MonoObject* self, int resolution);
int TerrainData_Get_AlphamapTextureCount(MonoObject* self);
MonoObject* TerrainData_GetAlphamapTexture(MonoObject* self, int index);
MonoArray* TerrainData_GetAlphamaps(MonoObject* self, int x, int y, int width, int height);
void TerrainData_Internal_SetAlphamaps(MonoObject* self, int x, int y, int width, int height, MonoArray* map);

void TerrainRenderer_INTERNAL_CALL_TerrainRenderer(MonoObject* self, int instanceID, MonoObject* terrainData,
                                                   const Vector3f* position, int lightmapIndex);
void TerrainRenderer_Dispose(MonoObject* self);
void TerrainRenderer_ReloadAll(MonoObject* self);
void TerrainRenderer_ReloadBounds(MonoObject* self);
void TerrainRenderer_ReloadPrecomputedError(MonoObject* self);
void TerrainRenderer_Internal_RenderStep1(MonoObject* self, MonoObject* camera, int maxLodLevel, float tau,
                                          float splatDistance, int unused);
void TerrainRenderer_RenderStep2(MonoObject* self);
void TerrainRenderer_RenderStep3(MonoObject* self, MonoObject* camera, int layer, MonoBoolean castShadows);
void TerrainRenderer_SetNeighbors(MonoObject* self, MonoObject* left, MonoObject* top, MonoObject* right,
                                  MonoObject* bottom);
MonoObject* TerrainRenderer_Get_TerrainData(MonoObject* self);
void TerrainRenderer_Set_TerrainData(MonoObject* self, MonoObject* terrainData);
int TerrainRenderer_Get_LightmapIndex(MonoObject* self);
void TerrainRenderer_Set_LightmapIndex(MonoObject* self, int index);
void TerrainRenderer_SetLightmapSize(MonoObject* self, int size);

MonoObject* TerrainCollider_Get_TerrainData(MonoObject* self);
void TerrainCollider_Set_TerrainData(MonoObject* self, MonoObject* terrainData);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_TERRAIN_CALLS(X) \
    X("ZorvoEngine.TerrainData::.ctor", TerrainData_CUSTOM_INTERNAL_ctor) \
    X("ZorvoEngine.TerrainData::AddUser", TerrainData_AddUser) \
    X("ZorvoEngine.TerrainData::RemoveUser", TerrainData_RemoveUser) \
    X("ZorvoEngine.TerrainData::HasUser", TerrainData_HasUser) \
    X("ZorvoEngine.TerrainData::get_heightmapWidth", TerrainData_Get_HeightmapWidth) \
    X("ZorvoEngine.TerrainData::get_heightmapHeight", TerrainData_Get_HeightmapHeight) \
    X("ZorvoEngine.TerrainData::get_heightmapResolution", TerrainData_Get_HeightmapResolution) \
    X("ZorvoEngine.TerrainData::set_heightmapResolution", TerrainData_Set_HeightmapResolution) \
    X("ZorvoEngine.TerrainData::get_heightmapScale", TerrainData_Get_HeightmapScale) \
    X("ZorvoEngine.TerrainData::INTERNAL_get_size", TerrainData_INTERNAL_Get_Size) \
    X("ZorvoEngine.TerrainData::INTERNAL_set_size", TerrainData_INTERNAL_Set_Size) \
    X("ZorvoEngine.TerrainData::GetHeight", TerrainData_GetHeight) \
    X("ZorvoEngine.TerrainData::GetInterpolatedHeight", TerrainData_GetInterpolatedHeight) \
    X("ZorvoEngine.TerrainData::GetHeights", TerrainData_GetHeights) \
    X("ZorvoEngine.TerrainData::Internal_SetHeights", TerrainData_Internal_SetHeights) \
    X("ZorvoEngine.TerrainData::Internal_SetHeightsDelayLOD", TerrainData_Internal_SetHeightsDelayLOD) \
    X("ZorvoEngine.TerrainData::ComputeDelayedLod", TerrainData_ComputeDelayedLod) \
    X("ZorvoEngine.TerrainData::GetSteepness", TerrainData_GetSteepness) \
    X("ZorvoEngine.TerrainData::GetInterpolatedNormal", TerrainData_GetInterpolatedNormal) \
    X("ZorvoEngine.TerrainData::GetAdjustedSize", TerrainData_GetAdjustedSize) \
    X("ZorvoEngine.TerrainData::get_alphamapLayers", TerrainData_Get_AlphamapLayers) \
    X("ZorvoEngine.TerrainData::RecalculateBasemapIfDirty", TerrainData_RecalculateBasemapIfDirty) \
    X("ZorvoEngine.TerrainData::SetBasemapDirty", TerrainData_SetBasemapDirty) \
    X("ZorvoEngine.TerrainData::get_splatPrototypes", TerrainData_Get_SplatPrototypes) \
    X("ZorvoEngine.TerrainData::set_splatPrototypes", TerrainData_Set_SplatPrototypes) \
    X("ZorvoEngine.TerrainData::get_alphamapResolution", TerrainData_Get_AlphamapResolution) \
    X("ZorvoEngine.TerrainData::set_alphamapResolution", TerrainData_Set_AlphamapResolution) \
    X("ZorvoEngine.TerrainData::get_alphamapWidth", TerrainData_Get_AlphamapResolution) \
    X("ZorvoEngine.TerrainData::get_alphamapHeight", TerrainData_Get_AlphamapResolution) \
    X("ZorvoEngine.TerrainData::get_baseMapResolution", TerrainData_Get_BaseMapResolution) \
    X("ZorvoEngine.TerrainData::set_baseMapResolution", TerrainData_Set_BaseMapResolution) \
    X("ZorvoEngine.TerrainData::get_alphamapTextureCount", TerrainData_Get_AlphamapTextureCount) \
    X("ZorvoEngine.TerrainData::GetAlphamapTexture", TerrainData_GetAlphamapTexture) \
    X("ZorvoEngine.TerrainData::GetAlphamaps", TerrainData_GetAlphamaps) \
    X("ZorvoEngine.TerrainData::Internal_SetAlphamaps", TerrainData_Internal_SetAlphamaps) \
    X("ZorvoEngine.TerrainRenderer::INTERNAL_CALL_TerrainRenderer", TerrainRenderer_INTERNAL_CALL_TerrainRenderer) \
    X("ZorvoEngine.TerrainRenderer::Dispose", TerrainRenderer_Dispose) \
    X("ZorvoEngine.TerrainRenderer::ReloadAll", TerrainRenderer_ReloadAll) \
    X("ZorvoEngine.TerrainRenderer::ReloadBounds", TerrainRenderer_ReloadBounds) \
    X("ZorvoEngine.TerrainRenderer::ReloadPrecomputedError", TerrainRenderer_ReloadPrecomputedError) \
    X("ZorvoEngine.TerrainRenderer::Internal_RenderStep1", TerrainRenderer_Internal_RenderStep1) \
    X("ZorvoEngine.TerrainRenderer::RenderStep2", TerrainRenderer_RenderStep2) \
    X("ZorvoEngine.TerrainRenderer::RenderStep3", TerrainRenderer_RenderStep3) \
    X("ZorvoEngine.TerrainRenderer::SetNeighbors", TerrainRenderer_SetNeighbors) \
    X("ZorvoEngine.TerrainRenderer::get_terrainData", TerrainRenderer_Get_TerrainData) \
    X("ZorvoEngine.TerrainRenderer::set_terrainData", TerrainRenderer_Set_TerrainData) \
    X("ZorvoEngine.TerrainRenderer::get_lightmapIndex", TerrainRenderer_Get_LightmapIndex) \
    X("ZorvoEngine.TerrainRenderer::set_lightmapIndex", TerrainRenderer_Set_LightmapIndex) \
    X("ZorvoEngine.TerrainRenderer::SetLightmapSize", TerrainRenderer_SetLightmapSize) \
    X("ZorvoEngine.TerrainCollider::get_terrainData", TerrainCollider_Get_TerrainData) \
    X("ZorvoEngine.TerrainCollider::set_terrainData", TerrainCollider_Set_TerrainData)
