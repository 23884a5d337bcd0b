#include "Runtime/NavMesh/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(NavMeshAgent, "Runtime/NavMesh/NavMeshAgent")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(NavMeshAgent)

namespace
{
constexpr dtPolyRef kNoPolygon = 0xFFFFFFFFu;
constexpr float kMaxSpeed = 1e15f;
constexpr float kMinSize = 1e-5f;
constexpr float kLargestAgentNumber = 1e7f;

// What each number of an agent can mean, for its setter and for stored data alike. A stored one that is not
// finite is refused before the load's clamps (a speed into 0 to kMaxSpeed, the rest up to their least), which
// would take it to an end without a word, and what the clamps leave outside its row after them.
constexpr SettingMember kSpeedRow{"m_Speed", "speed", {}, 3.5f};
constexpr SettingMember kRadiusRow{"m_Radius", "radius", {0.0f, kLargestAgentNumber}, 0.5f};
constexpr SettingMember kHeightRow{"m_Height", "height", {0.0f, kLargestAgentNumber}, 2.0f};
constexpr SettingMember kAccelerationRow{"m_Acceleration", "acceleration", {0.0f, kLargestAgentNumber}, 8.0f};
constexpr SettingMember kAngularSpeedRow{"m_AngularSpeed", "angularSpeed", {0.0f, kLargestAgentNumber}, 120.0f};
constexpr SettingMember kStoppingDistanceRow{"m_StoppingDistance", "stoppingDistance", {0.0f, kLargestAgentNumber},
                                             0.0f};
constexpr SettingMember kBaseOffsetRow{"m_BaseOffset", "baseOffset", {-kLargestAgentNumber, kLargestAgentNumber},
                                       0.0f};
// The crowd holds parameter sets 1 to 7; a type past them would pick none.
constexpr ChoiceMember kObstacleAvoidanceTypeRow{"m_ObstacleAvoidanceType", "obstacleAvoidanceType", 0, 7, 4};
constexpr uint8_t kBaseUpdateFlags = DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

Vector3f ToVector(const float* v)
{
    return Vector3f(v[0], v[1], v[2]);
}

void OnAgentTransformChanged(Zorvo::Component* receiver, int, MessageData& data)
{
    static_cast<NavMeshAgent*>(receiver)->OnTransformChanged(static_cast<int>(data.data));
}

const NavMesh* LevelNavMesh()
{
    const NavMeshSettings* settings = GetNavMeshSettings();
    return settings != nullptr ? settings->GetNavMesh() : nullptr;
}

float HeadingOf(const Transform& transform)
{
    return QuaternionToEuler(transform.GetRotation()).y;
}
} // namespace

void NavMeshAgent::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(kClassID, kOnTransformChanged, &OnAgentTransformChanged,
                                              kMessageParameterInt);
}

NavMeshAgent::NavMeshAgent(MemoryLabel label) : Behaviour(label)
{
    m_CrowdIndex = -1;
    m_WritingTransform = false;
    Reset();
}

NavMeshAgent::~NavMeshAgent()
{
    UnregisterFromManager();
}

void NavMeshAgent::Reset()
{
    Super::Reset();
    m_Destination = Vector3f(kInfinity, kInfinity, kInfinity);
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    m_Heading = kInfinity;
    m_Acceleration = 8.0f;
    m_StoppingDistance = 0;
    m_DestinationPolygon = kNoPolygon;
    m_ObstacleAvoidanceType = 4;
    m_WalkableMask = 0xFFFFFFFFu;
    m_AutoTraverseOffMeshLink = true;
    m_AutoRepath = true;
    m_Flags = kUpdatePosition | kUpdateRotation;
}

void NavMeshAgent::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    PushParameters();
}

