#pragma once

// Native bodies of the ZorvoEngine.SkinnedMeshRenderer internal calls.

#include <mono/metadata/object.h>

struct AABB;

MonoArray* SkinnedMeshRenderer_Get_Bones(MonoObject* self);
// A null element stores no bone; a null array stores none.
void SkinnedMeshRenderer_Set_Bones(MonoObject* self, MonoArray* bones);
int SkinnedMeshRenderer_Get_Quality(MonoObject* self);
void SkinnedMeshRenderer_Set_Quality(MonoObject* self, int quality);
MonoObject* SkinnedMeshRenderer_Get_SharedMesh(MonoObject* self);
void SkinnedMeshRenderer_Set_SharedMesh(MonoObject* self, MonoObject* mesh);
MonoBoolean SkinnedMeshRenderer_Get_UpdateWhenOffscreen(MonoObject* self);
void SkinnedMeshRenderer_Set_UpdateWhenOffscreen(MonoObject* self, MonoBoolean update);
void SkinnedMeshRenderer_INTERNAL_Get_LocalBounds(MonoObject* self, AABB* value);
void SkinnedMeshRenderer_INTERNAL_Set_LocalBounds(MonoObject* self, const AABB* value);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_SKINNED_MESH_RENDERER_CALLS(X) \
    X("ZorvoEngine.SkinnedMeshRenderer::get_bones", SkinnedMeshRenderer_Get_Bones) \
    X("ZorvoEngine.SkinnedMeshRenderer::set_bones", SkinnedMeshRenderer_Set_Bones) \
    X("ZorvoEngine.SkinnedMeshRenderer::get_quality", SkinnedMeshRenderer_Get_Quality) \
    X("ZorvoEngine.SkinnedMeshRenderer::set_quality", SkinnedMeshRenderer_Set_Quality) \
    X("ZorvoEngine.SkinnedMeshRenderer::get_sharedMesh", SkinnedMeshRenderer_Get_SharedMesh) \
    X("ZorvoEngine.SkinnedMeshRenderer::set_sharedMesh", SkinnedMeshRenderer_Set_SharedMesh) \
    X("ZorvoEngine.SkinnedMeshRenderer::get_updateWhenOffscreen", SkinnedMeshRenderer_Get_UpdateWhenOffscreen) \
    X("ZorvoEngine.SkinnedMeshRenderer::set_updateWhenOffscreen", SkinnedMeshRenderer_Set_UpdateWhenOffscreen) \
    X("ZorvoEngine.SkinnedMeshRenderer::INTERNAL_get_localBounds", SkinnedMeshRenderer_INTERNAL_Get_LocalBounds) \
    X("ZorvoEngine.SkinnedMeshRenderer::INTERNAL_set_localBounds", SkinnedMeshRenderer_INTERNAL_Set_LocalBounds)
