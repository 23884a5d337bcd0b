#include "Runtime/Bindings/TerrainBindings.h"

#include <algorithm>
#include <vector>

#include <mono/metadata/appdomain.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
Heightmap* ResolveHeightmap(MonoObject* self)
{
    TerrainData* terrain = ResolveSelf<TerrainData>(self);
    return terrain != nullptr ? &terrain->GetHeightmap() : nullptr;
}

// Scripts' rectangles reach the heightmap's unclamped block operations only when they lie inside the grid
// and the array holds exactly width x height values.
bool IsBlockInside(const Heightmap& map, int xBase, int yBase, int width, int height)
{
    return xBase >= 0 && yBase >= 0 && width >= 0 && height >= 0 && width <= map.GetWidth() - xBase &&
           height <= map.GetHeight() - yBase;
}

void SetHeights(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights, bool delay)
{
    TerrainData* terrain = ResolveSelf<TerrainData>(self);
    if (terrain == nullptr)
        return;
    if (heights == nullptr)
    {
        RaiseNullException();
        return;
    }
    Heightmap& map = terrain->GetHeightmap();
    if (!IsBlockInside(map, xBase, yBase, width, height) ||
        mono_array_length(heights) != static_cast<uintptr_t>(width) * static_cast<uintptr_t>(height))
    {
        ErrorStringObject("Terrain heights written outside the heightmap, or with an array of another size",
                          terrain->GetInstanceID());
        return;
    }
    map.SetHeights(xBase, yBase, width, height, mono_array_addr(heights, float, 0), delay);
    // Delayed writes move the trees when the postponed errors are computed.
    if (!delay)
        terrain->GetTreeDatabase().RecalculateTreePositions();
}

SplatDatabase* ResolveSplats(MonoObject* self)
{
    TerrainData* terrain = ResolveSelf<TerrainData>(self);
    return terrain != nullptr ? &terrain->GetSplatDatabase() : nullptr;
}

MonoClass* SplatPrototypeClass()
{
    MonoImage* engine = GetMonoManager().GetEngineImage();
    return engine != nullptr ? mono_class_from_name(engine, "ZorvoEngine", "SplatPrototype") : nullptr;
}

// The managed record's fields, looked up by name.
struct SplatFields
{
    MonoClassField* texture;
    MonoClassField* tileSize;
    MonoClassField* tileOffset;
};

SplatFields FieldsOf(MonoClass* klass)
{
    return {mono_class_get_field_from_name(klass, "m_Texture"), mono_class_get_field_from_name(klass, "m_TileSize"),
            mono_class_get_field_from_name(klass, "m_TileOffset")};
}

// A [height, width, layers] or [height, width] array of floats.
MonoArray* NewFloatArray(int rank, uintptr_t* lengths)
{
    return mono_array_new_full(mono_domain_get(), mono_array_class_get(mono_get_single_class(), rank), lengths, nullptr);
}

TerrainRenderer* RendererOf(MonoObject* self)
{
    return ResolveNativeRecord<TerrainRenderer>(self);
}

TerrainRenderer* RendererOrNull(MonoObject* managed)
{
    return managed != nullptr
               ? static_cast<TerrainRenderer*>(reinterpret_cast<ScriptingNativeRecordHolder*>(managed)->nativePointer)
               : nullptr;
}
} // namespace

void TerrainData_CUSTOM_INTERNAL_ctor(MonoObject* self)
{
    auto* terrain = static_cast<TerrainData*>(CreateObjectFromClassID(TerrainData::kClassID, 0, kMemTerrain, CreateLocked));
    terrain->Reset();
    terrain->GetHeightmap().SetResolution(Heightmap::GetAdjustedSize(0));
    CreateScriptingObjectForObject(self, terrain);
    terrain->AfterLoad(4);
}

void TerrainData_AddUser(MonoObject* self, MonoObject* user)
{
    WriteSelf<TerrainData>(self, [&](TerrainData& t) { t.AddUser(ScriptingObjectToNative<Zorvo::GameObject>(user)); });
}

void TerrainData_RemoveUser(MonoObject* self, MonoObject* user)
{
    WriteSelf<TerrainData>(self, [&](TerrainData& t) { t.RemoveUser(ScriptingObjectToNative<Zorvo::GameObject>(user)); });
}

MonoBoolean TerrainData_HasUser(MonoObject* self, MonoObject* user)
{
    return ReadSelf<TerrainData>(self, [&](const TerrainData& t) {
        return static_cast<MonoBoolean>(t.HasUser(ScriptingObjectToNative<Zorvo::GameObject>(user)));
    });
}

