#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsValueCheck.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Geometry/AABB.h"

namespace
{
PhysicsKit::ForceMode KitMode(int mode)
{
    return static_cast<PhysicsKit::ForceMode>(mode);
}

// A mode that is none is said, naming the call.
bool IsForceMode(int mode, const Rigidbody& body, const char* call)
{
    return CheckPhysicsChoice(mode, PhysicsKit::kAcceleration + 1, body, (std::string(call) + " mode").c_str());
}
} // namespace

void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr && IsForceMode(mode, *this, "AddForce") &&
        CheckPhysicsValue(force, *this, "AddForce force"))
        m_Actor->addForce(ToKit(force), KitMode(mode));
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (m_Actor != nullptr)
        AddForce(RotateVectorByQuat(GetRotation(), force), mode);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr && IsForceMode(mode, *this, "AddTorque") &&
        CheckPhysicsValue(torque, *this, "AddTorque torque"))
        m_Actor->addTorque(ToKit(torque), KitMode(mode));
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (m_Actor != nullptr)
        AddTorque(RotateVectorByQuat(GetRotation(), torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode)
{
    if (m_Actor != nullptr && IsForceMode(mode, *this, "AddForceAtPosition") &&
        CheckPhysicsValue(force, *this, "AddForceAtPosition force") &&
        CheckPhysicsValue(position, *this, "AddForceAtPosition position"))
        m_Actor->addForceAtPos(ToKit(force), ToKit(position), KitMode(mode));
}

Vector3f Rigidbody::ClosestPointOnBounds(const Vector3f& point, float& sqrDistance) const
{
    Vector3f closest = GetPosition();
    sqrDistance = SqrMagnitude(point - closest);
    if (m_Actor == nullptr || m_Actor->getNbShapes() == 0)
        return closest;
    sqrDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < m_Actor->getNbShapes(); ++i)
    {
        PhysicsKit::Vec3 low, high;
        m_Actor->getShape(i)->getWorldBounds(low, high);
        Vector3f candidate;
        float candidateDistance = 0.0f;
        ClosestPointOnAABB(point, AABB(MinMaxBox(ToEngine(low), ToEngine(high))), candidate, candidateDistance);
        if (candidateDistance < sqrDistance)
        {
            sqrDistance = candidateDistance;
            closest = candidate;
        }
    }
    return closest;
}

// The push comes from below the position by the upwards modifier, which lifts what it throws.
void Rigidbody::AddExplosionForce(float force, const Vector3f& position, float radius, float upwardsModifier, int mode)
{
    if (m_Actor == nullptr || m_IsKinematic || !CheckPhysicsValue(position, *this, "AddExplosionForce position") ||
        !CheckPhysicsValue(force, kAnyFinite, *this, "AddExplosionForce force") ||
        !CheckPhysicsValue(radius, kNotNegative, *this, "AddExplosionForce radius") ||
        !CheckPhysicsValue(upwardsModifier, kAnyFinite, *this, "AddExplosionForce upwardsModifier"))
        return;
    const Vector3f origin(position.x, position.y - upwardsModifier, position.z);
    float sqrDistance = 0.0f;
    const Vector3f nearest = ClosestPointOnBounds(position, sqrDistance);
    float unused = 0.0f;
    const Vector3f applied = upwardsModifier == 0.0f ? nearest : ClosestPointOnBounds(origin, unused);
    const float falloff = radius > 1e-5f ? 1.0f - std::clamp(std::sqrt(sqrDistance) / radius, 0.0f, 1.0f) : 1.0f;
    const Vector3f away = applied - origin;
    const float length = Magnitude(away);
    const Vector3f direction = length > 1e-5f ? away / length : Vector3f(0.0f, 1.0f, 0.0f);
    AddForceAtPosition(direction * (force * falloff), applied, mode);
}

void Rigidbody::MovePosition(const Vector3f& position)
{
    if (m_Actor == nullptr || !CheckPhysicsValue(position, *this, "MovePosition position"))
        return;
    m_MovedToTarget = m_IsKinematic;
    m_Actor->moveGlobalPose(ToKit(position), m_Actor->getGlobalOrientation());
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    float w = rotation.w;
    if (m_Actor == nullptr ||
        !CheckPhysicsValue(Vector3f(rotation.x, rotation.y, rotation.z), *this, "MoveRotation rotation") ||
        !CheckPhysicsValue(w, kAnyFinite, *this, "MoveRotation rotation"))
        return;
    m_MovedToTarget = m_IsKinematic;
    m_Actor->moveGlobalPose(m_Actor->getGlobalPosition(), ToKit(Normalize(rotation)));
}
