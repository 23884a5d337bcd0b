#include "Runtime/Bindings/MeshBindings.h"

#include <cstring>
#include <vector>

#include <mono/metadata/appdomain.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// A managed array of elements laid out as T.
template<class T>
MonoArray* NewScriptingArray(MonoClass* klass, const std::vector<T>& values)
{
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, values.size());
    if (!values.empty())
        std::memcpy(mono_array_addr_with_size(array, sizeof(T), 0), values.data(), values.size() * sizeof(T));
    return array;
}

template<class T>
MonoArray* ToScriptingArray(CommonScriptingEntry elementClass, const std::vector<T>& values)
{
    return NewScriptingArray(GetMonoManager().GetCommonClasses().GetClass(elementClass), values);
}

template<class T>
const T* ArrayStart(MonoArray* array)
{
    return array != nullptr && mono_array_length(array) != 0
               ? reinterpret_cast<const T*>(mono_array_addr_with_size(array, sizeof(T), 0))
               : nullptr;
}

int ArrayLength(MonoArray* array)
{
    return array != nullptr ? static_cast<int>(mono_array_length(array)) : 0;
}

template<class T>
MonoArray* ChannelToScriptingArray(MonoObject* self, int channel, CommonScriptingEntry elementClass)
{
    Mesh* mesh = ResolveSelf<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<T> values;
    const VertexData& vertices = mesh->GetVertexData();
    if (vertices.HasChannel(channel))
    {
        StrideIterator<T> it = vertices.GetChannelBegin<T>(channel);
        for (int i = 0; i < mesh->GetVertexCount(); ++i)
            values.push_back(it[i]);
    }
    return ToScriptingArray(elementClass, values);
}

void SetTrianglesFromScript(MonoObject* self, MonoArray* values, int submesh, uint32_t flags)
{
    Mesh* mesh = ResolveSelf<Mesh>(self);
    if (mesh == nullptr)
        return;
    // No array clears the submesh as an empty one does, but is more often a slip than meant.
    if (values == nullptr)
        WarningStringObject(FormatString("Mesh.SetTriangles was given no array; submesh %d of the mesh '%s' is left "
                                         "with no triangles.",
                                         submesh, mesh->GetName().c_str()),
                            mesh->GetInstanceID());
    mesh->SetTriangles(ArrayStart<uint32_t>(values), ArrayLength(values), submesh, flags);
}

// ZorvoEngine.CombineInstance as the managed side lays it out.
struct ScriptCombineInstance
{
    MonoObject* mesh;
    int32_t subMeshIndex;
    Matrix4x4f transform;
};

// ZorvoEngine.MeshSubsetCombineUtility.MeshInstance.
struct ScriptMeshInstance
{
    MonoObject* mesh;
    MonoObject* renderer;
    Matrix4x4f transform;
    Vector4f lightmapTilingOffset;
};

// ZorvoEngine.MeshSubsetCombineUtility.SubMeshInstance; the flag is padded to 4 bytes.
struct ScriptSubMeshInstance
{
    MonoObject* mesh;
    int32_t vertexOffset;
    MonoObject* gameObject;
    int32_t subMeshIndex;
    MonoBoolean mirrored;
};

// The engine records of a managed array of records laid out as Script;
// object references inside resolve to null when missing.
template<class Record, class Script, class Convert>
std::vector<Record> FromScriptingArray(MonoArray* array, Convert convert)
{
    std::vector<Record> records;
    records.reserve(static_cast<size_t>(ArrayLength(array)));
    for (int i = 0; i < ArrayLength(array); ++i)
        records.push_back(convert(mono_array_get(array, Script, i)));
    return records;
}

MonoArray* TrianglesToScriptingArray(const std::vector<uint32_t>& triangles)
{
    return ToScriptingArray(kCommonSystemInt32, triangles);
}
} // namespace

void Mesh_Internal_Create(MonoObject* self)
{
    auto* mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
    mesh->Reset();
    CreateScriptingObjectForObject(self, mesh);
    mesh->AfterLoad(4);
}

void Mesh_Clear(MonoObject* self, MonoBoolean keepVertexLayout)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->Clear(keepVertexLayout != 0);
}

int Mesh_Get_VertexCount(MonoObject* self)
{
    Mesh* mesh = ResolveSelf<Mesh>(self);
    return mesh != nullptr ? mesh->GetVertexCount() : 0;
}

MonoArray* Mesh_Get_Vertices(MonoObject* self)
{
    return ChannelToScriptingArray<Vector3f>(self, kShaderChannelVertex, kCommonVector3);
}