void NavMeshAgent::CheckConsistency()
{
    Super::CheckConsistency();
    const std::string name = GetName();
    const std::pair<float*, const SettingMember*> rows[] = {
        {&m_Speed, &kSpeedRow},
        {&m_Radius, &kRadiusRow},
        {&m_Height, &kHeightRow},
        {&m_Acceleration, &kAccelerationRow},
        {&m_AngularSpeed, &kAngularSpeedRow},
        {&m_StoppingDistance, &kStoppingDistanceRow},
        {&m_BaseOffset, &kBaseOffsetRow}};
    for (auto [value, row] : rows)
        CheckStoredFinite(*value, *row, "NavMeshAgent", name, GetInstanceID());
    m_Speed = std::clamp(m_Speed, 0.0f, kMaxSpeed);
    m_StoppingDistance = std::max(m_StoppingDistance, 0.0f);
    m_Acceleration = std::max(m_Acceleration, 0.0f);
    m_AngularSpeed = std::max(m_AngularSpeed, 0.0f);
    m_Height = std::max(m_Height, kMinSize);
    m_Radius = std::max(m_Radius, kMinSize);
    for (auto [value, row] : rows)
        CheckStoredSetting(*value, *row, "NavMeshAgent", name, GetInstanceID());
    CheckStoredChoice(m_ObstacleAvoidanceType, kObstacleAvoidanceTypeRow, "NavMeshAgent", name, GetInstanceID());
}

void NavMeshAgent::SetObstacleAvoidanceType(int value)
{
    if (AcceptChoice(value, kObstacleAvoidanceTypeRow, "NavMeshAgent", GetInstanceID()))
        SetAndPush(m_ObstacleAvoidanceType, value);
}

Transform* NavMeshAgent::GetTransform() const
{
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->FindComponentExact<Transform>() : nullptr;
}

dtCrowd* NavMeshAgent::Crowd() const
{
    NavMeshManager* manager = GetNavMeshManagerPtr();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}

const dtCrowdAgent* NavMeshAgent::CrowdAgent() const
{
    dtCrowd* crowd = IsPlaced() ? Crowd() : nullptr;
    return crowd != nullptr ? crowd->getAgent(m_CrowdIndex) : nullptr;
}

bool NavMeshAgent::Guard(const char* name) const
{
    if (IsPlaced())
        return true;
    ErrorString(std::string("\"") + name +
                "\" can only be called on an active agent that has been placed on a NavMesh.");
    return false;
}

Vector3f NavMeshAgent::FeetPosition() const
{
    const Transform* transform = GetTransform();
    return transform != nullptr ? transform->TransformPoint(Vector3f(0, -m_BaseOffset, 0)) : Vector3f(0, 0, 0);
}

void NavMeshAgent::WriteTransformPosition(const Vector3f& crowdPosition)
{
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return;
    if (m_BaseOffset == 0)
        transform->SetPosition(crowdPosition);
    else
        transform->SetPositionWithLocalOffset(crowdPosition, Vector3f(0, -m_BaseOffset, 0));
}

dtCrowdAgentParams NavMeshAgent::MakeParameters() const
{
    Vector3f scale(1, 1, 1);
    if (const Transform* transform = GetTransform())
        scale = transform->GetWorldScaleLossy();
    dtCrowdAgentParams params;
    const float horizontalScale = std::max(std::fabs(scale.x), std::fabs(scale.z));
    params.radius = std::max(m_Radius * horizontalScale, kMinSize);
    params.height = std::max(m_Height * std::fabs(scale.y), kMinSize);
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    params.updateFlags = kBaseUpdateFlags;
    if (m_ObstacleAvoidanceType != 0)
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if (m_AutoTraverseOffMeshLink)
        params.updateFlags |= DT_CROWD_OFFMESH_TRAVERSE;
    params.obstacleAvoidanceType = static_cast<uint8_t>(m_ObstacleAvoidanceType);
    params.walkableMask = m_WalkableMask;
    params.userData = const_cast<NavMeshAgent*>(this);
    return params;
}

void NavMeshAgent::PushParameters()
{
    if (dtCrowd* crowd = IsPlaced() ? Crowd() : nullptr)
        crowd->updateAgentParameters(m_CrowdIndex, MakeParameters());
}

