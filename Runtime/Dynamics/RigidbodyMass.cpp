// The body's mass properties, collision switches and per-body solver settings.

#include <cmath>

#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsRanges.h"
#include "Runtime/Dynamics/PhysicsValueCheck.h"
#include "Runtime/Dynamics/Rigidbody.h"

namespace
{
bool IsUsableRotation(const Quaternionf& q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return std::isfinite(lengthSquared) && lengthSquared > 1e-6f;
}
} // namespace

float Rigidbody::GetMass() const
{
    return m_Actor != nullptr ? m_Actor->getMass() : m_Mass;
}

void Rigidbody::SetDensity(float density)
{
    if (m_Actor != nullptr && std::isfinite(density))
        m_Actor->updateMassFromShapes(density, 0.0f);
}

Vector3f Rigidbody::GetCenterOfMass() const
{
    return m_Actor != nullptr ? ToEngine(m_Actor->getCMassLocalPosition()) : Vector3f::zero;
}

void Rigidbody::SetCenterOfMass(const Vector3f& center)
{
    if (m_Actor != nullptr && CheckPhysicsValue(center, *this, "centerOfMass"))
        m_Actor->setCMassOffsetLocalPosition(ToKit(center));
}

Vector3f Rigidbody::GetWorldCenterOfMass() const
{
    return m_Actor != nullptr ? ToEngine(m_Actor->getCMassGlobalPosition()) : GetPosition();
}

Vector3f Rigidbody::GetInertiaTensor() const
{
    return m_Actor != nullptr ? ToEngine(m_Actor->getMassSpaceInertiaTensor()) : Vector3f::one;
}

void Rigidbody::SetInertiaTensor(const Vector3f& inertia)
{
    if (m_Actor != nullptr && CheckPhysicsValue(inertia, *this, "inertiaTensor"))
        m_Actor->setMassSpaceInertiaTensor(ToKit(inertia));
}

Quaternionf Rigidbody::GetInertiaTensorRotation() const
{
    return m_Actor != nullptr ? ToEngine(m_Actor->getCMassLocalOrientation()) : Quaternionf::identity;
}

void Rigidbody::SetInertiaTensorRotation(const Quaternionf& rotation)
{
    if (m_Actor != nullptr && IsUsableRotation(rotation))
        m_Actor->setCMassOffsetLocalOrientation(ToKit(Normalize(rotation)));
}

bool Rigidbody::GetDetectCollisions() const
{
    return m_Actor == nullptr || !m_Actor->readActorFlag(PhysicsKit::kActorDisableCollision);
}

void Rigidbody::SetDetectCollisions(bool detect)
{
    if (m_Actor != nullptr)
        m_Actor->setActorFlag(PhysicsKit::kActorDisableCollision, !detect);
}

bool Rigidbody::GetUseConeFriction() const
{
    return m_Actor != nullptr && m_Actor->readActorFlag(PhysicsKit::kActorForceConeFriction);
}

void Rigidbody::SetUseConeFriction(bool use)
{
    if (m_Actor != nullptr)
        m_Actor->setActorFlag(PhysicsKit::kActorForceConeFriction, use);
}

int Rigidbody::GetSolverIterationCount() const
{
    return m_Actor != nullptr ? m_Actor->getSolverIterationCount() : 0;
}

void Rigidbody::SetSolverIterationCount(int count)
{
    if (m_Actor != nullptr)
        m_Actor->setSolverIterationCount(count);
}

float Rigidbody::GetSleepVelocity() const
{
    return m_Actor != nullptr ? m_Actor->getSleepLinearVelocity() : 0.0f;
}

void Rigidbody::SetSleepVelocity(float velocity)
{
    if (m_Actor != nullptr && CheckPhysicsValue(velocity, kNotNegative, *this, "sleepVelocity"))
        m_Actor->setSleepVelocities(velocity, m_Actor->getSleepAngularVelocity());
}

float Rigidbody::GetSleepAngularVelocity() const
{
    return m_Actor != nullptr ? m_Actor->getSleepAngularVelocity() : 0.0f;
}

void Rigidbody::SetSleepAngularVelocity(float velocity)
{
    if (m_Actor != nullptr && CheckPhysicsValue(velocity, kNotNegative, *this, "sleepAngularVelocity"))
        m_Actor->setSleepVelocities(m_Actor->getSleepLinearVelocity(), velocity);
}

float Rigidbody::GetMaxAngularVelocity() const
{
    return m_Actor != nullptr ? m_Actor->getMaxAngularVelocity() : 0.0f;
}

void Rigidbody::SetMaxAngularVelocity(float velocity)
{
    if (m_Actor != nullptr && CheckPhysicsValue(velocity, kSpeedLimit, *this, "maxAngularVelocity"))
        m_Actor->setMaxAngularVelocity(velocity);
}

Vector3f Rigidbody::GetPointVelocity(const Vector3f& worldPoint) const
{
    return m_Actor != nullptr ? ToEngine(m_Actor->getPointVelocity(ToKit(worldPoint))) : Vector3f::zero;
}

Vector3f Rigidbody::GetRelativePointVelocity(const Vector3f& localPoint) const
{
    return m_Actor != nullptr ? ToEngine(m_Actor->getLocalPointVelocity(ToKit(localPoint))) : Vector3f::zero;
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr || !IsUsableRotation(rotation))
        return;
    m_Actor->setGlobalPose(m_Actor->getGlobalPosition(), ToKit(Normalize(rotation)));
    m_SkipInterpolation = true;
}

// Discrete, continuous or continuous dynamic.

void Rigidbody::SetCollisionDetectionMode(int mode)
{
    if (!CheckPhysicsChoice(mode, kCollisionDetectionModeCount, *this, "collisionDetectionMode"))
        return;
    m_CollisionDetection = mode;
    if (m_Actor != nullptr)
        m_Actor->setContinuousCollision(mode != 0);
}