void Mesh_Set_Vertices(MonoObject* self, MonoArray* values)
{
    // Checked before the receiver, so a destroyed mesh logs this rather than raising.
    if (!Mesh::IsVertexCountAllowed(static_cast<uint32_t>(ArrayLength(values)), 0))
        return;
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->SetVertices(ArrayStart<Vector3f>(values), ArrayLength(values));
}

MonoArray* Mesh_Get_Normals(MonoObject* self)
{
    return ChannelToScriptingArray<Vector3f>(self, kShaderChannelNormal, kCommonVector3);
}

void Mesh_Set_Normals(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->SetNormals(ArrayStart<Vector3f>(values), ArrayLength(values));
}

MonoArray* Mesh_Get_Tangents(MonoObject* self)
{
    return ChannelToScriptingArray<Vector4f>(self, kShaderChannelTangent, kCommonVector4);
}

void Mesh_Set_Tangents(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->SetTangents(ArrayStart<Vector4f>(values), ArrayLength(values));
}

MonoArray* Mesh_Get_Uv(MonoObject* self)
{
    return ChannelToScriptingArray<Vector2f>(self, kShaderChannelTexCoord0, kCommonVector2);
}

void Mesh_Set_Uv(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->SetUv(0, ArrayStart<Vector2f>(values), ArrayLength(values));
}

MonoArray* Mesh_Get_Uv2(MonoObject* self)
{
    return ChannelToScriptingArray<Vector2f>(self, kShaderChannelTexCoord1, kCommonVector2);
}

void Mesh_Set_Uv2(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->SetUv(1, ArrayStart<Vector2f>(values), ArrayLength(values));
}

MonoArray* Mesh_Get_Colors(MonoObject* self)
{
    Mesh* mesh = ResolveSelf<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<ColorRGBAf> colors;
    mesh->GetColors(colors);
    return ToScriptingArray(kCommonColor, colors);
}

void Mesh_Set_Colors(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->SetColors(ArrayStart<ColorRGBAf>(values), ArrayLength(values));
}

MonoArray* Mesh_Get_Colors32(MonoObject* self)
{
    return ChannelToScriptingArray<ColorRGBA32>(self, kShaderChannelColor, kCommonColor32);
}

void Mesh_Set_Colors32(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->SetColors32(ArrayStart<ColorRGBA32>(values), ArrayLength(values));
}

MonoArray* Mesh_Get_Triangles(MonoObject* self)
{
    Mesh* mesh = ResolveSelf<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    return TrianglesToScriptingArray(triangles);
}

void Mesh_Set_Triangles(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
    {
        mesh->SetSubMeshCount(1);
        mesh->SetTriangles(ArrayStart<uint32_t>(values), ArrayLength(values), 0, kMarkCollisionStale);
    }
}

MonoArray* Mesh_GetTriangles(MonoObject* self, int submesh)
{
    Mesh* mesh = ResolveSelf<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<uint32_t> triangles;
    mesh->GetSubMeshTriangles(triangles, submesh);
    return TrianglesToScriptingArray(triangles);
}

void Mesh_SetTriangles(MonoObject* self, MonoArray* values, int submesh)
{
    SetTrianglesFromScript(self, values, submesh, kMarkCollisionStale);
}

void Mesh_SetTrianglesDontRebuildCollisionTriangles(MonoObject* self, MonoArray* values, MonoBoolean strip,
                                                    int submesh)
{
    SetTrianglesFromScript(self, values, submesh, strip != 0 ? kIndicesAreStrip : 0u);
}

MonoArray* Mesh_GetTriangleStrip(MonoObject* self, int submesh)
{
    Mesh* mesh = ResolveSelf<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<uint32_t> strip;
    mesh->GetTriangleStrip(strip, submesh);
    return TrianglesToScriptingArray(strip);
}

void Mesh_SetTriangleStrip(MonoObject* self, MonoArray* values, int submesh)
{
    SetTrianglesFromScript(self, values, submesh, kIndicesAreStrip | kMarkCollisionStale);
}

int Mesh_Get_SubMeshCount(MonoObject* self)
{
    Mesh* mesh = ResolveSelf<Mesh>(self);
    return mesh != nullptr ? mesh->GetSubMeshCount() : 0;
}

void Mesh_Set_SubMeshCount(MonoObject* self, int count)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->SetSubMeshCount(count);
}

void Mesh_INTERNAL_CALL_RecalculateBounds(MonoObject* self)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->RecalculateBounds();
}

void Mesh_INTERNAL_CALL_RecalculateNormals(MonoObject* self)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->RecalculateNormals();
}

void Mesh_Optimize(MonoObject* self)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->Optimize();
}

void Mesh_INTERNAL_Get_Bounds(MonoObject* self, AABB* value)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        *value = mesh->GetBounds();
}