void NavMeshAgent::RegisterWithManager()
{
    if (!IsWorldPlaying())
        return;
    NavMeshManager* manager = GetNavMeshManagerPtr();
    if (manager == nullptr || manager->GetCrowdQuery() == nullptr)
    {
        ErrorString("Failed to create agent because there is no valid NavMesh");
        return;
    }
    dtCrowd* crowd = manager->GetCrowd();
    const Vector3f feet = FeetPosition();
    m_CrowdIndex = crowd->addAgent(feet.GetPtr(), MakeParameters());
    if (m_CrowdIndex == -1)
    {
        ErrorString("Failed to create agent because it is not close enough to the NavMesh");
        return;
    }
    const dtPathCorridor& corridor = crowd->getAgent(m_CrowdIndex)->corridor;
    m_DestinationPolygon = corridor.getFirstPoly();
    m_Destination = ToVector(corridor.getPos());
    if (const NavMeshLayers* layers = GetNavMeshLayers())
    {
        dtQueryFilter* filter = crowd->getAgentFilter(m_CrowdIndex);
        for (int layer = 0; layer < NavMeshLayers::kLayerCount; ++layer)
            filter->setAreaCost(layer, layers->GetLayer(layer).cost);
    }
    m_Heading = kInfinity;
}

void NavMeshAgent::UnregisterFromManager()
{
    if (!IsPlaced())
        return;
    if (dtCrowd* crowd = Crowd())
        crowd->removeAgent(m_CrowdIndex);
    const NavMeshManager* manager = GetNavMeshManagerPtr();
    dtCrowdAgentDebugInfo* debug = manager != nullptr ? manager->GetCrowdDebugInfo() : nullptr;
    if (debug != nullptr && debug->idx == m_CrowdIndex)
        debug->idx = -1;
    m_CrowdIndex = -1;
    m_DestinationPolygon = kNoPolygon;
}

bool NavMeshAgent::SetDestination(const Vector3f& target)
{
    if (!Guard("SetDestination"))
        return false;
    dtCrowd* crowd = Crowd();
    dtNavMeshQuery* query = const_cast<dtNavMeshQuery*>(crowd->getNavMeshQuery());
    dtPolyRef polygon = 0;
    float nearest[3];
    if (dtStatusFailed(query->findNearestPolyClearOfWalls(target.GetPtr(), crowd->getQueryExtents(),
                                                          crowd->getAgentFilter(m_CrowdIndex), &polygon, nearest)))
        return false;
    if (m_DestinationPolygon != kNoPolygon && m_DestinationPolygon == polygon)
    {
        if (!crowd->adjustMoveTarget(m_CrowdIndex, polygon, nearest))
            return false;
    }
    else
    {
        if (!crowd->requestMoveTarget(m_CrowdIndex, polygon, nearest))
            return false;
        m_DestinationPolygon = polygon;
    }
    m_Destination = ToVector(nearest);
    SetFlag(kStopped, false);
    return true;
}

void NavMeshAgent::ResetPath()
{
    if (!Guard("ResetPath"))
        return;
    Crowd()->resetMoveTarget(m_CrowdIndex);
    SetFlag(kArrived, false);
    SetFlag(kStopped, false);
    m_DestinationPolygon = kNoPolygon;
}

bool NavMeshAgent::SetPath(const NavMeshPathData& path)
{
    if (!IsPlaced())
        return false;
    ResetPath();
    if (path.status == kPathInvalid || path.polygonCount == 0)
        return true;
    Crowd()->setAgentCorridor(m_CrowdIndex, path.targetPosition.GetPtr(), path.polygons, path.polygonCount,
                              path.status == kPathPartial);
    return true;
}

void NavMeshAgent::CopyPathTo(NavMeshPathData& path) const
{
    const dtCrowdAgent* agent = CrowdAgent();
    if (agent == nullptr)
    {
        path.polygonCount = 0;
        path.status = kPathInvalid;
        return;
    }
    const dtPathCorridor& corridor = agent->corridor;
    path.polygonCount = std::min(corridor.getPathCount(), NavMeshPathData::kMaxPolygons);
    std::copy(corridor.getPath(), corridor.getPath() + path.polygonCount, path.polygons);
    path.targetPosition = ToVector(corridor.getTarget());
    path.sourcePosition = ToVector(corridor.getPos());
    path.status = GetPathStatus();
}

