#include "Runtime/Mono/RendererBindings.h"

#include <algorithm>
#include <vector>

#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/BindingResolution.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Shaders/Material.h"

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
    auto* wrapper = reinterpret_cast<ScriptingObjectWrapper*>(root);
    if (Renderer* renderer = ResolveSelf<Renderer>(self))
        renderer->SetStaticBatchRoot(PPtr<Transform>(wrapper != nullptr ? wrapper->instanceID : 0));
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
    renderer->SetMaterialCount(std::max(index + 1, renderer->GetMaterialCount()));
    renderer->SetSubsetIndex(index, subMesh);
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
    if (renderer == nullptr || renderer->GetMaterialCount() == 0)
        return nullptr;
    Zorvo::Material* material = renderer->GetMaterial(0);
    return ObjectToScriptingObject(material);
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
