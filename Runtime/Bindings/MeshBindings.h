#pragma once

// Native bodies of the ZorvoEngine.Mesh, ZorvoEngine.MeshFilter and
// ZorvoEngine.StaticBatchingUtility internal calls: thin wrappers over the
// mesh's editing and combining operations. Arrays cross as
// managed arrays of the engine's value types of the same layout.

#include <mono/metadata/object.h>

#include "Runtime/Geometry/AABB.h"

void Mesh_Internal_Create(MonoObject* self);
void Mesh_Clear(MonoObject* self, MonoBoolean keepVertexLayout);
int Mesh_Get_VertexCount(MonoObject* self);
MonoArray* Mesh_Get_Vertices(MonoObject* self);
void Mesh_Set_Vertices(MonoObject* self, MonoArray* values);
MonoArray* Mesh_Get_Normals(MonoObject* self);
void Mesh_Set_Normals(MonoObject* self, MonoArray* values);
MonoArray* Mesh_Get_Tangents(MonoObject* self);
void Mesh_Set_Tangents(MonoObject* self, MonoArray* values);
MonoArray* Mesh_Get_Uv(MonoObject* self);
void Mesh_Set_Uv(MonoObject* self, MonoArray* values);
MonoArray* Mesh_Get_Uv2(MonoObject* self);
void Mesh_Set_Uv2(MonoObject* self, MonoArray* values);
MonoArray* Mesh_Get_Colors(MonoObject* self);
void Mesh_Set_Colors(MonoObject* self, MonoArray* values);
MonoArray* Mesh_Get_Colors32(MonoObject* self);
void Mesh_Set_Colors32(MonoObject* self, MonoArray* values);
MonoArray* Mesh_Get_Triangles(MonoObject* self);
void Mesh_Set_Triangles(MonoObject* self, MonoArray* values);
MonoArray* Mesh_GetTriangles(MonoObject* self, int submesh);
void Mesh_SetTriangles(MonoObject* self, MonoArray* values, int submesh);
void Mesh_SetTrianglesDontRebuildCollisionTriangles(MonoObject* self, MonoArray* values, MonoBoolean strip,
                                                    int submesh);
MonoArray* Mesh_GetTriangleStrip(MonoObject* self, int submesh);
void Mesh_SetTriangleStrip(MonoObject* self, MonoArray* values, int submesh);
int Mesh_Get_SubMeshCount(MonoObject* self);
void Mesh_Set_SubMeshCount(MonoObject* self, int count);
void Mesh_INTERNAL_CALL_RecalculateBounds(MonoObject* self);
void Mesh_INTERNAL_CALL_RecalculateNormals(MonoObject* self);
void Mesh_Optimize(MonoObject* self);
void Mesh_INTERNAL_Get_Bounds(MonoObject* self, AABB* value);
void Mesh_INTERNAL_Set_Bounds(MonoObject* self, const AABB* value);
MonoArray* Mesh_Get_BoneWeights(MonoObject* self);
void Mesh_Set_BoneWeights(MonoObject* self, MonoArray* values);
MonoArray* Mesh_Get_Bindposes(MonoObject* self);
void Mesh_Set_Bindposes(MonoObject* self, MonoArray* values);
// CombineInstance[] elements: mesh reference, submesh index, matrix.
void Mesh_CombineMeshes(MonoObject* self, MonoArray* combine, MonoBoolean mergeSubMeshes, MonoBoolean useMatrices);

// MeshSubsetCombineUtility.MeshInstance[] and SubMeshInstance[] elements, as
// the static batching code of the managed side lays them out.
MonoObject* StaticBatchingUtility_InternalCombineVertices(MonoArray* meshes, MonoString* meshName);
void StaticBatchingUtility_InternalCombineIndices(MonoArray* submeshes, MonoBoolean generateStrips,
                                                  MonoObject** combinedMesh);