void NavMeshAgent::Stop(bool stopUpdates)
{
    if (!Guard("Stop"))
        return;
    SetFlag(kStopped, true);
    if (!stopUpdates)
        return;
    const float zero[3] = {0, 0, 0};
    Crowd()->setAgentVelocity(m_CrowdIndex, zero);
    SetFlag(kUpdatePosition, false);
    SetFlag(kUpdateRotation, false);
}

void NavMeshAgent::Resume()
{
    if (!Guard("Resume"))
        return;
    SetFlag(kStopped, false);
    if (!GetUpdatePosition())
        SetUpdatePosition(true);
    if (!GetUpdateRotation())
        SetUpdateRotation(true);
}

void NavMeshAgent::SetUpdatePosition(bool update)
{
    SetFlag(kUpdatePosition, update);
    if (update && IsPlaced())
        Crowd()->setAgentPosition(m_CrowdIndex, FeetPosition().GetPtr());
}

void NavMeshAgent::SetUpdateRotation(bool update)
{
    SetFlag(kUpdateRotation, update);
    if (update)
        if (const Transform* transform = GetTransform())
            m_Heading = HeadingOf(*transform);
}

void NavMeshAgent::Move(const Vector3f& offset)
{
    if (!Guard("Move"))
        return;
    dtCrowd* crowd = Crowd();
    const Vector3f target = ToVector(crowd->getAgent(m_CrowdIndex)->position) + offset;
    crowd->moveAgent(m_CrowdIndex, target.GetPtr());
    if (GetUpdatePosition())
        WriteTransformPosition(ToVector(crowd->getAgent(m_CrowdIndex)->position));
}

void NavMeshAgent::SetNextPosition(const Vector3f& position)
{
    if (IsPlaced())
    {
        const Vector3f feet(position.x, position.y - m_BaseOffset, position.z);
        Crowd()->moveAgent(m_CrowdIndex, feet.GetPtr());
    }
}

Vector3f NavMeshAgent::GetNextPosition() const
{
    const Transform* transform = GetTransform();
    const dtCrowdAgent* agent = CrowdAgent();
    if (agent == nullptr)
        return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Vector3f position = ToVector(agent->position);
    if (m_BaseOffset == 0 || transform == nullptr)
        return position;
    // The local offset turned into world space by the transform's rotation and scale.
    return position + transform->TransformPoint(Vector3f(0, m_BaseOffset, 0)) - transform->GetPosition();
}

void NavMeshAgent::SetVelocity(const Vector3f& velocity)
{
    if (IsPlaced())
        Crowd()->setAgentVelocity(m_CrowdIndex, velocity.GetPtr());
}

Vector3f NavMeshAgent::GetVelocity() const
{
    const dtCrowdAgent* agent = CrowdAgent();
    return agent != nullptr ? ToVector(agent->outputVelocity) : Vector3f(0, 0, 0);
}

Vector3f NavMeshAgent::GetDesiredVelocity() const
{
    const dtCrowdAgent* agent = CrowdAgent();
    return agent != nullptr ? ToVector(agent->plannedVelocity) : Vector3f(0, 0, 0);
}

Vector3f NavMeshAgent::GetSteeringTarget() const
{
    if (!IsPlaced())
    {
        const Transform* transform = GetTransform();
        return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    }
    return ToVector(Crowd()->getSteeringTarget(m_CrowdIndex));
}

Vector3f NavMeshAgent::GetDestination() const
{
    const dtCrowdAgent* agent = CrowdAgent();
    if (agent == nullptr || !HasPath() || agent->requestPending != 0)
        return m_Destination;
    return ToVector(agent->corridor.getTarget());
}

Vector3f NavMeshAgent::GetPathEndPosition() const
{
    const dtCrowdAgent* agent = CrowdAgent();
    return agent != nullptr ? ToVector(agent->corridor.getTarget()) : Vector3f(0, 0, 0);
}

float NavMeshAgent::GetRemainingDistance() const
{
    if (!Guard("GetRemainingDistance"))
        return kInfinity;
    const dtCrowdAgent* agent = CrowdAgent();
    const Vector3f position = ToVector(agent->position);
    if (agent->cornerCount > 0)
    {
        const int last = agent->cornerCount - 1;
        if ((agent->cornerFlags[last] & DT_STRAIGHTPATH_END) == 0)
            return kInfinity;
        return Magnitude(ToVector(&agent->cornerVerts[last * 3]) - position);
    }
    if (agent->corridor.getPathCount() == 1)
        return Magnitude(ToVector(agent->corridor.getTarget()) - position);
    return kInfinity;
}

