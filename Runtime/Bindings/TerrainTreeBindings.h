#pragma once

// Native bodies of the tree members of the managed TerrainData class and of
// the managed TreeRenderer, the native tree renderer's owner. Tree records
// cross as raw 36-byte copies; prototypes are converted field by field.

#include <mono/metadata/object.h>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

struct TreeInstance;

MonoArray* TerrainData_Get_TreeInstances(MonoObject* self);
void TerrainData_Set_TreeInstances(MonoObject* self, MonoArray* instances);
MonoBoolean TerrainData_HasTreeInstances(MonoObject* self);
void TerrainData_AddTree(MonoObject* self, TreeInstance* tree);
int TerrainData_INTERNAL_CALL_RemoveTrees(MonoObject* self, const Vector2f* position, float radius, int prototypeIndex);
void TerrainData_RecalculateTreePositions(MonoObject* self);
MonoArray* TerrainData_Get_TreePrototypes(MonoObject* self);
void TerrainData_Set_TreePrototypes(MonoObject* self, MonoArray* prototypes);
void TerrainData_RemoveTreePrototype(MonoObject* self, int index);

void TreeRenderer_INTERNAL_CALL_TreeRenderer(MonoObject* self, MonoObject* terrainData, const Vector3f* position,
                                             int lightmapIndex);
void TreeRenderer_Cleanup(MonoObject* self);
void TreeRenderer_ReloadTrees(MonoObject* self);
void TreeRenderer_INTERNAL_CALL_RemoveTrees(MonoObject* self, const Vector3f* position, float radius, int prototypeIndex);
void TreeRenderer_InjectTree(MonoObject* self, const TreeInstance* tree);
void TreeRenderer_InvalidateImposters(MonoObject* self);
void TreeRenderer_Render(MonoObject* self, void* arguments);
void TreeRenderer_RenderShadowCasters(MonoObject* self, MonoObject* light, MonoObject* camera, float distance,
                                      int maximumMeshTrees, int layer);
int TreeRenderer_Get_LightmapIndex(MonoObject* self);
void TreeRenderer_Set_LightmapIndex(MonoObject* self, int index);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_TERRAIN_TREE_CALLS(X) \
    X("ZorvoEngine.TerrainData::get_treeInstances", TerrainData_Get_TreeInstances) \
    X("ZorvoEngine.TerrainData::set_treeInstances", TerrainData_Set_TreeInstances) \
    X("ZorvoEngine.TerrainData::HasTreeInstances", TerrainData_HasTreeInstances) \
    X("ZorvoEngine.TerrainData::AddTree", TerrainData_AddTree) \
    X("ZorvoEngine.TerrainData::INTERNAL_CALL_RemoveTrees", TerrainData_INTERNAL_CALL_RemoveTrees) \
    X("ZorvoEngine.TerrainData::RecalculateTreePositions", TerrainData_RecalculateTreePositions) \
    X("ZorvoEngine.TerrainData::get_treePrototypes", TerrainData_Get_TreePrototypes) \
    X("ZorvoEngine.TerrainData::set_treePrototypes", TerrainData_Set_TreePrototypes) \
    X("ZorvoEngine.TerrainData::RemoveTreePrototype", TerrainData_RemoveTreePrototype) \
    X("ZorvoEngine.TreeRenderer::INTERNAL_CALL_TreeRenderer", TreeRenderer_INTERNAL_CALL_TreeRenderer) \
    X("ZorvoEngine.TreeRenderer::Cleanup", TreeRenderer_Cleanup) \
    X("ZorvoEngine.TreeRenderer::ReloadTrees", TreeRenderer_ReloadTrees) \
    X("ZorvoEngine.TreeRenderer::INTERNAL_CALL_RemoveTrees", TreeRenderer_INTERNAL_CALL_RemoveTrees) \
    X("ZorvoEngine.TreeRenderer::InjectTree", TreeRenderer_InjectTree) \
    X("ZorvoEngine.TreeRenderer::InvalidateImposters", TreeRenderer_InvalidateImposters) \
    X("ZorvoEngine.TreeRenderer::Render", TreeRenderer_Render) \
    X("ZorvoEngine.TreeRenderer::RenderShadowCasters", TreeRenderer_RenderShadowCasters) \
    X("ZorvoEngine.TreeRenderer::get_lightmapIndex", TreeRenderer_Get_LightmapIndex) \
    X("ZorvoEngine.TreeRenderer::set_lightmapIndex", TreeRenderer_Set_LightmapIndex)
