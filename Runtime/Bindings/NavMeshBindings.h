#pragma once

// Native bodies of the ZorvoEngine.NavMesh queries, of ZorvoEngine.NavMeshPath and of the off-mesh link types.
// The queries ask the mesh of the level's navigation settings; without one they
// answer at once with the empty hits scripts expect. A managed path owns its
// native path record through its first field.

#include <mono/metadata/object.h>

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavMeshTypes.h"

bool NavMesh_INTERNAL_CALL_Raycast(const Vector3f* source, const Vector3f* target, NavMeshHit* hit, int passableMask);
bool NavMesh_INTERNAL_CALL_SamplePosition(const Vector3f* position, NavMeshHit* hit, float maxDistance,
                                          int allowedMask);
bool NavMesh_INTERNAL_CALL_FindClosestEdge(const Vector3f* position, NavMeshHit* hit, int passableMask);
// A null path raises NullReferenceException "(null)"; without a mesh false and the path untouched.
bool NavMesh_INTERNAL_CALL_CalculatePathInternal(const Vector3f* source, const Vector3f* target, int passableMask,
                                                 MonoObject* path);
int NavMesh_GetNavMeshLayerFromName(MonoString* name);
float NavMesh_GetLayerCost(int layer);
void NavMesh_SetLayerCost(int layer, float cost);

void NavMeshPath_CTOR(MonoObject* self);
void NavMeshPath_DestroyNavMeshPath(MonoObject* self);
// The corners of the path's polygons, empty without a mesh or polygons.
MonoArray* NavMeshPath_CalculateCornersInternal(MonoObject* self);
int NavMeshPath_Get_Status(MonoObject* self);

bool OffMeshLink_Get_Activated(MonoObject* self);
void OffMeshLink_Set_Activated(MonoObject* self, bool activated);
float OffMeshLink_Get_CostOverride(MonoObject* self);
void OffMeshLink_Set_CostOverride(MonoObject* self, float cost);
bool OffMeshLink_Get_Occupied(MonoObject* self);
// The link component of that instance ID, null for any other object or none.
MonoObject* OffMeshLinkData_GetOffMeshLinkInternal(const OffMeshLinkData* self, int instanceID);

// The native record behind a managed path; null for a null or finalized path.
NavMeshPathData* ScriptingObjectToNavMeshPath(MonoObject* path);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_NAVMESH_CALLS(X) \
    X("ZorvoEngine.NavMesh::INTERNAL_CALL_Raycast", NavMesh_INTERNAL_CALL_Raycast) \
    X("ZorvoEngine.NavMesh::INTERNAL_CALL_SamplePosition", NavMesh_INTERNAL_CALL_SamplePosition) \
    X("ZorvoEngine.NavMesh::INTERNAL_CALL_FindClosestEdge", NavMesh_INTERNAL_CALL_FindClosestEdge) \
    X("ZorvoEngine.NavMesh::INTERNAL_CALL_CalculatePathInternal", NavMesh_INTERNAL_CALL_CalculatePathInternal) \
    X("ZorvoEngine.NavMesh::GetNavMeshLayerFromName", NavMesh_GetNavMeshLayerFromName) \
    X("ZorvoEngine.NavMesh::GetLayerCost", NavMesh_GetLayerCost) \
    X("ZorvoEngine.NavMesh::SetLayerCost", NavMesh_SetLayerCost) \
    X("ZorvoEngine.NavMeshPath::.ctor", NavMeshPath_CTOR) \
    X("ZorvoEngine.NavMeshPath::DestroyNavMeshPath", NavMeshPath_DestroyNavMeshPath) \
    X("ZorvoEngine.NavMeshPath::CalculateCornersInternal", NavMeshPath_CalculateCornersInternal) \
    X("ZorvoEngine.NavMeshPath::get_status", NavMeshPath_Get_Status) \
    X("ZorvoEngine.OffMeshLink::get_activated", OffMeshLink_Get_Activated) \
    X("ZorvoEngine.OffMeshLink::set_activated", OffMeshLink_Set_Activated) \
    X("ZorvoEngine.OffMeshLink::get_costOverride", OffMeshLink_Get_CostOverride) \
    X("ZorvoEngine.OffMeshLink::set_costOverride", OffMeshLink_Set_CostOverride) \
    X("ZorvoEngine.OffMeshLink::get_occupied", OffMeshLink_Get_Occupied) \
    X("ZorvoEngine.OffMeshLinkData::GetOffMeshLinkInternal", OffMeshLinkData_GetOffMeshLinkInternal)