bool NavMeshAgent::HasPath() const
{
    const dtCrowdAgent* agent = CrowdAgent();
    return agent != nullptr && m_DestinationPolygon != kNoPolygon &&
           (agent->cornerCount > 0 || agent->corridor.getPathCount() > 1);
}

bool NavMeshAgent::PathPending() const
{
    const dtCrowdAgent* agent = CrowdAgent();
    return agent != nullptr && agent->requestPending != 0;
}

bool NavMeshAgent::IsPathStale() const
{
    const dtCrowdAgent* agent = CrowdAgent();
    return agent != nullptr && agent->corridor.isStale();
}

int NavMeshAgent::GetPathStatus() const
{
    const dtCrowdAgent* agent = CrowdAgent();
    if (agent == nullptr || !agent->corridor.isValid())
        return kPathInvalid;
    return agent->corridor.isPartial() ? kPathPartial : kPathComplete;
}

int NavMeshAgent::CalculatePolygonPath(const Vector3f& target, NavMeshPathData& path) const
{
    if (!Guard("CalculatePolygonPath"))
        return 0;
    const NavMesh* mesh = LevelNavMesh();
    if (mesh == nullptr)
        return 0;
    return mesh->CalculatePolygonPath(ToVector(CrowdAgent()->corridor.getPos()), target,
                                      *Crowd()->getAgentFilter(m_CrowdIndex), path);
}

bool NavMeshAgent::Raycast(const Vector3f& target, NavMeshHit& hit) const
{
    if (!Guard("Raycast"))
        return false;
    const NavMesh* mesh = LevelNavMesh();
    return mesh != nullptr && mesh->Raycast(ToVector(CrowdAgent()->corridor.getPos()), target, hit,
                                            *Crowd()->getAgentFilter(m_CrowdIndex));
}

bool NavMeshAgent::FindClosestEdge(NavMeshHit& hit) const
{
    if (!Guard("DistanceToEdge"))
        return false;
    const NavMesh* mesh = LevelNavMesh();
    return mesh != nullptr && mesh->FindClosestEdge(ToVector(CrowdAgent()->corridor.getPos()), hit,
                                                    *Crowd()->getAgentFilter(m_CrowdIndex));
}

bool NavMeshAgent::SamplePathPosition(uint32_t areaMask, float maxDistance, NavMeshHit& hit) const
{
    if (!Guard("SamplePathPosition"))
        return false;
    const dtCrowdAgent* agent = CrowdAgent();
    dtCrowd* crowd = Crowd();
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    dtQueryFilter filter = *crowd->getAgentFilter(m_CrowdIndex);
    filter.setIncludeFlags(filter.getIncludeFlags() & areaMask);
    const dtPolyRef current = agent->corridor.getFirstPoly();
    hit.normal = Vector3f(0, 0, 0);
    hit.distance = 0;
    hit.mask = query->getPolyFlags(IsOnOffMeshLink() ? crowd->getAgentAnimation(m_CrowdIndex)->linkRef : current);
    if (agent->cornerCount == 0 || maxDistance <= 0)
    {
        hit.position = ToVector(agent->position);
        hit.hit = 0;
        return false;
    }
    Vector3f from = ToVector(agent->corridor.getPos());
    if (!query->passesFilter(current, &filter))
    {
        hit.position = from;
        hit.hit = 1;
        return true;
    }
    const NavMesh* mesh = LevelNavMesh();
    float walked = 0;
    for (int i = 0; i < agent->cornerCount && mesh != nullptr; ++i)
    {
        const Vector3f corner = ToVector(&agent->cornerVerts[i * 3]);
        if (mesh->Raycast(from, corner, hit, filter) && walked + hit.distance <= maxDistance)
        {
            hit.distance += walked;
            return true;
        }
        const float length = Magnitude(corner - from);
        if (walked + length > maxDistance)
        {
            hit.position = from + (corner - from) * ((maxDistance - walked) / length);
            hit.normal = Vector3f(0, 0, 0);
            hit.distance = maxDistance;
            hit.mask = query->getPolyFlags(agent->cornerPolys[i]);
            hit.hit = 0;
            return false;
        }
        from = corner;
        walked += length;
    }
    return false;
}

