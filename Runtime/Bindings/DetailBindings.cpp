#include "Runtime/Bindings/DetailBindings.h"

#include <algorithm>
#include <vector>

#include <mono/metadata/appdomain.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
DetailDatabase* ResolveDetails(MonoObject* self)
{
    TerrainData* terrain = ResolveSelf<TerrainData>(self);
    return terrain != nullptr ? &terrain->GetDetailDatabase() : nullptr;
}

// A [height, width] array of ints, zero-filled.
MonoArray* NewIntArray(int height, int width)
{
    uintptr_t lengths[2] = {static_cast<uintptr_t>(std::max(height, 0)), static_cast<uintptr_t>(std::max(width, 0))};
    return mono_array_new_full(mono_domain_get(), mono_array_class_get(mono_get_int32_class(), 2), lengths, nullptr);
}

// The managed record's fields, looked up by name.
struct PrototypeFields
{
    MonoClass* klass = nullptr;
    MonoClassField *prototype, *prototypeTexture, *healthyColor, *dryColor, *minWidth, *maxWidth, *minHeight,
        *maxHeight, *noiseSpread, *bendFactor, *renderMode, *usePrototypeMesh;
};

PrototypeFields DetailPrototypeFields()
{
    PrototypeFields fields;
    fields.klass = GetMonoManager().GetCommonClasses().GetClass(kCommonDetailPrototype);
    if (fields.klass == nullptr)
        return fields;
    const auto field = [&](const char* name) { return mono_class_get_field_from_name(fields.klass, name); };
    fields.prototype = field("m_Prototype");
    fields.prototypeTexture = field("m_PrototypeTexture");
    fields.healthyColor = field("m_HealthyColor");
    fields.dryColor = field("m_DryColor");
    fields.minWidth = field("m_MinWidth");
    fields.maxWidth = field("m_MaxWidth");
    fields.minHeight = field("m_MinHeight");
    fields.maxHeight = field("m_MaxHeight");
    fields.noiseSpread = field("m_NoiseSpread");
    fields.bendFactor = field("m_BendFactor");
    fields.renderMode = field("m_RenderMode");
    fields.usePrototypeMesh = field("m_UsePrototypeMesh");
    return fields;
}

// The plain values both directions copy, in the managed record's order.
template<class Copy>
void CopyValueFields(const PrototypeFields& fields, DetailPrototype& native, Copy copy)
{
    copy(fields.healthyColor, &native.healthyColor);
    copy(fields.dryColor, &native.dryColor);
    copy(fields.minWidth, &native.minWidth);
    copy(fields.maxWidth, &native.maxWidth);
    copy(fields.minHeight, &native.minHeight);
    copy(fields.maxHeight, &native.maxHeight);
    copy(fields.noiseSpread, &native.noiseSpread);
    copy(fields.bendFactor, &native.bendFactor);
    copy(fields.renderMode, &native.renderMode);
}

DetailRenderer* DetailRendererOf(MonoObject* self)
{
    return ResolveNativeRecord<DetailRenderer>(self);
}
} // namespace

void TerrainData_SetDetailResolution(MonoObject* self, int resolution, int resolutionPerPatch)
{
    if (DetailDatabase* details = ResolveDetails(self))
        details->SetDetailResolution(resolution, resolutionPerPatch);
}

int TerrainData_Get_DetailResolution(MonoObject* self)
{
    const DetailDatabase* details = ResolveDetails(self);
    return details != nullptr ? details->GetPatchCount() * details->GetPatchSamples() : 0;
}

int TerrainData_Get_DetailResolutionPerPatch(MonoObject* self)
{
    const DetailDatabase* details = ResolveDetails(self);
    return details != nullptr ? details->GetPatchSamples() : 0;
}

void TerrainData_Internal_SetDetailLayer(MonoObject* self, int xBase, int yBase, int width, int height, int layer,
                                         MonoArray* counts)
{
    DetailDatabase* details = ResolveDetails(self);
    if (details == nullptr)
        return;
    if (counts == nullptr)
    {
        RaiseNullException();
        return;
    }
    // The database reads width x height values; an array of another size would be read past its end.
    if (width < 0 || height < 0 ||
        mono_array_length(counts) != static_cast<uintptr_t>(width) * static_cast<uintptr_t>(height))
    {
        ErrorString("Detail counts written with an array of another size than the rectangle");
        return;
    }
    details->SetLayer(xBase, yBase, width, height, layer, mono_array_addr(counts, int, 0));
}