int TerrainData_Get_HeightmapWidth(MonoObject* self)
{
    return ReadSelf<TerrainData>(self, [](const TerrainData& t) { return t.GetHeightmap().GetWidth(); });
}

int TerrainData_Get_HeightmapHeight(MonoObject* self)
{
    return ReadSelf<TerrainData>(self, [](const TerrainData& t) { return t.GetHeightmap().GetHeight(); });
}

int TerrainData_Get_HeightmapResolution(MonoObject* self)
{
    return TerrainData_Get_HeightmapWidth(self);
}

void TerrainData_Set_HeightmapResolution(MonoObject* self, int resolution)
{
    if (Heightmap* map = ResolveHeightmap(self))
        map->SetResolution(resolution);
}

Vector3f TerrainData_Get_HeightmapScale(MonoObject* self)
{
    const Heightmap* map = ResolveHeightmap(self);
    return map != nullptr ? map->GetScale() : Vector3f(0, 0, 0);
}

void TerrainData_INTERNAL_Get_Size(MonoObject* self, Vector3f* value)
{
    if (const Heightmap* map = ResolveHeightmap(self))
        *value = map->GetSize();
}

void TerrainData_INTERNAL_Set_Size(MonoObject* self, const Vector3f* value)
{
    if (Heightmap* map = ResolveHeightmap(self))
        map->SetSize(*value);
}

float TerrainData_GetHeight(MonoObject* self, int x, int y)
{
    const Heightmap* map = ResolveHeightmap(self);
    return map != nullptr ? map->GetHeight(x, y) : 0.0f;
}

float TerrainData_GetInterpolatedHeight(MonoObject* self, float x, float y)
{
    const Heightmap* map = ResolveHeightmap(self);
    return map != nullptr ? map->GetInterpolatedHeight(x, y) : 0.0f;
}

MonoArray* TerrainData_GetHeights(MonoObject* self, int xBase, int yBase, int width, int height)
{
    const Heightmap* map = ResolveHeightmap(self);
    if (map == nullptr)
        return nullptr;
    if (!IsBlockInside(*map, xBase, yBase, width, height))
    {
        RaiseZorvoException("Trying to access out-of-bounds terrain height information.");
        return nullptr;
    }
    uintptr_t lengths[2] = {static_cast<uintptr_t>(height), static_cast<uintptr_t>(width)};
    MonoArray* array = NewFloatArray(2, lengths);
    map->GetHeights(xBase, yBase, width, height, mono_array_addr(array, float, 0));
    return array;
}

void TerrainData_Internal_SetHeights(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights)
{
    SetHeights(self, xBase, yBase, width, height, heights, false);
}

void TerrainData_Internal_SetHeightsDelayLOD(MonoObject* self, int xBase, int yBase, int width, int height,
                                             MonoArray* heights)
{
    SetHeights(self, xBase, yBase, width, height, heights, true);
}

MonoArray* TerrainData_ComputeDelayedLod(MonoObject* self)
{
    Heightmap* map = ResolveHeightmap(self);
    if (map == nullptr)
        return nullptr;
    std::vector<int> computed;
    map->RecomputeDelayedPatches(computed);
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_int32_class(), computed.size());
    for (size_t i = 0; i < computed.size(); ++i)
        mono_array_set(array, int32_t, i, computed[i]);
    return array;
}

float TerrainData_GetSteepness(MonoObject* self, float x, float y)
{
    const Heightmap* map = ResolveHeightmap(self);
    return map != nullptr ? map->GetSteepness(x, y) : 0.0f;
}

Vector3f TerrainData_GetInterpolatedNormal(MonoObject* self, float x, float y)
{
    const Heightmap* map = ResolveHeightmap(self);
    return map != nullptr ? map->GetInterpolatedNormal(x, y) : Vector3f(0, 0, 0);
}

int TerrainData_GetAdjustedSize(MonoObject* self, int size)
{
    return ResolveHeightmap(self) != nullptr ? Heightmap::GetAdjustedSize(size) : 0;
}

int TerrainData_Get_AlphamapLayers(MonoObject* self)
{
    return ReadSelf<TerrainData>(self, [](TerrainData& t) { return t.GetSplatDatabase().GetSplatCount(); });
}

void TerrainData_RecalculateBasemapIfDirty(MonoObject* self)
{
    WriteSelf<TerrainData>(self, [](TerrainData& t) { t.GetSplatDatabase().RecalculateBasemapIfDirty(); });
}

void TerrainData_SetBasemapDirty(MonoObject* self, MonoBoolean dirty)
{
    if (SplatDatabase* splats = ResolveSplats(self))
        splats->SetBasemapDirty(dirty != 0);
}