bool NavMeshAgent::IsOnOffMeshLink() const
{
    const dtCrowdAgent* agent = CrowdAgent();
    return agent != nullptr && agent->state == DT_CROWDAGENT_STATE_OFFMESH;
}

void NavMeshAgent::CompleteOffMeshLink()
{
    if (Guard("CompleteOffMeshLink"))
        Crowd()->completeOffMeshLink(m_CrowdIndex);
}

OffMeshLinkData NavMeshAgent::GetCurrentOffMeshLinkData() const
{
    OffMeshLinkData data;
    if (!IsOnOffMeshLink())
        return data;
    const dtCrowd* crowd = Crowd();
    const dtCrowdAgentAnimation* animation = crowd->getAgentAnimation(m_CrowdIndex);
    const dtNavMesh* mesh = crowd->getNavMesh();
    uint16_t state = 0;
    uint16_t linkType = 0;
    int instanceID = 0;
    mesh->getOffMeshConnectionState(animation->linkRef, state);
    mesh->getOffMeshConnectionLinkType(animation->linkRef, linkType);
    if (dtStatusFailed(mesh->getOffMeshConnectionUserID(animation->linkRef, instanceID)))
        instanceID = 0;
    data.valid = 1;
    data.activated = (state & DT_OFFMESH_ACTIVATED) != 0 ? 1 : 0;
    data.instanceID = instanceID;
    data.linkType = linkType;
    data.startPosition = ToVector(animation->linkStart);
    data.endPosition = ToVector(animation->linkEnd);
    return data;
}

void NavMeshAgent::ActivateCurrentOffMeshLink(bool activated)
{
    if (!IsOnOffMeshLink())
        return;
    const dtCrowd* crowd = Crowd();
    const dtPolyRef link = crowd->getAgentAnimation(m_CrowdIndex)->linkRef;
    int instanceID = 0;
    if (dtStatusFailed(crowd->getNavMesh()->getOffMeshConnectionUserID(link, instanceID)))
    {
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetOffMeshLinkActivated(link, activated);
        return;
    }
    if (OffMeshLink* component = PPtr<OffMeshLink>(instanceID))
        component->SetActivated(activated);
}

float NavMeshAgent::GetLayerCost(int layer) const
{
    if (!Guard("GetLayerCost"))
        return 0;
    if (static_cast<unsigned>(layer) >= static_cast<unsigned>(NavMeshLayers::kLayerCount))
    {
        ErrorString("Index out of bounds");
        return 0;
    }
    return Crowd()->getAgentFilter(m_CrowdIndex)->getAreaCost(layer);
}

void NavMeshAgent::SetLayerCost(int layer, float cost)
{
    if (!Guard("SetLayerCost"))
        return;
    if (static_cast<unsigned>(layer) >= static_cast<unsigned>(NavMeshLayers::kLayerCount))
    {
        ErrorString("Index out of bounds");
        return;
    }
    if (!AcceptNumber(cost, "SetLayerCost"))
        return;
    Crowd()->getAgentFilter(m_CrowdIndex)->setAreaCost(layer, cost);
}

bool NavMeshAgent::AcceptNumber(float value, const char* property) const
{
    return AcceptSettingValue(value, true, "NavMeshAgent", property, GetInstanceID());
}

bool NavMeshAgent::Accepts(float value, const SettingMember& row) const
{
    return AcceptSetting(value, row, "NavMeshAgent", GetInstanceID());
}

void NavMeshAgent::SetSpeed(float value)
{
    if (Accepts(value, kSpeedRow))
        SetAndPush(m_Speed, std::clamp(value, -kMaxSpeed, kMaxSpeed));
}

void NavMeshAgent::SetRadius(float value)
{
    if (Accepts(value, kRadiusRow))
        SetAndPush(m_Radius, value);
}