MonoArray* TerrainData_GetDetailLayer(MonoObject* self, int xBase, int yBase, int width, int height, int layer)
{
    const DetailDatabase* details = ResolveDetails(self);
    if (details == nullptr)
        return nullptr;
    MonoArray* array = NewIntArray(height, width);
    if (width > 0 && height > 0)
        details->GetLayer(xBase, yBase, width, height, layer, mono_array_addr(array, int, 0));
    return array;
}

MonoArray* TerrainData_GetSupportedLayers(MonoObject* self, int xBase, int yBase, int width, int height)
{
    const DetailDatabase* details = ResolveDetails(self);
    if (details == nullptr)
        return nullptr;
    const int count = details->GetSupportedLayers(xBase, yBase, width, height, nullptr);
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_int32_class(), static_cast<uintptr_t>(count));
    if (count > 0)
        details->GetSupportedLayers(xBase, yBase, width, height, mono_array_addr(array, int, 0));
    return array;
}

MonoArray* TerrainData_Get_DetailPrototypes(MonoObject* self)
{
    DetailDatabase* details = ResolveDetails(self);
    const PrototypeFields fields = DetailPrototypeFields();
    if (details == nullptr || fields.klass == nullptr)
        return nullptr;
    const std::vector<DetailPrototype>& prototypes = details->GetDetailPrototypes();
    MonoArray* array = mono_array_new(mono_domain_get(), fields.klass, prototypes.size());
    for (size_t i = 0; i < prototypes.size(); ++i)
    {
        MonoObject* record = mono_object_new(mono_domain_get(), fields.klass);
        mono_runtime_object_init(record);
        DetailPrototype copy = prototypes[i];
        mono_field_set_value(record, fields.prototype, ObjectToScriptingObject(static_cast<Zorvo::GameObject*>(copy.prototype)));
        mono_field_set_value(record, fields.prototypeTexture,
                             ObjectToScriptingObject(static_cast<Texture2D*>(copy.prototypeTexture)));
        CopyValueFields(fields, copy, [record](MonoClassField* field, void* value) { mono_field_set_value(record, field, value); });
        MonoBoolean useMesh = copy.usePrototypeMesh != 0;
        mono_field_set_value(record, fields.usePrototypeMesh, &useMesh);
        mono_array_setref(array, i, record);
    }
    return array;
}

void TerrainData_Set_DetailPrototypes(MonoObject* self, MonoArray* prototypes)
{
    DetailDatabase* details = ResolveDetails(self);
    const PrototypeFields fields = DetailPrototypeFields();
    if (details == nullptr || fields.klass == nullptr)
        return;
    if (prototypes == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return;
    }
    std::vector<DetailPrototype> converted(mono_array_length(prototypes));
    for (size_t i = 0; i < converted.size(); ++i)
    {
        MonoObject* record = mono_array_get(prototypes, MonoObject*, i);
        if (record == nullptr)
        {
            RaiseNullExceptionWithMessage("(null)");
            return;
        }
        MonoObject* reference = nullptr;
        mono_field_get_value(record, fields.prototype, &reference);
        converted[i].prototype = ScriptingObjectToNative<Zorvo::GameObject>(reference);
        reference = nullptr;
        mono_field_get_value(record, fields.prototypeTexture, &reference);
        converted[i].prototypeTexture = ScriptingObjectToNative<Texture2D>(reference);
        CopyValueFields(fields, converted[i], [record](MonoClassField* field, void* value) { mono_field_get_value(record, field, value); });
        MonoBoolean useMesh = 0;
        mono_field_get_value(record, fields.usePrototypeMesh, &useMesh);
        converted[i].usePrototypeMesh = useMesh != 0 ? 1 : 0;
    }
    details->SetDetailPrototypes(converted);
}

