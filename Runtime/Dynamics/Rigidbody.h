#pragma once

// Rigidbody: the component that makes a game object a simulated body. It owns
// one dynamic actor of the physics kit, applies its serialized properties to
// it, gathers the shapes of the colliders on its game object and below, and
// offers forces, velocities and sleeping to scripts.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/PhysicsValueCheck.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

namespace PhysicsKit
{
class Actor;
}

class Collider;
class Transform;

enum RigidbodyInterpolation
{
    kNoInterpolation = 0,
    kInterpolate = 1,
    kExtrapolate = 2
};

class Rigidbody : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(Rigidbody, Zorvo::Component, 54, false)
    ZORVO_DECLARE_SERIALIZE(Rigidbody)
public:
    explicit Rigidbody(MemoryLabel label) : Zorvo::Component(label) {}
    ~Rigidbody() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int operation) override;
    void MessageMaskChanged(int mask) override;

    PhysicsKit::Actor* GetActor() const { return m_Actor; }
    // Gives the actor and the shapes of its colliders back to the scene.
    void ReleaseActor();

    // The actor's mass, which SetDensity may have given it.
    float GetMass() const;
    void SetMass(float mass);
    // The mass from the density and the volume of the body's shapes.
    void SetDensity(float density);
    // Until a script sets one of these three, they follow the shapes.
    Vector3f GetCenterOfMass() const;
    void SetCenterOfMass(const Vector3f& center);
    Vector3f GetWorldCenterOfMass() const;
    Vector3f GetInertiaTensor() const;
    void SetInertiaTensor(const Vector3f& inertia);
    Quaternionf GetInertiaTensorRotation() const;
    void SetInertiaTensorRotation(const Quaternionf& rotation);
    bool GetDetectCollisions() const;
    void SetDetectCollisions(bool detect);
    bool GetUseConeFriction() const;
    void SetUseConeFriction(bool use);
    int GetSolverIterationCount() const;
    void SetSolverIterationCount(int count);
    float GetSleepVelocity() const;
    void SetSleepVelocity(float velocity);
    float GetSleepAngularVelocity() const;
    void SetSleepAngularVelocity(float velocity);
    float GetMaxAngularVelocity() const;
    void SetMaxAngularVelocity(float velocity);
    // Velocities of a world point and of a point in the body's own frame.
    Vector3f GetPointVelocity(const Vector3f& worldPoint) const;
    Vector3f GetRelativePointVelocity(const Vector3f& localPoint) const;
    float GetDrag() const { return m_Drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    // Frozen axes: 2, 4, 8 position x, y, z; 16, 32, 64 rotation x, y, z.
    int GetConstraints() const { return m_Constraints; }
    void SetConstraints(int constraints);
    bool GetFreezeRotation() const { return (m_Constraints & 112) == 112; }
    void SetFreezeRotation(bool freeze) { SetConstraints(freeze ? m_Constraints | 112 : m_Constraints & ~112); }
    // 0 discrete; 1 continuous and 2 continuous dynamic both sweep the body between steps.
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetCollisionDetectionMode(int mode);
    int GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(int interpolation);

    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    // Modes: 0 force, 1 impulse, 2 velocity change, 3 smooth impulse, 4 smooth
    // velocity change, 5 acceleration. A kinematic body takes none.
    void AddForce(const Vector3f& force, int mode);
    void AddRelativeForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddRelativeTorque(const Vector3f& torque, int mode);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode);
    // Pushes away from the position, weaker towards the radius, at the body's nearest point.
    void AddExplosionForce(float force, const Vector3f& position, float radius, float upwardsModifier, int mode);
    // The nearest point of the shapes' world boxes; the body's position without shapes.
    Vector3f ClosestPointOnBounds(const Vector3f& point, float& sqrDistance) const;
    // A kinematic body travels there in the next step; any other is put there at once.
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    // Moves the actor without touching the transform; interpolation skips until the next step.
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);

    // The body's shapes swept along the unit direction: the nearest hit, or up to 128 nearest first.
    bool SweepTest(const Vector3f& direction, float maximumDistance, RaycastHit& hit) const;
    const std::vector<RaycastHit>& SweepTestAll(const Vector3f& direction, float maximumDistance) const;

    // A script or the hierarchy moved the transform: the actor follows.
    void TransformChanged(int mask);

    // Pose write-back and interpolation of the physics manager; the write-back is for a body the step moved.
    void WriteBackPose();
    int GetWriteBackBucket() const { return m_WriteBackBucket; }
    void RestoreActorPose();
    void StorePreviousPose();
    void Interpolate(float t, float elapsed);

    // Makes the actor when there is none yet; joints call it before their body has loaded.
    void CreateActor();

private:
    void CheckStoredValues();
    // The actor's position and rotation, read together.
    void GetActorPose(Vector3f& position, Quaternionf& rotation) const;
    void ApplyBodyFlags();
    uint32_t BodyFlags() const;
    // The colliders on the game object and below that belong to this body.
    std::vector<Collider*> CollectColliders() const;

    PhysicsKit::Actor* m_Actor = nullptr;
    // The game object's transform, looked up once for the write-back of every step; set while the actor is.
    Transform* m_Transform = nullptr;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int m_Constraints = 0;
    int m_CollisionDetection = 0;
    uint8_t m_Interpolate = kNoInterpolation;
    Vector3f m_PreviousPosition = Vector3f::zero;
    Quaternionf m_PreviousRotation = Quaternionf::identity;
    bool m_SkipInterpolation = true;
    // A kinematic body moved by MovePosition or MoveRotation: the next write-back shows where it went.
    bool m_MovedToTarget = false;
    int m_WriteBackBucket = 0;
};

template<class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass", 2048);
    transfer.Transfer(m_Drag, "m_Drag", 2048);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", 2048);
    transfer.Transfer(m_UseGravity, "m_UseGravity", 2048);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", 4194305);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    // Only the six frozen-axis bits are kept; others read are said.
    m_Constraints = CheckPhysicsFlags(m_Constraints, 0x7E, *this, "m_Constraints");
}

ZORVO_DECLARE_CLASS_REGISTRATION(Rigidbody);