void NavMeshAgent::SetHeight(float value)
{
    if (Accepts(value, kHeightRow))
        SetAndPush(m_Height, value);
}

void NavMeshAgent::SetAcceleration(float value)
{
    if (Accepts(value, kAccelerationRow))
        SetAndPush(m_Acceleration, value);
}

void NavMeshAgent::SetAngularSpeed(float value)
{
    if (Accepts(value, kAngularSpeedRow))
        SetAndPush(m_AngularSpeed, value);
}

void NavMeshAgent::SetStoppingDistance(float value)
{
    if (Accepts(value, kStoppingDistanceRow))
        m_StoppingDistance = value;
}

void NavMeshAgent::SetBaseOffset(float value)
{
    if (!Accepts(value, kBaseOffsetRow))
        return;
    m_BaseOffset = value;
    if (const dtCrowdAgent* agent = CrowdAgent(); agent != nullptr && GetUpdatePosition())
        WriteTransformPosition(ToVector(agent->position));
}

void NavMeshAgent::SetWalkableMask(uint32_t mask)
{
    if (mask == m_WalkableMask)
        return;
    m_WalkableMask = mask;
    const dtCrowdAgent* agent = CrowdAgent();
    if (agent != nullptr && (HasPath() || agent->corridor.isPartial()))
        Crowd()->markPathStale(m_CrowdIndex);
    PushParameters();
}

void NavMeshAgent::OnTransformChanged(int mask)
{
    if (!IsPlaced() || m_WritingTransform)
        return;
    if ((mask & kPositionChanged) != 0)
        Crowd()->setAgentPosition(m_CrowdIndex, FeetPosition().GetPtr());
    if ((mask & kRotationChanged) != 0)
        m_Heading = kInfinity;
    if ((mask & kScaleChanged) != 0)
        PushParameters();
}

void NavMeshAgent::UpdateState(float dt)
{
    dtCrowd* crowd = Crowd();
    const float remaining = GetRemainingDistance();
    const bool arrived = remaining < m_StoppingDistance && HasPath();
    SetFlag(kArrived, arrived);
    if ((m_Flags & kStopped) != 0 || arrived)
        crowd->setAgentStopped(m_CrowdIndex);
    else
        crowd->clearAgentStopped(m_CrowdIndex);

    if (m_AutoRepath)
    {
        const dtCrowdAgent* agent = CrowdAgent();
        const int status = GetPathStatus();
        const bool nearPartialEnd = agent->state != DT_CROWDAGENT_STATE_OFFMESH && status == kPathPartial &&
                                    IsPathStale() && remaining <= agent->params.radius;
        if (status == kPathInvalid || nearPartialEnd)
        {
            const Vector3f destination = m_Destination;
            ResetPath();
            SetDestination(destination);
        }
    }
    if ((m_Flags & kArrived) != 0 && !PathPending())
        ResetPath();

    m_WritingTransform = true;
    if (GetUpdatePosition())
        WriteTransformPosition(ToVector(CrowdAgent()->position));
    if (GetUpdateRotation())
        RotationStep(dt);
    m_WritingTransform = false;
}

void NavMeshAgent::RotationStep(float dt)
{
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return;
    if (m_Heading == kInfinity)
        m_Heading = HeadingOf(*transform);
    const float* velocity = CrowdAgent()->velocity;
    const float planarSpeedSquared = velocity[0] * velocity[0] + velocity[2] * velocity[2];
    if (planarSpeedSquared > 0.001f)
    {
        constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
        const float target = std::atan2(velocity[0], velocity[2]);
        float delta = target - m_Heading;
        delta -= std::floor(delta / kTwoPi) * kTwoPi;
        if (delta > std::numbers::pi_v<float>)
            delta -= kTwoPi;
        const float maxRate = m_AngularSpeed * std::numbers::pi_v<float> / 180.0f;
        const float rate = std::min(std::fabs(delta) * (std::sqrt(planarSpeedSquared) + 1.0f), maxRate);
        const float step = std::min(std::fabs(delta), rate * dt);
        m_Heading += delta < 0 ? -step : step;
    }
    transform->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), m_Heading));
}
