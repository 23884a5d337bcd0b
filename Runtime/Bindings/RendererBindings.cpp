#include "Runtime/Bindings/RendererBindings.h"

#include <vector>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Bindings/MaterialPropertyBlockBindings.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/ObjectBounds.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Shaders/ImmediatePass.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// The instance ID a managed Transform holds, kept unresolved (0 for null).
PPtr<Transform> UnresolvedTransform(MonoObject* transform)
{
    auto* wrapper = reinterpret_cast<ScriptingObjectWrapper*>(transform);
    return PPtr<Transform>(wrapper != nullptr ? wrapper->instanceID : 0);
}
} // namespace

MonoBoolean Renderer_Get_Enabled(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    return renderer != nullptr && renderer->GetEnabled();
}

void Renderer_Set_Enabled(MonoObject* self, MonoBoolean enabled)
{
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        renderer->SetEnabled(enabled != 0);
}

MonoObject* Renderer_Get_StaticBatchRootTransform(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    if (renderer == nullptr)
        return nullptr;
    Transform* root = renderer->GetStaticBatchRoot();
    return ObjectToScriptingObject(root);
}

void Renderer_Set_StaticBatchRootTransform(MonoObject* self, MonoObject* root)
{
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        renderer->SetStaticBatchRoot(UnresolvedTransform(root));
}

int Renderer_Get_StaticBatchIndex(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    return renderer != nullptr ? renderer->GetStaticBatchID() : 0;
}

void Renderer_SetSubsetIndex(MonoObject* self, int index, int subMesh)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    if (renderer == nullptr)
        return;
    renderer->GrowAndSetSubsetIndex(index, subMesh);
}

int Renderer_Get_LightmapIndex(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    return renderer != nullptr ? renderer->GetLightmapIndex() : -1;
}

void Renderer_INTERNAL_Get_LightmapTilingOffset(MonoObject* self, Vector4f* value)
{
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        *value = renderer->GetLightmapTilingOffset();
}

MonoObject* Renderer_Get_SharedMaterial(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    return renderer != nullptr ? ObjectToScriptingObject(renderer->GetSharedMaterial(0)) : nullptr;
}

MonoArray* Renderer_Get_SharedMaterials(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    if (renderer == nullptr)
        return nullptr;
    std::vector<Zorvo::Material*> materials;
    for (const PPtr<Zorvo::Material>& material : renderer->GetMaterials())
        materials.push_back(material);
    return ObjectsToScriptingArray(GetMonoManager().ClassIDToScriptingClass(Zorvo::Material::kClassID), materials,
                                   UnwrappedElements::kKeepAsNull);
}

void Renderer_Set_SharedMaterials(MonoObject* self, MonoArray* materials)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    if (renderer == nullptr)
        return;
    if (materials == nullptr)
    {
        RaiseNullExceptionWithMessage("material array is null");
        return;
    }
    const int count = static_cast<int>(mono_array_length(materials));
    renderer->SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
    {
        Zorvo::Material* material = ScriptingObjectToNative<Zorvo::Material>(mono_array_get(materials, MonoObject*, i));
        renderer->SetMaterial(PPtr<Zorvo::Material>(material != nullptr ? material->GetInstanceID() : 0), i);
    }
}

MonoBoolean Renderer_Get_CastShadows(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    return renderer != nullptr && renderer->GetCastShadows();
}

void Renderer_Set_CastShadows(MonoObject* self, MonoBoolean value)
{
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        renderer->SetCastShadows(value != 0);
}

MonoBoolean Renderer_Get_ReceiveShadows(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    return renderer != nullptr && renderer->GetReceiveShadows();
}

void Renderer_Set_ReceiveShadows(MonoObject* self, MonoBoolean value)
{
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        renderer->SetReceiveShadows(value != 0);
}

MonoBoolean Renderer_Get_UseLightProbes(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    return renderer != nullptr && renderer->GetUseLightProbes();
}

void Renderer_Set_UseLightProbes(MonoObject* self, MonoBoolean value)
{
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        renderer->SetUseLightProbes(value != 0);
}

MonoObject* Renderer_Get_LightProbeAnchor(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    if (renderer == nullptr)
        return nullptr;
    Transform* anchor = renderer->GetLightProbeAnchor();
    return ObjectToScriptingObject(anchor);
}

void Renderer_Set_LightProbeAnchor(MonoObject* self, MonoObject* anchor)
{
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        renderer->SetLightProbeAnchor(UnresolvedTransform(anchor));
}

MonoBoolean Renderer_Get_IsPartOfStaticBatch(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    return renderer != nullptr && renderer->GetStaticBatchID() != 0;
}

MonoBoolean Renderer_Get_IsVisible(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    return renderer != nullptr && renderer->IsVisibleInScene();
}

void Renderer_Set_LightmapIndex(MonoObject* self, int index)
{
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        renderer->SetLightmapIndex(index);
}

void Renderer_INTERNAL_Set_LightmapTilingOffset(MonoObject* self, const Vector4f* value)
{
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        renderer->SetLightmapTilingOffset(*value);
}

void Renderer_INTERNAL_Get_LocalToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        *value = renderer->GetLocalToWorldMatrix();
}

void Renderer_INTERNAL_Get_WorldToLocalMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        *value = renderer->GetWorldToLocalMatrix();
}

AABB Renderer_Get_Bounds(MonoObject* self)
{
    AABB bounds(Vector3f::zero, Vector3f::zero);
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        CalculateWorldAABB(renderer->GetGameObject(), bounds);
    return bounds;
}

MonoObject* Renderer_Get_Material(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    return renderer != nullptr ? ObjectToScriptingObject(renderer->GetInstantiatedMaterial(0)) : nullptr;
}

MonoArray* Renderer_Get_Materials(MonoObject* self)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    if (renderer == nullptr)
        return nullptr;
    std::vector<Zorvo::Material*> materials;
    for (int i = 0; i < renderer->GetMaterialCount(); ++i)
        materials.push_back(renderer->GetInstantiatedMaterial(i));
    return ObjectsToScriptingArray(GetMonoManager().ClassIDToScriptingClass(Zorvo::Material::kClassID), materials,
                                   UnwrappedElements::kKeepAsNull);
}

void Renderer_Set_Material(MonoObject* self, MonoObject* material)
{
    auto* wrapper = reinterpret_cast<ScriptingObjectWrapper*>(material);
    Renderer* renderer = ResolveSelf<Renderer>(self);
    if (renderer == nullptr)
        return;
    renderer->GrowAndSetMaterial(PPtr<Zorvo::Material>(wrapper != nullptr ? wrapper->instanceID : 0), 0);
}

void Renderer_SetPropertyBlock(MonoObject* self, MonoObject* block)
{
    Renderer* renderer = ResolveSelf<Renderer>(self);
    if (renderer == nullptr)
        return;
    if (const MaterialPropertyBlock* properties = ScriptingObjectToPropertyBlock(block))
        renderer->SetPropertyBlock(*properties);
    else
        renderer->ClearPropertyBlock();
}

void Renderer_Render(MonoObject* self, int materialIndex)
{
    if (!HasImmediatePass("Render"))
        return;
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        renderer->RenderNow(materialIndex);
}
