#include "Runtime/Bindings/SkinnedMeshRendererBindings.h"

#include <vector>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"

MonoArray* SkinnedMeshRenderer_Get_Bones(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = ResolveSelf<SkinnedMeshRenderer>(self);
    if (renderer == nullptr)
        return nullptr;
    std::vector<Transform*> bones;
    for (const PPtr<Transform>& bone : renderer->GetBones())
        bones.push_back(bone);
    return ObjectsToScriptingArray(GetMonoManager().ClassIDToScriptingClass(Transform::kClassID), bones,
                                   UnwrappedElements::kKeepAsNull);
}

void SkinnedMeshRenderer_Set_Bones(MonoObject* self, MonoArray* bones)
{
    // The array is read before the renderer is resolved.
    std::vector<PPtr<Transform>> ids;
    const size_t count = bones != nullptr ? mono_array_length(bones) : 0;
    for (size_t i = 0; i < count; ++i)
    {
        auto* element = reinterpret_cast<ScriptingObjectWrapper*>(mono_array_get(bones, MonoObject*, i));
        ids.emplace_back(element != nullptr ? element->instanceID : 0);
    }
    if (SkinnedMeshRenderer* renderer = ResolveSelf<SkinnedMeshRenderer>(self))
        renderer->SetBones(ids);
}

int SkinnedMeshRenderer_Get_Quality(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = ResolveSelf<SkinnedMeshRenderer>(self);
    return renderer != nullptr ? renderer->GetStoredQuality() : 0;
}

void SkinnedMeshRenderer_Set_Quality(MonoObject* self, int quality)
{
    if (SkinnedMeshRenderer* renderer = ResolveSelf<SkinnedMeshRenderer>(self))
        renderer->SetQuality(quality);
}

MonoObject* SkinnedMeshRenderer_Get_SharedMesh(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = ResolveSelf<SkinnedMeshRenderer>(self);
    return renderer != nullptr ? ObjectToScriptingObject(renderer->GetMesh()) : nullptr;
}

void SkinnedMeshRenderer_Set_SharedMesh(MonoObject* self, MonoObject* mesh)
{
    if (SkinnedMeshRenderer* renderer = ResolveSelf<SkinnedMeshRenderer>(self))
        renderer->SetMesh(ScriptingObjectToNative<Mesh>(mesh));
}

MonoBoolean SkinnedMeshRenderer_Get_UpdateWhenOffscreen(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = ResolveSelf<SkinnedMeshRenderer>(self);
    return renderer != nullptr && renderer->GetUpdateWhenOffscreen();
}

void SkinnedMeshRenderer_Set_UpdateWhenOffscreen(MonoObject* self, MonoBoolean update)
{
    if (SkinnedMeshRenderer* renderer = ResolveSelf<SkinnedMeshRenderer>(self))
        renderer->SetUpdateWhenOffscreen(update != 0);
}

void SkinnedMeshRenderer_INTERNAL_Get_LocalBounds(MonoObject* self, AABB* value)
{
    if (SkinnedMeshRenderer* renderer = ResolveSelf<SkinnedMeshRenderer>(self))
        *value = renderer->GetLocalBounds();
}

void SkinnedMeshRenderer_INTERNAL_Set_LocalBounds(MonoObject* self, const AABB* value)
{
    if (SkinnedMeshRenderer* renderer = ResolveSelf<SkinnedMeshRenderer>(self))
        renderer->SetLocalBounds(*value);
}
