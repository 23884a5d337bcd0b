#pragma once

// Native bodies of the ZorvoEngine.Renderer internal calls.

#include <mono/metadata/object.h>

#include "Runtime/Geometry/AABB.h"

struct Matrix4x4f;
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
MonoBoolean Renderer_Get_CastShadows(MonoObject* self);
void Renderer_Set_CastShadows(MonoObject* self, MonoBoolean value);
MonoBoolean Renderer_Get_ReceiveShadows(MonoObject* self);
void Renderer_Set_ReceiveShadows(MonoObject* self, MonoBoolean value);
MonoBoolean Renderer_Get_UseLightProbes(MonoObject* self);
void Renderer_Set_UseLightProbes(MonoObject* self, MonoBoolean value);
MonoObject* Renderer_Get_LightProbeAnchor(MonoObject* self);
// Stores the transform's instance ID without resolving it.
void Renderer_Set_LightProbeAnchor(MonoObject* self, MonoObject* anchor);
MonoBoolean Renderer_Get_IsPartOfStaticBatch(MonoObject* self);
MonoBoolean Renderer_Get_IsVisible(MonoObject* self);
void Renderer_Set_LightmapIndex(MonoObject* self, int index);
void Renderer_INTERNAL_Set_LightmapTilingOffset(MonoObject* self, const Vector4f* value);
void Renderer_INTERNAL_Get_LocalToWorldMatrix(MonoObject* self, Matrix4x4f* value);
void Renderer_INTERNAL_Get_WorldToLocalMatrix(MonoObject* self, Matrix4x4f* value);
// The game object's renderer bounds while it draws, else its mesh placed by
// the transform, else a zero box at the origin.
AABB Renderer_Get_Bounds(MonoObject* self);
// The renderer's own copy of material 0, which then replaces the shared one.
MonoObject* Renderer_Get_Material(MonoObject* self);
MonoArray* Renderer_Get_Materials(MonoObject* self);
// Stores the handle's instance ID unresolved; no copy is made.
void Renderer_Set_Material(MonoObject* self, MonoObject* material);
void Renderer_SetPropertyBlock(MonoObject* self, MonoObject* block);
// Draws one material subset with the pass Material.SetPass applied last; an
// index outside the material slots draws nothing.
void Renderer_Render(MonoObject* self, int materialIndex);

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
    X("ZorvoEngine.Renderer::set_sharedMaterials", Renderer_Set_SharedMaterials) \
    X("ZorvoEngine.Renderer::get_castShadows", Renderer_Get_CastShadows) \
    X("ZorvoEngine.Renderer::set_castShadows", Renderer_Set_CastShadows) \
    X("ZorvoEngine.Renderer::get_receiveShadows", Renderer_Get_ReceiveShadows) \
    X("ZorvoEngine.Renderer::set_receiveShadows", Renderer_Set_ReceiveShadows) \
    X("ZorvoEngine.Renderer::get_useLightProbes", Renderer_Get_UseLightProbes) \
    X("ZorvoEngine.Renderer::set_useLightProbes", Renderer_Set_UseLightProbes) \
    X("ZorvoEngine.Renderer::get_lightProbeAnchor", Renderer_Get_LightProbeAnchor) \
    X("ZorvoEngine.Renderer::set_lightProbeAnchor", Renderer_Set_LightProbeAnchor) \
    X("ZorvoEngine.Renderer::get_isPartOfStaticBatch", Renderer_Get_IsPartOfStaticBatch) \
    X("ZorvoEngine.Renderer::get_isVisible", Renderer_Get_IsVisible) \
    X("ZorvoEngine.Renderer::set_lightmapIndex", Renderer_Set_LightmapIndex) \
    X("ZorvoEngine.Renderer::INTERNAL_set_lightmapTilingOffset", Renderer_INTERNAL_Set_LightmapTilingOffset) \
    X("ZorvoEngine.Renderer::INTERNAL_get_localToWorldMatrix", Renderer_INTERNAL_Get_LocalToWorldMatrix) \
    X("ZorvoEngine.Renderer::INTERNAL_get_worldToLocalMatrix", Renderer_INTERNAL_Get_WorldToLocalMatrix) \
    X("ZorvoEngine.Renderer::get_bounds", Renderer_Get_Bounds) \
    X("ZorvoEngine.Renderer::get_material", Renderer_Get_Material) \
    X("ZorvoEngine.Renderer::get_materials", Renderer_Get_Materials) \
    X("ZorvoEngine.Renderer::set_material", Renderer_Set_Material) \
    X("ZorvoEngine.Renderer::set_sharedMaterial", Renderer_Set_Material) \
    X("ZorvoEngine.Renderer::set_materials", Renderer_Set_SharedMaterials) \
    X("ZorvoEngine.Renderer::SetPropertyBlock", Renderer_SetPropertyBlock) \
    X("ZorvoEngine.Renderer::Render", Renderer_Render)