void Mesh_INTERNAL_Set_Bounds(MonoObject* self, const AABB* value)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->SetBounds(*value);
}

MonoArray* Mesh_Get_BoneWeights(MonoObject* self)
{
    Mesh* mesh = ResolveSelf<Mesh>(self);
    return mesh != nullptr ? NewScriptingArray(FindScriptingClassInAllAssemblies("ZorvoEngine", "BoneWeight"),
                                                     mesh->GetBoneWeights()) : nullptr;
}

void Mesh_Set_BoneWeights(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->SetBoneWeights(ArrayStart<BoneInfluence>(values), ArrayLength(values));
}

MonoArray* Mesh_Get_Bindposes(MonoObject* self)
{
    Mesh* mesh = ResolveSelf<Mesh>(self);
    return mesh != nullptr ? ToScriptingArray(kCommonMatrix4x4, mesh->GetBindposes()) : nullptr;
}

void Mesh_Set_Bindposes(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        mesh->SetBindposes(ArrayStart<Matrix4x4f>(values), ArrayLength(values));
}

void Mesh_CombineMeshes(MonoObject* self, MonoArray* combine, MonoBoolean mergeSubMeshes, MonoBoolean useMatrices)
{
    // Combining nothing would empty the mesh.
    if (combine == nullptr)
    {
        if (Mesh* mesh = ResolveSelf<Mesh>(self))
            ErrorStringObject(FormatString("Mesh.CombineMeshes was given no array; the mesh '%s' is left as it was.",
                                           mesh->GetName().c_str()),
                              mesh->GetInstanceID());
        return;
    }
    const auto instances = FromScriptingArray<CombineInstance, ScriptCombineInstance>(combine, [](const auto& element) {
        return CombineInstance{ScriptingObjectToNative<Mesh>(element.mesh), element.subMeshIndex, element.transform};
    });
    if (Mesh* mesh = ResolveSelf<Mesh>(self))
        CombineMeshes(instances, *mesh, mergeSubMeshes != 0, useMatrices != 0);
}

MonoObject* MeshFilter_Get_SharedMesh(MonoObject* self)
{
    MeshFilter* filter = ResolveSelf<MeshFilter>(self);
    return filter != nullptr ? ObjectToScriptingObject(static_cast<Mesh*>(filter->GetSharedMesh())) : nullptr;
}

// The mesh's stored instance ID, unresolved: a destroyed mesh keeps its ID.
void MeshFilter_Set_SharedMesh(MonoObject* self, MonoObject* mesh)
{
    const int instanceID = mesh != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(mesh)->instanceID : 0;
    if (MeshFilter* filter = ResolveSelf<MeshFilter>(self))
        filter->SetSharedMesh(PPtr<Mesh>(instanceID));
}

MonoObject* MeshFilter_Get_Mesh(MonoObject* self)
{
    MeshFilter* filter = ResolveSelf<MeshFilter>(self);
    return filter != nullptr ? ObjectToScriptingObject(filter->GetInstantiatedMesh()) : nullptr;
}

void MeshFilter_Set_Mesh(MonoObject* self, MonoObject* mesh)
{
    if (MeshFilter* filter = ResolveSelf<MeshFilter>(self))
        filter->SetSharedMesh(ScriptingObjectToNative<Mesh>(mesh));
}

MonoObject* StaticBatchingUtility_InternalCombineVertices(MonoArray* meshes, MonoString* meshName)
{
    const auto instances = FromScriptingArray<MeshInstance, ScriptMeshInstance>(meshes, [](const auto& element) {
        return MeshInstance{ScriptingObjectToNative<Mesh>(element.mesh), element.transform,
                            element.lightmapTilingOffset};
    });
    auto* mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
    mesh->Reset();
    mesh->AfterLoad(0);
    CombineVerticesForStaticBatching(instances, ScriptingStringToCppReturn(meshName), *mesh);
    return ObjectToScriptingObject(mesh);
}

void StaticBatchingUtility_InternalCombineIndices(MonoArray* submeshes, MonoBoolean generateStrips,
                                                  MonoObject** combinedMesh)
{
    const auto instances =
        FromScriptingArray<SubMeshInstance, ScriptSubMeshInstance>(submeshes, [](const auto& element) {
            return SubMeshInstance{ScriptingObjectToNative<Mesh>(element.mesh), element.vertexOffset,
                                   element.subMeshIndex, element.mirrored != 0};
        });
    if (Mesh* mesh = ScriptingObjectToNative<Mesh>(*combinedMesh))
        CombineIndicesForStaticBatching(instances, generateStrips != 0, *mesh);
}