void TerrainData_RemoveDetailPrototype(MonoObject* self, int index)
{
    if (DetailDatabase* details = ResolveDetails(self))
        details->RemoveDetailPrototype(index);
}

void TerrainData_RefreshPrototypes(MonoObject* self)
{
    if (TerrainData* terrain = ResolveSelf<TerrainData>(self))
    {
        // The trees' refresh tells the terrain's users.
        terrain->GetDetailDatabase().RefreshPrototypes();
        terrain->GetTreeDatabase().RefreshPrototypes();
    }
}

void TerrainData_ResetDirtyDetails(MonoObject* self)
{
    if (DetailDatabase* details = ResolveDetails(self))
        details->ResetDirtyDetails();
}

void TerrainData_INTERNAL_Get_WavingGrassTint(MonoObject* self, ColorRGBAf* value)
{
    if (const DetailDatabase* details = ResolveDetails(self))
        *value = details->GetWavingGrassTint();
}

void TerrainData_INTERNAL_Set_WavingGrassTint(MonoObject* self, const ColorRGBAf* value)
{
    if (DetailDatabase* details = ResolveDetails(self))
        details->SetWavingGrassTint(*value);
}

float TerrainData_Get_WavingGrassStrength(MonoObject* self)
{
    return ReadFrom(ResolveDetails(self), [](const DetailDatabase& d) { return d.GetWavingGrassStrength(); });
}

void TerrainData_Set_WavingGrassStrength(MonoObject* self, float value)
{
    WriteTo(ResolveDetails(self), [value](DetailDatabase& d) { d.SetWavingGrassStrength(value); });
}

float TerrainData_Get_WavingGrassAmount(MonoObject* self)
{
    return ReadFrom(ResolveDetails(self), [](const DetailDatabase& d) { return d.GetWavingGrassAmount(); });
}

void TerrainData_Set_WavingGrassAmount(MonoObject* self, float value)
{
    WriteTo(ResolveDetails(self), [value](DetailDatabase& d) { d.SetWavingGrassAmount(value); });
}

float TerrainData_Get_WavingGrassSpeed(MonoObject* self)
{
    return ReadFrom(ResolveDetails(self), [](const DetailDatabase& d) { return d.GetWavingGrassSpeed(); });
}

void TerrainData_Set_WavingGrassSpeed(MonoObject* self, float value)
{
    WriteTo(ResolveDetails(self), [value](DetailDatabase& d) { d.SetWavingGrassSpeed(value); });
}

void DetailRenderer_INTERNAL_CALL_DetailRenderer(MonoObject* self, MonoObject* terrainData, const Vector3f* position,
                                                 int lightmapIndex)
{
    CreateNativeRecord<DetailRenderer, TerrainData>(self, terrainData, *position, lightmapIndex);
}

void DetailRenderer_Render(MonoObject* self, MonoObject* camera, float viewDistance, int layer, float density)
{
    DetailRenderer* renderer = DetailRendererOf(self);
    Camera* native = ScriptingObjectToNative<Camera>(camera);
    if (renderer != nullptr && native != nullptr)
        renderer->Render(*native, viewDistance, layer, density);
}

void DetailRenderer_ReloadAllDetails(MonoObject* self)
{
    if (DetailRenderer* renderer = DetailRendererOf(self))
        renderer->ReloadAllDetails();
}

void DetailRenderer_ReloadDirtyDetails(MonoObject* self)
{
    if (DetailRenderer* renderer = DetailRendererOf(self))
        renderer->ReloadDirtyDetails();
}

void DetailRenderer_Dispose(MonoObject* self)
{
    DisposeNativeRecord<DetailRenderer>(self);
}

int DetailRenderer_Get_LightmapIndex(MonoObject* self)
{
    const DetailRenderer* renderer = DetailRendererOf(self);
    return renderer != nullptr ? renderer->GetLightmapIndex() : 0;
}

void DetailRenderer_Set_LightmapIndex(MonoObject* self, int index)
{
    if (DetailRenderer* renderer = DetailRendererOf(self))
        renderer->SetLightmapIndex(index);
}
