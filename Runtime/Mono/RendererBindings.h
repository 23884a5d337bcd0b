#pragma once

// Native bodies of the ZorvoEngine.Renderer internal calls that static
// batching uses.

#include <mono/metadata/object.h>

struct Vector4f;

MonoBoolean Renderer_Get_Enabled(MonoObject* self);
void Renderer_Set_Enabled(MonoObject* self, MonoBoolean enabled);
MonoObject* Renderer_Get_StaticBatchRootTransform(MonoObject* self);
// Stores the transform's instance ID without resolving it.
void Renderer_Set_StaticBatchRootTransform(MonoObject* self, MonoObject* root);
int Renderer_Get_StaticBatchIndex(MonoObject* self);
// Grows the material list to hold the index first.
void Renderer_SetSubsetIndex(MonoObject* self, int index, int subMesh);
int Renderer_Get_LightmapIndex(MonoObject* self);
void Renderer_INTERNAL_Get_LightmapTilingOffset(MonoObject* self, Vector4f* value);
MonoObject* Renderer_Get_SharedMaterial(MonoObject* self);
MonoArray* Renderer_Get_SharedMaterials(MonoObject* self);
// A null or destroyed element stores no material.
void Renderer_Set_SharedMaterials(MonoObject* self, MonoArray* materials);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_RENDERER_CALLS(X) \
    X("ZorvoEngine.Renderer::get_enabled", Renderer_Get_Enabled) \
    X("ZorvoEngine.Renderer::set_enabled", Renderer_Set_Enabled) \
    X("ZorvoEngine.Renderer::get_staticBatchRootTransform", Renderer_Get_StaticBatchRootTransform) \
    X("ZorvoEngine.Renderer::set_staticBatchRootTransform", Renderer_Set_StaticBatchRootTransform) \
    X("ZorvoEngine.Renderer::get_staticBatchIndex", Renderer_Get_StaticBatchIndex) \
    X("ZorvoEngine.Renderer::SetSubsetIndex", Renderer_SetSubsetIndex) \
    X("ZorvoEngine.Renderer::get_lightmapIndex", Renderer_Get_LightmapIndex) \
    X("ZorvoEngine.Renderer::INTERNAL_get_lightmapTilingOffset", Renderer_INTERNAL_Get_LightmapTilingOffset) \
    X("ZorvoEngine.Renderer::get_sharedMaterial", Renderer_Get_SharedMaterial) \
    X("ZorvoEngine.Renderer::get_sharedMaterials", Renderer_Get_SharedMaterials) \
    X("ZorvoEngine.Renderer::set_sharedMaterials", Renderer_Set_SharedMaterials)