MonoObject* MeshFilter_Get_SharedMesh(MonoObject* self);
void MeshFilter_Set_SharedMesh(MonoObject* self, MonoObject* mesh);
MonoObject* MeshFilter_Get_Mesh(MonoObject* self);
void MeshFilter_Set_Mesh(MonoObject* self, MonoObject* mesh);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_MESH_CALLS(X) \
    X("ZorvoEngine.Mesh::Internal_Create", Mesh_Internal_Create) \
    X("ZorvoEngine.Mesh::Clear", Mesh_Clear) \
    X("ZorvoEngine.Mesh::get_vertexCount", Mesh_Get_VertexCount) \
    X("ZorvoEngine.Mesh::get_vertices", Mesh_Get_Vertices) \
    X("ZorvoEngine.Mesh::set_vertices", Mesh_Set_Vertices) \
    X("ZorvoEngine.Mesh::get_normals", Mesh_Get_Normals) \
    X("ZorvoEngine.Mesh::set_normals", Mesh_Set_Normals) \
    X("ZorvoEngine.Mesh::get_tangents", Mesh_Get_Tangents) \
    X("ZorvoEngine.Mesh::set_tangents", Mesh_Set_Tangents) \
    X("ZorvoEngine.Mesh::get_uv", Mesh_Get_Uv) \
    X("ZorvoEngine.Mesh::set_uv", Mesh_Set_Uv) \
    X("ZorvoEngine.Mesh::get_uv2", Mesh_Get_Uv2) \
    X("ZorvoEngine.Mesh::set_uv2", Mesh_Set_Uv2) \
    X("ZorvoEngine.Mesh::get_colors", Mesh_Get_Colors) \
    X("ZorvoEngine.Mesh::set_colors", Mesh_Set_Colors) \
    X("ZorvoEngine.Mesh::get_colors32", Mesh_Get_Colors32) \
    X("ZorvoEngine.Mesh::set_colors32", Mesh_Set_Colors32) \
    X("ZorvoEngine.Mesh::get_triangles", Mesh_Get_Triangles) \
    X("ZorvoEngine.Mesh::set_triangles", Mesh_Set_Triangles) \
    X("ZorvoEngine.Mesh::GetTriangles", Mesh_GetTriangles) \
    X("ZorvoEngine.Mesh::SetTriangles", Mesh_SetTriangles) \
    X("ZorvoEngine.Mesh::SetTrianglesDontRebuildCollisionTriangles", Mesh_SetTrianglesDontRebuildCollisionTriangles) \
    X("ZorvoEngine.Mesh::GetTriangleStrip", Mesh_GetTriangleStrip) \
    X("ZorvoEngine.Mesh::SetTriangleStrip", Mesh_SetTriangleStrip) \
    X("ZorvoEngine.Mesh::get_subMeshCount", Mesh_Get_SubMeshCount) \
    X("ZorvoEngine.Mesh::set_subMeshCount", Mesh_Set_SubMeshCount) \
    X("ZorvoEngine.Mesh::INTERNAL_CALL_RecalculateBounds", Mesh_INTERNAL_CALL_RecalculateBounds) \
    X("ZorvoEngine.Mesh::INTERNAL_CALL_RecalculateNormals", Mesh_INTERNAL_CALL_RecalculateNormals) \
    X("ZorvoEngine.Mesh::Optimize", Mesh_Optimize) \
    X("ZorvoEngine.Mesh::INTERNAL_get_bounds", Mesh_INTERNAL_Get_Bounds) \
    X("ZorvoEngine.Mesh::INTERNAL_set_bounds", Mesh_INTERNAL_Set_Bounds) \
    X("ZorvoEngine.Mesh::get_boneWeights", Mesh_Get_BoneWeights) \
    X("ZorvoEngine.Mesh::set_boneWeights", Mesh_Set_BoneWeights) \
    X("ZorvoEngine.Mesh::get_bindposes", Mesh_Get_Bindposes) \
    X("ZorvoEngine.Mesh::set_bindposes", Mesh_Set_Bindposes) \
    X("ZorvoEngine.Mesh::CombineMeshes", Mesh_CombineMeshes) \
    X("ZorvoEngine.StaticBatchingUtility::InternalCombineVertices", StaticBatchingUtility_InternalCombineVertices) \
    X("ZorvoEngine.StaticBatchingUtility::InternalCombineIndices", StaticBatchingUtility_InternalCombineIndices) \
    X("ZorvoEngine.MeshFilter::get_sharedMesh", MeshFilter_Get_SharedMesh) \
    X("ZorvoEngine.MeshFilter::set_sharedMesh", MeshFilter_Set_SharedMesh) \
    X("ZorvoEngine.MeshFilter::get_mesh", MeshFilter_Get_Mesh) \
    X("ZorvoEngine.MeshFilter::set_mesh", MeshFilter_Set_Mesh)