MonoArray* TerrainData_Get_SplatPrototypes(MonoObject* self)
{
    SplatDatabase* splats = ResolveSplats(self);
    MonoClass* klass = SplatPrototypeClass();
    if (splats == nullptr || klass == nullptr)
        return nullptr;
    const SplatFields fields = FieldsOf(klass);
    const std::vector<SplatPrototype>& prototypes = splats->GetSplatPrototypes();
    MonoArray* array = mono_array_new(mono_domain_get(), klass, prototypes.size());
    for (size_t i = 0; i < prototypes.size(); ++i)
    {
        MonoObject* record = mono_object_new(mono_domain_get(), klass);
        mono_runtime_object_init(record);
        mono_field_set_value(record, fields.texture, ObjectToScriptingObject(static_cast<Texture2D*>(prototypes[i].texture)));
        Vector2f tileSize = prototypes[i].tileSize, tileOffset = prototypes[i].tileOffset;
        mono_field_set_value(record, fields.tileSize, &tileSize);
        mono_field_set_value(record, fields.tileOffset, &tileOffset);
        mono_array_setref(array, i, record);
    }
    return array;
}

void TerrainData_Set_SplatPrototypes(MonoObject* self, MonoArray* prototypes)
{
    SplatDatabase* splats = ResolveSplats(self);
    MonoClass* klass = SplatPrototypeClass();
    if (splats == nullptr || klass == nullptr)
        return;
    if (prototypes == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return;
    }
    const SplatFields fields = FieldsOf(klass);
    std::vector<SplatPrototype> converted(mono_array_length(prototypes));
    for (size_t i = 0; i < converted.size(); ++i)
    {
        MonoObject* record = mono_array_get(prototypes, MonoObject*, i);
        if (record == nullptr)
        {
            RaiseNullExceptionWithMessage("(null)");
            return;
        }
        MonoObject* texture = nullptr;
        mono_field_get_value(record, fields.texture, &texture);
        converted[i].texture = ScriptingObjectToNative<Texture2D>(texture);
        mono_field_get_value(record, fields.tileSize, &converted[i].tileSize);
        mono_field_get_value(record, fields.tileOffset, &converted[i].tileOffset);
    }
    splats->SetSplatPrototypes(converted);
}

int TerrainData_Get_AlphamapResolution(MonoObject* self)
{
    const SplatDatabase* splats = ResolveSplats(self);
    return splats != nullptr ? splats->GetAlphamapResolution() : 0;
}

void TerrainData_Set_AlphamapResolution(MonoObject* self, int resolution)
{
    if (SplatDatabase* splats = ResolveSplats(self))
        splats->SetAlphamapResolution(resolution);
}

int TerrainData_Get_BaseMapResolution(MonoObject* self)
{
    const SplatDatabase* splats = ResolveSplats(self);
    return splats != nullptr ? splats->GetBaseMapResolution() : 0;
}

void TerrainData_Set_BaseMapResolution(MonoObject* self, int resolution)
{
    if (SplatDatabase* splats = ResolveSplats(self))
        splats->SetBaseMapResolution(resolution);
}

int TerrainData_Get_AlphamapTextureCount(MonoObject* self)
{
    const SplatDatabase* splats = ResolveSplats(self);
    return splats != nullptr ? static_cast<int>(splats->GetAlphaTextures().size()) : 0;
}

MonoObject* TerrainData_GetAlphamapTexture(MonoObject* self, int index)
{
    const SplatDatabase* splats = ResolveSplats(self);
    return splats != nullptr ? ObjectToScriptingObject(splats->GetAlphamapTexture(index)) : nullptr;
}

MonoArray* TerrainData_GetAlphamaps(MonoObject* self, int x, int y, int width, int height)
{
    const SplatDatabase* splats = ResolveSplats(self);
    if (splats == nullptr)
        return nullptr;
    uintptr_t lengths[3] = {static_cast<uintptr_t>(std::max(height, 0)), static_cast<uintptr_t>(std::max(width, 0)),
                            static_cast<uintptr_t>(splats->GetSplatCount())};
    MonoArray* array = NewFloatArray(3, lengths);
    // Outside the maps the weights stay 0; the texture reads would report it.
    if (!splats->GetAlphamaps(x, y, width, height, mono_array_addr(array, float, 0)))
        ErrorStringObject("Alpha-map weights read outside the alpha maps", 0);
    return array;
}

