#pragma once

// Native bodies of ZorvoEngine.NavMeshAgent. Every body resolves the agent
// first (NullReferenceException without one); the agent itself logs and
// answers neutrally while it is not placed on a mesh.

#include <mono/metadata/object.h>

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavMeshTypes.h"

bool NavMeshAgent_INTERNAL_CALL_SetDestination(MonoObject* self, const Vector3f* target);
void NavMeshAgent_INTERNAL_Set_Destination(MonoObject* self, const Vector3f* target);
void NavMeshAgent_INTERNAL_Get_Destination(MonoObject* self, Vector3f* value);
void NavMeshAgent_INTERNAL_Get_Velocity(MonoObject* self, Vector3f* value);
void NavMeshAgent_INTERNAL_Set_Velocity(MonoObject* self, const Vector3f* value);
void NavMeshAgent_INTERNAL_Get_NextPosition(MonoObject* self, Vector3f* value);
void NavMeshAgent_INTERNAL_Set_NextPosition(MonoObject* self, const Vector3f* value);
void NavMeshAgent_INTERNAL_Get_SteeringTarget(MonoObject* self, Vector3f* value);
void NavMeshAgent_INTERNAL_Get_DesiredVelocity(MonoObject* self, Vector3f* value);
void NavMeshAgent_INTERNAL_Get_PathEndPosition(MonoObject* self, Vector3f* value);
void NavMeshAgent_INTERNAL_CALL_Move(MonoObject* self, const Vector3f* offset);
bool NavMeshAgent_INTERNAL_CALL_Raycast(MonoObject* self, const Vector3f* target, NavMeshHit* hit);
bool NavMeshAgent_INTERNAL_CALL_CalculatePathInternal(MonoObject* self, const Vector3f* target, MonoObject* path);
bool NavMeshAgent_FindClosestEdge(MonoObject* self, NavMeshHit* hit);
float NavMeshAgent_Get_RemainingDistance(MonoObject* self);
bool NavMeshAgent_Get_HasPath(MonoObject* self);
bool NavMeshAgent_Get_PathPending(MonoObject* self);
bool NavMeshAgent_Get_IsPathStale(MonoObject* self);
int NavMeshAgent_Get_PathStatus(MonoObject* self);
void NavMeshAgent_Stop(MonoObject* self, bool stopUpdates);
void NavMeshAgent_Resume(MonoObject* self);
void NavMeshAgent_ResetPath(MonoObject* self);
// A null path raises NullReferenceException "(null)".
bool NavMeshAgent_SetPath(MonoObject* self, MonoObject* path);
void NavMeshAgent_CopyPathTo(MonoObject* self, MonoObject* path);
bool NavMeshAgent_SamplePathPosition(MonoObject* self, int passableMask, float maxDistance, NavMeshHit* hit);
float NavMeshAgent_GetLayerCost(MonoObject* self, int layer);
void NavMeshAgent_SetLayerCost(MonoObject* self, int layer, float cost);
bool NavMeshAgent_Get_IsOnOffMeshLink(MonoObject* self);
// The record by value; all zero off a link.
OffMeshLinkData NavMeshAgent_GetCurrentOffMeshLinkDataInternal(MonoObject* self);
void NavMeshAgent_ActivateCurrentOffMeshLink(MonoObject* self, bool activated);
void NavMeshAgent_CompleteOffMeshLink(MonoObject* self);

// Plain settings: M(X, managed property, getter body, setter body, value type, agent getter, agent setter).
#define ZORVO_NAVMESHAGENT_SETTINGS(M, X) \
    M(X, stoppingDistance, NavMeshAgent_Get_StoppingDistance, NavMeshAgent_Set_StoppingDistance, float, \
      GetStoppingDistance, SetStoppingDistance) \
    M(X, baseOffset, NavMeshAgent_Get_BaseOffset, NavMeshAgent_Set_BaseOffset, float, GetBaseOffset, SetBaseOffset) \
    M(X, autoTraverseOffMeshLink, NavMeshAgent_Get_AutoTraverseOffMeshLink, NavMeshAgent_Set_AutoTraverseOffMeshLink, \
      bool, GetAutoTraverseOffMeshLink, SetAutoTraverseOffMeshLink) \
    M(X, autoRepath, NavMeshAgent_Get_AutoRepath, NavMeshAgent_Set_AutoRepath, bool, GetAutoRepath, SetAutoRepath) \
    M(X, walkableMask, NavMeshAgent_Get_WalkableMask, NavMeshAgent_Set_WalkableMask, uint32_t, GetWalkableMask, \
      SetWalkableMask) \
    M(X, speed, NavMeshAgent_Get_Speed, NavMeshAgent_Set_Speed, float, GetSpeed, SetSpeed) \
    M(X, angularSpeed, NavMeshAgent_Get_AngularSpeed, NavMeshAgent_Set_AngularSpeed, float, GetAngularSpeed, \
      SetAngularSpeed) \
    M(X, acceleration, NavMeshAgent_Get_Acceleration, NavMeshAgent_Set_Acceleration, float, GetAcceleration, \
      SetAcceleration) \
    M(X, updatePosition, NavMeshAgent_Get_UpdatePosition, NavMeshAgent_Set_UpdatePosition, bool, GetUpdatePosition, \
      SetUpdatePosition) \
    M(X, updateRotation, NavMeshAgent_Get_UpdateRotation, NavMeshAgent_Set_UpdateRotation, bool, GetUpdateRotation, \
      SetUpdateRotation) \
    M(X, radius, NavMeshAgent_Get_Radius, NavMeshAgent_Set_Radius, float, GetRadius, SetRadius) \
    M(X, height, NavMeshAgent_Get_Height, NavMeshAgent_Set_Height, float, GetHeight, SetHeight) \
    M(X, obstacleAvoidanceType, NavMeshAgent_Get_ObstacleAvoidanceType, NavMeshAgent_Set_ObstacleAvoidanceType, int, \
      GetObstacleAvoidanceType, SetObstacleAvoidanceType)

