#include "Runtime/Bindings/TerrainTreeBindings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <mono/metadata/appdomain.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr size_t kMaxRenderLights = 16;

TreeDatabase* ResolveTrees(MonoObject* self)
{
    TerrainData* terrain = ResolveSelf<TerrainData>(self);
    return terrain != nullptr ? &terrain->GetTreeDatabase() : nullptr;
}

TreeRenderer* RendererOf(MonoObject* self)
{
    return ResolveNativeRecord<TreeRenderer>(self);
}

// Where each field of the managed RenderArguments lies inside its unboxed value, looked up once
// per engine image (a reloaded domain brings a new one).
struct RenderArgumentsLayout
{
    MonoImage* image = nullptr;
    MonoClass* klass = nullptr;
    size_t camera = 0, lights = 0, billboardDistance = 0, treeDistance = 0, crossFadeLength = 0,
           maximumMeshTrees = 0, layer = 0;
};

size_t ValueOffset(MonoClass* klass, const char* name)
{
    return mono_field_get_offset(mono_class_get_field_from_name(klass, name)) - sizeof(MonoObject);
}

const RenderArgumentsLayout* RenderArgumentsFields()
{
    static RenderArgumentsLayout s_Layout;
    MonoImage* engine = GetMonoManager().GetEngineImage();
    if (engine != s_Layout.image)
    {
        s_Layout = {engine, engine != nullptr ? mono_class_from_name(engine, "ZorvoEngine", "RenderArguments") : nullptr};
        if (MonoClass* klass = s_Layout.klass)
            s_Layout = {engine,
                        klass,
                        ValueOffset(klass, "camera"),
                        ValueOffset(klass, "lights"),
                        ValueOffset(klass, "billboardDistance"),
                        ValueOffset(klass, "treeDistance"),
                        ValueOffset(klass, "crossFadeLength"),
                        ValueOffset(klass, "maximumMeshTrees"),
                        ValueOffset(klass, "layer")};
    }
    return s_Layout.klass != nullptr ? &s_Layout : nullptr;
}

template<class T>
const T& ValueField(const void* value, size_t offset)
{
    return *reinterpret_cast<const T*>(static_cast<const char*>(value) + offset);
}
} // namespace

MonoArray* TerrainData_Get_TreeInstances(MonoObject* self)
{
    TreeDatabase* trees = ResolveTrees(self);
    MonoClass* klass = GetMonoManager().GetCommonClasses().GetClass(kCommonTreeInstance);
    if (trees == nullptr || klass == nullptr)
        return nullptr;
    const std::vector<TreeInstance>& instances = trees->GetInstances();
    MonoArray* array = mono_array_new(mono_domain_get(), klass, instances.size());
    if (!instances.empty())
        std::memcpy(mono_array_addr(array, TreeInstance, 0), instances.data(), instances.size() * sizeof(TreeInstance));
    return array;
}

void TerrainData_Set_TreeInstances(MonoObject* self, MonoArray* instances)
{
    if (instances == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return;
    }
    TreeDatabase* trees = ResolveTrees(self);
    if (trees == nullptr)
        return;
    // The managed record is the native one byte for byte; a differing element size means another type.
    if (mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(instances))) != sizeof(TreeInstance))
    {
        ErrorString("Tree instances must be an array of TreeInstance");
        return;
    }
    trees->SetInstances(mono_array_addr(instances, TreeInstance, 0), mono_array_length(instances));
}

MonoBoolean TerrainData_HasTreeInstances(MonoObject* self)
{
    const TreeDatabase* trees = ResolveTrees(self);
    return trees != nullptr && trees->HasTreeInstances();
}

void TerrainData_AddTree(MonoObject* self, TreeInstance* tree)
{
    // The record gets the stored tree's height and index back, so that the renderers' batches match the data.
    TreeDatabase* trees = ResolveTrees(self);
    if (trees != nullptr && trees->AddTree(*tree))
        *tree = trees->GetInstances().back();
}

int TerrainData_INTERNAL_CALL_RemoveTrees(MonoObject* self, const Vector2f* position, float radius, int prototypeIndex)
{
    TreeDatabase* trees = ResolveTrees(self);
    return trees != nullptr ? trees->RemoveTrees(*position, radius, prototypeIndex) : 0;
}

void TerrainData_RecalculateTreePositions(MonoObject* self)
{
    if (TreeDatabase* trees = ResolveTrees(self))
        trees->RecalculateTreePositions();
}

MonoArray* TerrainData_Get_TreePrototypes(MonoObject* self)
{
    TreeDatabase* trees = ResolveTrees(self);
    MonoClass* klass = GetMonoManager().GetCommonClasses().GetClass(kCommonTreePrototype);
    if (trees == nullptr || klass == nullptr)
        return nullptr;
    MonoClassField* prefab = mono_class_get_field_from_name(klass, "m_Prefab");
    MonoClassField* bendFactor = mono_class_get_field_from_name(klass, "m_BendFactor");
    const std::vector<TreePrototype>& prototypes = trees->GetTreePrototypes();
    MonoArray* array = mono_array_new(mono_domain_get(), klass, prototypes.size());
    for (size_t i = 0; i < prototypes.size(); ++i)
    {
        MonoObject* record = mono_object_new(mono_domain_get(), klass);
        mono_runtime_object_init(record);
        mono_field_set_value(record, prefab, ObjectToScriptingObject(static_cast<Zorvo::GameObject*>(prototypes[i].prefab)));
        float bend = prototypes[i].bendFactor;
        mono_field_set_value(record, bendFactor, &bend);
        mono_array_setref(array, i, record);
    }
    return array;
}