void TerrainData_Internal_SetAlphamaps(MonoObject* self, int x, int y, int width, int height, MonoArray* map)
{
    SplatDatabase* splats = ResolveSplats(self);
    if (splats == nullptr)
        return;
    if (map == nullptr)
    {
        RaiseNullException();
        return;
    }
    const uintptr_t expected = static_cast<uintptr_t>(std::max(width, 0)) * static_cast<uintptr_t>(std::max(height, 0)) *
                               static_cast<uintptr_t>(splats->GetSplatCount());
    if (mono_array_length(map) != expected || !splats->SetAlphamaps(x, y, width, height, mono_array_addr(map, float, 0)))
        ErrorStringObject("Alpha-map weights written outside the alpha maps, or with an array of another size", 0);
}

void TerrainRenderer_INTERNAL_CALL_TerrainRenderer(MonoObject* self, int, MonoObject* terrainData,
                                                   const Vector3f* position, int lightmapIndex)
{
    CreateNativeRecord<TerrainRenderer, TerrainData>(self, terrainData, *position, lightmapIndex);
}

void TerrainRenderer_Dispose(MonoObject* self)
{
    DisposeNativeRecord<TerrainRenderer>(self);
}

void TerrainRenderer_ReloadAll(MonoObject* self)
{
    if (TerrainRenderer* renderer = RendererOf(self))
        renderer->ReloadAll();
}

void TerrainRenderer_ReloadBounds(MonoObject* self)
{
    if (TerrainRenderer* renderer = RendererOf(self))
        renderer->ReloadBounds();
}

void TerrainRenderer_ReloadPrecomputedError(MonoObject* self)
{
    if (TerrainRenderer* renderer = RendererOf(self))
        renderer->ReloadPrecomputedError();
}

void TerrainRenderer_Internal_RenderStep1(MonoObject* self, MonoObject* camera, int maxLodLevel, float tau,
                                          float splatDistance, int)
{
    TerrainRenderer* renderer = RendererOf(self);
    Camera* native = ScriptingObjectToNative<Camera>(camera);
    if (renderer != nullptr && native != nullptr)
        renderer->RenderStep1(*native, maxLodLevel, tau, splatDistance);
}

void TerrainRenderer_RenderStep2(MonoObject* self)
{
    if (TerrainRenderer* renderer = RendererOf(self))
        renderer->RenderStep2();
}

void TerrainRenderer_RenderStep3(MonoObject* self, MonoObject* camera, int layer, MonoBoolean castShadows)
{
    TerrainRenderer* renderer = RendererOf(self);
    Camera* native = ScriptingObjectToNative<Camera>(camera);
    if (renderer != nullptr && native != nullptr)
        renderer->RenderStep3(*native, layer, castShadows != 0);
}

void TerrainRenderer_SetNeighbors(MonoObject* self, MonoObject* left, MonoObject* top, MonoObject* right,
                                  MonoObject* bottom)
{
    if (TerrainRenderer* renderer = RendererOf(self))
        renderer->SetNeighbors(RendererOrNull(left), RendererOrNull(top), RendererOrNull(right), RendererOrNull(bottom));
}

MonoObject* TerrainRenderer_Get_TerrainData(MonoObject* self)
{
    TerrainRenderer* renderer = RendererOf(self);
    return renderer != nullptr ? ObjectToScriptingObject(renderer->GetTerrainData()) : nullptr;
}

void TerrainRenderer_Set_TerrainData(MonoObject* self, MonoObject* terrainData)
{
    if (TerrainRenderer* renderer = RendererOf(self))
        renderer->SetTerrainData(ScriptingObjectToNative<TerrainData>(terrainData));
}

int TerrainRenderer_Get_LightmapIndex(MonoObject* self)
{
    TerrainRenderer* renderer = RendererOf(self);
    return renderer != nullptr ? renderer->GetLightmapIndex() : 0;
}

void TerrainRenderer_Set_LightmapIndex(MonoObject* self, int index)
{
    if (TerrainRenderer* renderer = RendererOf(self))
        renderer->SetLightmapIndex(index);
}

void TerrainRenderer_SetLightmapSize(MonoObject* self, int)
{
    RendererOf(self);
}

MonoObject* TerrainCollider_Get_TerrainData(MonoObject* self)
{
    const TerrainCollider* collider = ResolveSelf<TerrainCollider>(self);
    return collider != nullptr ? ObjectToScriptingObject(collider->GetTerrainData()) : nullptr;
}

void TerrainCollider_Set_TerrainData(MonoObject* self, MonoObject* terrainData)
{
    if (TerrainCollider* collider = ResolveSelf<TerrainCollider>(self))
        collider->SetTerrainData(PPtr<TerrainData>(ScriptingObjectToNative<TerrainData>(terrainData)));
}