#define ZORVO_NAVMESHAGENT_DECLARE_SETTING(X, property, getter, setter, type, agentGetter, agentSetter) \
    type getter(MonoObject* self); \
    void setter(MonoObject* self, type value);
ZORVO_NAVMESHAGENT_SETTINGS(ZORVO_NAVMESHAGENT_DECLARE_SETTING, )
#undef ZORVO_NAVMESHAGENT_DECLARE_SETTING

#define ZORVO_NAVMESHAGENT_REGISTER_SETTING(X, property, getter, setter, type, agentGetter, agentSetter) \
    X("ZorvoEngine.NavMeshAgent::get_" #property, getter) \
    X("ZorvoEngine.NavMeshAgent::set_" #property, setter)

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_NAVMESHAGENT_CALLS(X) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_CALL_SetDestination", NavMeshAgent_INTERNAL_CALL_SetDestination) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_set_destination", NavMeshAgent_INTERNAL_Set_Destination) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_get_destination", NavMeshAgent_INTERNAL_Get_Destination) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_get_velocity", NavMeshAgent_INTERNAL_Get_Velocity) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_set_velocity", NavMeshAgent_INTERNAL_Set_Velocity) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_get_nextPosition", NavMeshAgent_INTERNAL_Get_NextPosition) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_set_nextPosition", NavMeshAgent_INTERNAL_Set_NextPosition) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_get_steeringTarget", NavMeshAgent_INTERNAL_Get_SteeringTarget) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_get_desiredVelocity", NavMeshAgent_INTERNAL_Get_DesiredVelocity) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_get_pathEndPosition", NavMeshAgent_INTERNAL_Get_PathEndPosition) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_CALL_Move", NavMeshAgent_INTERNAL_CALL_Move) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_CALL_Raycast", NavMeshAgent_INTERNAL_CALL_Raycast) \
    X("ZorvoEngine.NavMeshAgent::INTERNAL_CALL_CalculatePathInternal", NavMeshAgent_INTERNAL_CALL_CalculatePathInternal) \
    X("ZorvoEngine.NavMeshAgent::FindClosestEdge", NavMeshAgent_FindClosestEdge) \
    X("ZorvoEngine.NavMeshAgent::get_remainingDistance", NavMeshAgent_Get_RemainingDistance) \
    X("ZorvoEngine.NavMeshAgent::get_hasPath", NavMeshAgent_Get_HasPath) \
    X("ZorvoEngine.NavMeshAgent::get_pathPending", NavMeshAgent_Get_PathPending) \
    X("ZorvoEngine.NavMeshAgent::get_isPathStale", NavMeshAgent_Get_IsPathStale) \
    X("ZorvoEngine.NavMeshAgent::get_pathStatus", NavMeshAgent_Get_PathStatus) \
    X("ZorvoEngine.NavMeshAgent::Stop", NavMeshAgent_Stop) \
    X("ZorvoEngine.NavMeshAgent::Resume", NavMeshAgent_Resume) \
    X("ZorvoEngine.NavMeshAgent::ResetPath", NavMeshAgent_ResetPath) \
    X("ZorvoEngine.NavMeshAgent::SetPath", NavMeshAgent_SetPath) \
    X("ZorvoEngine.NavMeshAgent::CopyPathTo", NavMeshAgent_CopyPathTo) \
    X("ZorvoEngine.NavMeshAgent::SamplePathPosition", NavMeshAgent_SamplePathPosition) \
    X("ZorvoEngine.NavMeshAgent::GetLayerCost", NavMeshAgent_GetLayerCost) \
    X("ZorvoEngine.NavMeshAgent::SetLayerCost", NavMeshAgent_SetLayerCost) \
    X("ZorvoEngine.NavMeshAgent::get_isOnOffMeshLink", NavMeshAgent_Get_IsOnOffMeshLink) \
    X("ZorvoEngine.NavMeshAgent::GetCurrentOffMeshLinkDataInternal", NavMeshAgent_GetCurrentOffMeshLinkDataInternal) \
    X("ZorvoEngine.NavMeshAgent::ActivateCurrentOffMeshLink", NavMeshAgent_ActivateCurrentOffMeshLink) \
    X("ZorvoEngine.NavMeshAgent::CompleteOffMeshLink", NavMeshAgent_CompleteOffMeshLink) \
    ZORVO_NAVMESHAGENT_SETTINGS(ZORVO_NAVMESHAGENT_REGISTER_SETTING, X)
