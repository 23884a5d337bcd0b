#pragma once

// NavMeshAgent: the component that walks its game object on the level's
// navigation mesh. While enabled on an active object it owns one crowd slot;
// scripts give it destinations or paths, and after every crowd step it writes
// the crowd's position and a smoothed heading back to its transform.

#include <cstdint>

#include "External/NavMeshLib/Crowd/Include/NavCrowd.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavMeshTypes.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/SettingValueCheck.h"

class Transform;

class NavMeshAgent : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(NavMeshAgent, Behaviour, 195, false)
    ZORVO_DECLARE_SERIALIZE(NavMeshAgent)
public:
    explicit NavMeshAgent(MemoryLabel label);
    ~NavMeshAgent() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    // After the crowd step: arrival, re-planning and the write-back to the transform.
    void UpdateState(float dt);
    void OnTransformChanged(int mask);

    bool IsPlaced() const { return m_CrowdIndex != -1; }

    // The guarded operations log their name and answer neutrally while the agent is not placed.
    bool SetDestination(const Vector3f& target);
    void ResetPath();
    bool SetPath(const NavMeshPathData& path);
    void CopyPathTo(NavMeshPathData& path) const;
    void Stop(bool stopUpdates);
    void Resume();
    void Move(const Vector3f& offset);
    float GetRemainingDistance() const;
    bool HasPath() const;
    bool PathPending() const;
    bool IsPathStale() const;
    int GetPathStatus() const;
    int CalculatePolygonPath(const Vector3f& target, NavMeshPathData& path) const;
    bool Raycast(const Vector3f& target, NavMeshHit& hit) const;
    bool FindClosestEdge(NavMeshHit& hit) const;
    // Looks along the path for a polygon outside the mask or a wall within maxDistance.
    bool SamplePathPosition(uint32_t areaMask, float maxDistance, NavMeshHit& hit) const;
    float GetLayerCost(int layer) const;
    void SetLayerCost(int layer, float cost);

    bool IsOnOffMeshLink() const;
    // Ends the crossing at once: the agent stands at the link's end.
    void CompleteOffMeshLink();
    OffMeshLinkData GetCurrentOffMeshLinkData() const;
    // Through the link's component when it has one, so the component keeps its own state.
    void ActivateCurrentOffMeshLink(bool activated);

    Vector3f GetDestination() const;
    Vector3f GetPathEndPosition() const;
    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetDesiredVelocity() const;
    Vector3f GetNextPosition() const;
    void SetNextPosition(const Vector3f& position);
    Vector3f GetSteeringTarget() const;

    bool GetUpdatePosition() const { return (m_Flags & kUpdatePosition) != 0; }
    void SetUpdatePosition(bool update);
    bool GetUpdateRotation() const { return (m_Flags & kUpdateRotation) != 0; }
    void SetUpdateRotation(bool update);

    float GetRadius() const { return m_Radius; }
    void SetRadius(float value);
    float GetHeight() const { return m_Height; }
    void SetHeight(float value);
    float GetSpeed() const { return m_Speed; }
    // Clamped to [-1e15, 1e15].
    void SetSpeed(float value);
    float GetAcceleration() const { return m_Acceleration; }
    void SetAcceleration(float value);
    float GetAngularSpeed() const { return m_AngularSpeed; }
    void SetAngularSpeed(float value);
    int GetObstacleAvoidanceType() const { return m_ObstacleAvoidanceType; }
    // 0 for none, else one of the crowd's parameter sets.
    void SetObstacleAvoidanceType(int value);
    bool GetAutoTraverseOffMeshLink() const { return m_AutoTraverseOffMeshLink; }
    void SetAutoTraverseOffMeshLink(bool value) { SetAndPush(m_AutoTraverseOffMeshLink, value); }
    float GetStoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float value);
    bool GetAutoRepath() const { return m_AutoRepath; }
    void SetAutoRepath(bool value) { m_AutoRepath = value; }
    float GetBaseOffset() const { return m_BaseOffset; }
    void SetBaseOffset(float value);
    uint32_t GetWalkableMask() const { return m_WalkableMask; }
    void SetWalkableMask(uint32_t mask);

private:
    enum Flags : uint8_t
    {
        kUpdatePosition = 1,
        kUpdateRotation = 2,
        kArrived = 4,
        kStopped = 8,
    };

    template <typename T> void SetAndPush(T& field, T value)
    {
        field = value;
        PushParameters();
    }
    // A script's number for a setting: finite, and for a size or distance not negative.
    bool AcceptNumber(float value, const char* property) const;
    bool Accepts(float value, const SettingMember& row) const;
    void SetFlag(uint8_t flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    // Logs "\"name\" can only be called on an active agent ..." and answers false when not placed.
    bool Guard(const char* name) const;
    dtCrowdAgentParams MakeParameters() const;
    void PushParameters();
    const dtCrowdAgent* CrowdAgent() const;
    dtCrowd* Crowd() const;
    Transform* GetTransform() const;
    Vector3f FeetPosition() const;
    void WriteTransformPosition(const Vector3f& crowdPosition);
    void RotationStep(float dt);

    Vector3f m_Destination;
    float m_Radius;
    float m_Height;
    float m_BaseOffset;
    float m_Speed;
    float m_AngularSpeed;
    // Radians; +inf reads it again from the transform.
    float m_Heading;
    float m_Acceleration;
    float m_StoppingDistance;
    int m_CrowdIndex;
    // -1: no destination accepted since the last reset.
    dtPolyRef m_DestinationPolygon;
    int m_ObstacleAvoidanceType;
    uint32_t m_WalkableMask;
    bool m_AutoTraverseOffMeshLink;
    bool m_AutoRepath;
    uint8_t m_Flags;
    // The agent's own writes to its transform do not move it back.
    bool m_WritingTransform;
};

template<class TransferFunction>
void NavMeshAgent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Acceleration, "m_Acceleration");
    transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
    transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
    transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
    transfer.Transfer(m_AutoRepath, "m_AutoRepath");
    transfer.Align();
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_BaseOffset, "m_BaseOffset");
    transfer.Transfer(m_WalkableMask, "m_WalkableMask");
    transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
}

ZORVO_DECLARE_CLASS_REGISTRATION(NavMeshAgent);