void TerrainData_Set_TreePrototypes(MonoObject* self, MonoArray* prototypes)
{
    TreeDatabase* trees = ResolveTrees(self);
    MonoClass* klass = GetMonoManager().GetCommonClasses().GetClass(kCommonTreePrototype);
    if (trees == nullptr || klass == nullptr)
        return;
    if (prototypes == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return;
    }
    MonoClassField* prefab = mono_class_get_field_from_name(klass, "m_Prefab");
    MonoClassField* bendFactor = mono_class_get_field_from_name(klass, "m_BendFactor");
    std::vector<TreePrototype> converted(mono_array_length(prototypes));
    for (size_t i = 0; i < converted.size(); ++i)
    {
        MonoObject* record = mono_array_get(prototypes, MonoObject*, i);
        if (record == nullptr)
        {
            RaiseNullExceptionWithMessage("(null)");
            return;
        }
        MonoObject* gameObject = nullptr;
        mono_field_get_value(record, prefab, &gameObject);
        converted[i].prefab = ScriptingObjectToNative<Zorvo::GameObject>(gameObject);
        mono_field_get_value(record, bendFactor, &converted[i].bendFactor);
    }
    trees->SetTreePrototypes(converted);
}

void TerrainData_RemoveTreePrototype(MonoObject* self, int)
{
    if (ResolveTrees(self) != nullptr)
        ErrorString("only implemented in editor");
}

void TreeRenderer_INTERNAL_CALL_TreeRenderer(MonoObject* self, MonoObject* terrainData, const Vector3f* position,
                                             int lightmapIndex)
{
    CreateNativeRecord<TreeRenderer, TerrainData>(self, terrainData, *position, lightmapIndex);
}

void TreeRenderer_Cleanup(MonoObject* self)
{
    DisposeNativeRecord<TreeRenderer, &TreeRenderer::Cleanup>(self);
}

void TreeRenderer_ReloadTrees(MonoObject* self)
{
    if (TreeRenderer* renderer = RendererOf(self))
        renderer->ReloadTrees();
}

void TreeRenderer_INTERNAL_CALL_RemoveTrees(MonoObject* self, const Vector3f*, float, int)
{
    TreeRenderer_ReloadTrees(self);
}

void TreeRenderer_InjectTree(MonoObject* self, const TreeInstance* tree)
{
    if (TreeRenderer* renderer = RendererOf(self))
        renderer->InjectTree(*tree);
}

void TreeRenderer_InvalidateImposters(MonoObject* self)
{
    if (TreeRenderer* renderer = RendererOf(self))
        renderer->InvalidateImposters();
}

void TreeRenderer_Render(MonoObject* self, void* arguments)
{
    TreeRenderer* renderer = RendererOf(self);
    const RenderArgumentsLayout* fields = renderer != nullptr ? RenderArgumentsFields() : nullptr;
    if (fields == nullptr || arguments == nullptr)
        return;
    MonoArray* lightArray = ValueField<MonoArray*>(arguments, fields->lights);
    const size_t count = lightArray != nullptr ? std::min<size_t>(mono_array_length(lightArray), kMaxRenderLights) : 0;
    std::vector<Light*> lights(count);
    for (size_t i = 0; i < count; ++i)
        lights[i] = ScriptingObjectToNative<Light>(mono_array_get(lightArray, MonoObject*, i));
    Camera* camera = ScriptingObjectToNative<Camera>(ValueField<MonoObject*>(arguments, fields->camera));
    if (camera == nullptr)
    {
        RaiseNullException();
        return;
    }
    renderer->Render(*camera, lights, ValueField<float>(arguments, fields->billboardDistance),
                     ValueField<float>(arguments, fields->treeDistance),
                     ValueField<float>(arguments, fields->crossFadeLength),
                     ValueField<int>(arguments, fields->maximumMeshTrees), ValueField<int>(arguments, fields->layer));
}

void TreeRenderer_RenderShadowCasters(MonoObject* self, MonoObject* light, MonoObject* camera, float, int, int)
{
    if (RendererOf(self) == nullptr)
        return;
    if (ScriptingObjectToNative<Light>(light) == nullptr || ScriptingObjectToNative<Camera>(camera) == nullptr)
        RaiseNullException();
}

int TreeRenderer_Get_LightmapIndex(MonoObject* self)
{
    TreeRenderer* renderer = RendererOf(self);
    return renderer != nullptr ? renderer->GetLightmapIndex() : 0;
}

void TreeRenderer_Set_LightmapIndex(MonoObject* self, int index)
{
    if (TreeRenderer* renderer = RendererOf(self))
        renderer->SetLightmapIndex(index);
}
