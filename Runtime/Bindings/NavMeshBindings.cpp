#include "Runtime/Bindings/NavMeshBindings.h"

#include "Runtime/Bindings/BindingResolution.h"

#include <cstring>
#include <limits>

#include <mono/metadata/appdomain.h>

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
const NavMesh* LevelNavMesh()
{
    const NavMeshSettings* settings = GetNavMeshSettings();
    return settings != nullptr ? settings->GetNavMesh() : nullptr;
}

// What SamplePosition and FindClosestEdge answer when nothing is found.
void SetNothingFound(NavMeshHit& hit)
{
    const float infinity = std::numeric_limits<float>::infinity();
    hit.position = Vector3f(infinity, infinity, infinity);
    hit.normal = Vector3f(0, 0, 0);
    hit.distance = infinity;
    hit.mask = 0;
    hit.hit = 0;
}

ScriptingNativeRecordHolder* HolderOf(MonoObject* self)
{
    return reinterpret_cast<ScriptingNativeRecordHolder*>(self);
}
} // namespace

NavMeshPathData* ScriptingObjectToNavMeshPath(MonoObject* path)
{
    return path != nullptr ? static_cast<NavMeshPathData*>(HolderOf(path)->nativePointer) : nullptr;
}

bool NavMesh_INTERNAL_CALL_Raycast(const Vector3f* source, const Vector3f* target, NavMeshHit* hit, int passableMask)
{
    if (const NavMesh* mesh = LevelNavMesh())
        return mesh->Raycast(*source, *target, *hit, dtQueryFilter(static_cast<uint32_t>(passableMask)));
    hit->position = *target;
    hit->normal = Vector3f(0, 0, 0);
    hit->distance = Magnitude(*target - *source);
    hit->mask = 0;
    hit->hit = 0;
    return false;
}

bool NavMesh_INTERNAL_CALL_SamplePosition(const Vector3f* position, NavMeshHit* hit, float maxDistance,
                                          int allowedMask)
{
    if (const NavMesh* mesh = LevelNavMesh())
        return mesh->SamplePosition(*position, *hit, dtQueryFilter(static_cast<uint32_t>(allowedMask)), maxDistance);
    SetNothingFound(*hit);
    return false;
}

bool NavMesh_INTERNAL_CALL_FindClosestEdge(const Vector3f* position, NavMeshHit* hit, int passableMask)
{
    if (const NavMesh* mesh = LevelNavMesh())
        return mesh->FindClosestEdge(*position, *hit, dtQueryFilter(static_cast<uint32_t>(passableMask)));
    SetNothingFound(*hit);
    return false;
}

bool NavMesh_INTERNAL_CALL_CalculatePathInternal(const Vector3f* source, const Vector3f* target, int passableMask,
                                                 MonoObject* path)
{
    if (path == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return false;
    }
    NavMeshPathData* record = ScriptingObjectToNavMeshPath(path);
    const NavMesh* mesh = LevelNavMesh();
    if (mesh == nullptr || record == nullptr)
        return false;
    return mesh->CalculatePolygonPath(*source, *target, dtQueryFilter(static_cast<uint32_t>(passableMask)), *record) > 0;
}

int NavMesh_GetNavMeshLayerFromName(MonoString* name)
{
    const NavMeshLayers* layers = GetNavMeshLayers();
    return layers != nullptr ? layers->GetNavMeshLayerFromName(ScriptingStringToCpp(name)) : -1;
}

float NavMesh_GetLayerCost(int layer)
{
    const NavMeshLayers* layers = GetNavMeshLayers();
    return layers != nullptr ? layers->GetLayerCost(layer) : 0.0f;
}

void NavMesh_SetLayerCost(int layer, float cost)
{
    if (NavMeshLayers* layers = GetNavMeshLayers())
        layers->SetLayerCost(layer, cost);
}

void NavMeshPath_CTOR(MonoObject* self)
{
    HolderOf(self)->nativePointer = new NavMeshPathData();
}

void NavMeshPath_DestroyNavMeshPath(MonoObject* self)
{
    delete ScriptingObjectToNavMeshPath(self);
    HolderOf(self)->nativePointer = nullptr;
}

MonoArray* NavMeshPath_CalculateCornersInternal(MonoObject* self)
{
    MonoClass* vector3 = GetMonoManager().GetCommonClasses().GetClass(kCommonVector3);
    const NavMeshPathData* record = ScriptingObjectToNavMeshPath(self);
    if (record == nullptr)
    {
        RaiseNullException();
        return nullptr;
    }
    const NavMesh* mesh = LevelNavMesh();
    Vector3f corners[NavMeshPathData::kMaxPolygons + 2];
    const int count = mesh != nullptr && record->polygonCount > 0
                          ? mesh->CalculatePathCorners(*record, corners, record->polygonCount + 2)
                          : 0;
    MonoArray* array = mono_array_new(mono_domain_get(), vector3, static_cast<uintptr_t>(count));
    if (count > 0)
        std::memcpy(mono_array_addr_with_size(array, sizeof(Vector3f), 0), corners,
                    static_cast<size_t>(count) * sizeof(Vector3f));
    return array;
}

int NavMeshPath_Get_Status(MonoObject* self)
{
    const NavMeshPathData* record = ScriptingObjectToNavMeshPath(self);
    if (record == nullptr)
    {
        RaiseNullException();
        return kPathInvalid;
    }
    return record->status;
}

bool OffMeshLink_Get_Activated(MonoObject* self)
{
    return ReadSelf<OffMeshLink>(self, [](const OffMeshLink& link) { return link.GetActivated(); });
}

void OffMeshLink_Set_Activated(MonoObject* self, bool activated)
{
    CallOnSelf(self, &OffMeshLink::SetActivated, activated);
}

float OffMeshLink_Get_CostOverride(MonoObject* self)
{
    return ReadSelf<OffMeshLink>(self, [](const OffMeshLink& link) { return link.GetCostOverride(); });
}

void OffMeshLink_Set_CostOverride(MonoObject* self, float cost)
{
    CallOnSelf(self, &OffMeshLink::SetCostOverride, cost);
}

bool OffMeshLink_Get_Occupied(MonoObject* self)
{
    return ReadSelf<OffMeshLink>(self, [](const OffMeshLink& link) { return link.GetOccupied(); });
}

MonoObject* OffMeshLinkData_GetOffMeshLinkInternal(const OffMeshLinkData*, int instanceID)
{
    return ObjectToScriptingObject(static_cast<OffMeshLink*>(PPtr<OffMeshLink>(instanceID)));
}
