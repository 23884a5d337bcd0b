#include "Runtime/Bindings/NavMeshAgentBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Bindings/NavMeshBindings.h"
#include "Runtime/NavMesh/NavMeshAgent.h"

namespace
{
// The path record behind a managed path; a null path raises NullReferenceException "(null)".
NavMeshPathData* ResolvePath(MonoObject* path)
{
    if (path == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return nullptr;
    }
    NavMeshPathData* record = ScriptingObjectToNavMeshPath(path);
    if (record == nullptr)
        RaiseNullException();
    return record;
}
} // namespace

#define ZORVO_NAVMESHAGENT_DEFINE_SETTING(X, property, getter, setter, type, agentGetter, agentSetter) \
    type getter(MonoObject* self) \
    { \
        return ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.agentGetter(); }); \
    } \
    void setter(MonoObject* self, type value) \
    { \
        WriteSelf<NavMeshAgent>(self, [value](NavMeshAgent& agent) { agent.agentSetter(value); }); \
    }
ZORVO_NAVMESHAGENT_SETTINGS(ZORVO_NAVMESHAGENT_DEFINE_SETTING, )
#undef ZORVO_NAVMESHAGENT_DEFINE_SETTING

bool NavMeshAgent_INTERNAL_CALL_SetDestination(MonoObject* self, const Vector3f* target)
{
    NavMeshAgent* agent = ResolveSelf<NavMeshAgent>(self);
    return agent != nullptr && agent->SetDestination(*target);
}

void NavMeshAgent_INTERNAL_Set_Destination(MonoObject* self, const Vector3f* target)
{
    NavMeshAgent_INTERNAL_CALL_SetDestination(self, target);
}

void NavMeshAgent_INTERNAL_Get_Destination(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.GetDestination(); });
}

void NavMeshAgent_INTERNAL_Get_Velocity(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.GetVelocity(); });
}

void NavMeshAgent_INTERNAL_Set_Velocity(MonoObject* self, const Vector3f* value)
{
    WriteSelf<NavMeshAgent>(self, [value](NavMeshAgent& agent) { agent.SetVelocity(*value); });
}

void NavMeshAgent_INTERNAL_Get_NextPosition(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.GetNextPosition(); });
}

void NavMeshAgent_INTERNAL_Set_NextPosition(MonoObject* self, const Vector3f* value)
{
    WriteSelf<NavMeshAgent>(self, [value](NavMeshAgent& agent) { agent.SetNextPosition(*value); });
}

void NavMeshAgent_INTERNAL_Get_SteeringTarget(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.GetSteeringTarget(); });
}

void NavMeshAgent_INTERNAL_Get_DesiredVelocity(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.GetDesiredVelocity(); });
}

void NavMeshAgent_INTERNAL_Get_PathEndPosition(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.GetPathEndPosition(); });
}

void NavMeshAgent_INTERNAL_CALL_Move(MonoObject* self, const Vector3f* offset)
{
    WriteSelf<NavMeshAgent>(self, [offset](NavMeshAgent& agent) { agent.Move(*offset); });
}

bool NavMeshAgent_INTERNAL_CALL_Raycast(MonoObject* self, const Vector3f* target, NavMeshHit* hit)
{
    return ReadSelf<NavMeshAgent>(self, [=](const NavMeshAgent& agent) { return agent.Raycast(*target, *hit); });
}

bool NavMeshAgent_INTERNAL_CALL_CalculatePathInternal(MonoObject* self, const Vector3f* target, MonoObject* path)
{
    const NavMeshAgent* agent = ResolveSelf<NavMeshAgent>(self);
    if (agent == nullptr)
        return false;
    NavMeshPathData* record = ResolvePath(path);
    return record != nullptr && agent->CalculatePolygonPath(*target, *record) > 0;
}

bool NavMeshAgent_FindClosestEdge(MonoObject* self, NavMeshHit* hit)
{
    return ReadSelf<NavMeshAgent>(self, [hit](const NavMeshAgent& agent) { return agent.FindClosestEdge(*hit); });
}

float NavMeshAgent_Get_RemainingDistance(MonoObject* self)
{
    return ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.GetRemainingDistance(); });
}

bool NavMeshAgent_Get_HasPath(MonoObject* self)
{
    return ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.HasPath(); });
}

bool NavMeshAgent_Get_PathPending(MonoObject* self)
{
    return ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.PathPending(); });
}

bool NavMeshAgent_Get_IsPathStale(MonoObject* self)
{
    return ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.IsPathStale(); });
}

int NavMeshAgent_Get_PathStatus(MonoObject* self)
{
    return ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.GetPathStatus(); });
}

void NavMeshAgent_Stop(MonoObject* self, bool stopUpdates)
{
    WriteSelf<NavMeshAgent>(self, [stopUpdates](NavMeshAgent& agent) { agent.Stop(stopUpdates); });
}

void NavMeshAgent_Resume(MonoObject* self)
{
    WriteSelf<NavMeshAgent>(self, [](NavMeshAgent& agent) { agent.Resume(); });
}

void NavMeshAgent_ResetPath(MonoObject* self)
{
    WriteSelf<NavMeshAgent>(self, [](NavMeshAgent& agent) { agent.ResetPath(); });
}

bool NavMeshAgent_SetPath(MonoObject* self, MonoObject* path)
{
    NavMeshAgent* agent = ResolveSelf<NavMeshAgent>(self);
    if (agent == nullptr)
        return false;
    const NavMeshPathData* record = ResolvePath(path);
    return record != nullptr && agent->SetPath(*record);
}

void NavMeshAgent_CopyPathTo(MonoObject* self, MonoObject* path)
{
    const NavMeshAgent* agent = ResolveSelf<NavMeshAgent>(self);
    if (agent == nullptr)
        return;
    if (NavMeshPathData* record = ResolvePath(path))
        agent->CopyPathTo(*record);
}

bool NavMeshAgent_SamplePathPosition(MonoObject* self, int passableMask, float maxDistance, NavMeshHit* hit)
{
    return ReadSelf<NavMeshAgent>(self, [=](const NavMeshAgent& agent) {
        return agent.SamplePathPosition(static_cast<uint32_t>(passableMask), maxDistance, *hit);
    });
}

float NavMeshAgent_GetLayerCost(MonoObject* self, int layer)
{
    return ReadSelf<NavMeshAgent>(self, [layer](const NavMeshAgent& agent) { return agent.GetLayerCost(layer); });
}

void NavMeshAgent_SetLayerCost(MonoObject* self, int layer, float cost)
{
    WriteSelf<NavMeshAgent>(self, [=](NavMeshAgent& agent) { agent.SetLayerCost(layer, cost); });
}

bool NavMeshAgent_Get_IsOnOffMeshLink(MonoObject* self)
{
    return ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.IsOnOffMeshLink(); });
}

OffMeshLinkData NavMeshAgent_GetCurrentOffMeshLinkDataInternal(MonoObject* self)
{
    return ReadSelf<NavMeshAgent>(self, [](const NavMeshAgent& agent) { return agent.GetCurrentOffMeshLinkData(); });
}

void NavMeshAgent_ActivateCurrentOffMeshLink(MonoObject* self, bool activated)
{
    CallOnSelf(self, &NavMeshAgent::ActivateCurrentOffMeshLink, activated);
}

void NavMeshAgent_CompleteOffMeshLink(MonoObject* self)
{
    WriteSelf<NavMeshAgent>(self, [](NavMeshAgent& agent) { agent.CompleteOffMeshLink(); });
}
