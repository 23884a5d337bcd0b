#include "Runtime/Dynamics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/PhysicsKit/WheelKit.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsRanges.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(WheelCollider, "Runtime/Dynamics/WheelCollider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(WheelCollider)

namespace
{
Transform* TransformOf(const Zorvo::Component& component)
{
    Zorvo::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindComponent(Transform::kClassID)) : nullptr;
}

constexpr float kMinimumWheelMass = 1e-5f;
constexpr float kMinimumExtent = 1e-5f;
} // namespace

PhysicsKit::TireFunctionDesc ToKitTireFunction(const WheelFrictionCurve& curve)
{
    return PhysicsKit::TireFunctionDesc{curve.extremumSlip, curve.extremumValue, curve.asymptoteSlip, curve.asymptoteValue,
                                        curve.stiffness};
}

WheelCollider::WheelCollider(MemoryLabel label) : Collider(label) {}

WheelCollider::~WheelCollider()
{
    Cleanup();
}

void WheelCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f::zero;
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
    m_SuspensionSpring = JointSpring{1.0f, 0.0f, 0.0f};
    m_ForwardFriction = ResetCurve();
    m_SidewaysFriction = ResetCurve();
    m_Mass = 1.0f;
}

namespace
{
// A wheel lighter than the least is raised to it.
constexpr PhysicsRange kWheelMassRange{-std::numeric_limits<float>::infinity(), kLargestPhysicsMass};
// Slips and forces of a tyre's curve.
constexpr PhysicsRange kFrictionRange{0.0f, kLargestPhysicsStiffness};

// The one check of a friction curve: a number refused takes the fallback curve's.
void CheckFrictionCurve(const Object& wheel, const char* field, WheelFrictionCurve& curve,
                        const WheelFrictionCurve& fallback)
{
    CheckStoredNumbers(wheel,
                       {{curve.extremumSlip, "extremumSlip", kFrictionRange, fallback.extremumSlip},
                        {curve.extremumValue, "extremumValue", kFrictionRange, fallback.extremumValue},
                        {curve.asymptoteSlip, "asymptoteSlip", kFrictionRange, fallback.asymptoteSlip},
                        {curve.asymptoteValue, "asymptoteValue", kFrictionRange, fallback.asymptoteValue},
                        {curve.stiffness, "stiffnessFactor", kFrictionRange, fallback.stiffness}},
                       {}, field);
}
} // namespace

void WheelCollider::CheckStoredValues()
{
    CheckStoredNumbers(*this,
                       {{m_Radius, "m_Radius", kExtentRange, 1.0f},
                        {m_SuspensionDistance, "m_SuspensionDistance", kExtentRange, 0.1f},
                        {m_Mass, "m_Mass", kWheelMassRange, 1.0f}},
                       {{m_Center, "m_Center", Vector3f::zero, kPlaceRange}});
    CheckJointRecord(*this, "m_SuspensionSpring", m_SuspensionSpring, JointSpring{1.0f, 0.0f, 0.0f});
    const WheelFrictionCurve fallback = ResetCurve();
    for (const auto& [curve, field] :
         {std::pair{&m_ForwardFriction, "m_ForwardFriction"}, std::pair{&m_SidewaysFriction, "m_SidewaysFriction"}})
        CheckFrictionCurve(*this, field, *curve, fallback);
}

// Around the game object's mesh: centred on it, as high as it is, with a tenth of that as travel.
void WheelCollider::PostReset()
{
    Super::PostReset();
    AABB bounds;
    if (GetMeshBounds(bounds))
    {
        SetCenter(bounds.GetCenter());
        SetRadius(bounds.GetExtent().y);
        SetSuspensionDistance(0.1f * bounds.GetExtent().y);
    }
    else
    {
        SetCenter(Vector3f::zero);
        SetRadius(1.0f);
        SetSuspensionDistance(0.1f);
    }
    SetForwardFriction(ResetCurve());
    SetSidewaysFriction(ResetCurve());
}

float WheelCollider::ScaleY() const
{
    const Transform* transform = TransformOf(*this);
    return transform != nullptr ? transform->GetWorldScaleLossy().y : 1.0f;
}

void WheelCollider::Create(const Rigidbody* ignoreRigidbody)
{
    Cleanup();
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr || TransformOf(*this) == nullptr)
        return;
    Rigidbody* body = FindAttachedBody(ignoreRigidbody);
    if (body == nullptr)
    {
        ErrorStringObject("WheelCollider requires an attached Rigidbody to function.", GetInstanceID());
        return;
    }
    PhysicsKit::WheelDesc desc;
    desc.radius = std::max(kMinimumExtent, std::fabs(m_Radius * ScaleY()));
    desc.suspensionTravel = std::max(kMinimumExtent, std::fabs(m_SuspensionDistance * ScaleY()));
    desc.suspension = PhysicsKit::SpringDesc{m_SuspensionSpring.spring, m_SuspensionSpring.damper, m_SuspensionSpring.targetPosition};
    desc.inverseWheelMass = 1.0f / std::max(m_Mass, kMinimumWheelMass);
    desc.longitudalTireForceFunction = ToKitTireFunction(m_ForwardFriction);
    desc.lateralTireForceFunction = ToKitTireFunction(m_SidewaysFriction);
    desc.group = static_cast<int>(GetGameObject().GetLayer());
    desc.userData = this;
    m_Wheel.reset(PhysicsKit::Wheel::create(*scene, *body->GetActor(), desc));
    ApplyPose();
}

void WheelCollider::Cleanup()
{
    m_Wheel.reset();
}

// The top of the suspension is the transform's centre in the frame of the body's transform.
void WheelCollider::ApplyPose()
{
    const Transform* transform = TransformOf(*this);
    if (m_Wheel == nullptr || transform == nullptr || m_Wheel->getActor() == nullptr)
        return;
    const auto* body = static_cast<const Rigidbody*>(m_Wheel->getActor()->userData());
    const Transform* bodyTransform = body != nullptr ? TransformOf(*body) : nullptr;
    if (bodyTransform == nullptr)
        return;
    const Quaternionf inverse = Conjugate(bodyTransform->GetRotation());
    const Vector3f top = transform->TransformPoint(m_Center);
    m_Wheel->setLocalPose(ToKit(RotateVectorByQuat(inverse, top - bodyTransform->GetPosition())),
                          ToKit(inverse * transform->GetRotation()));
}

void WheelCollider::ApplyExtents()
{
    if (m_Wheel == nullptr)
        return;
    m_Wheel->setRadius(std::max(kMinimumExtent, std::fabs(m_Radius * ScaleY())));
    m_Wheel->setSuspensionTravel(std::max(kMinimumExtent, std::fabs(m_SuspensionDistance * ScaleY())));
}

// A wheel below its body moves within it when the hierarchy moves it; the body's own moves carry it along.
void WheelCollider::TransformChanged(int mask)
{
    if (!PhysicsManager::GetColliderTransformMessages() || m_Wheel == nullptr)
        return;
    if ((mask & kScaleChanged) != 0)
        ApplyExtents();
    ApplyPose();
}

void WheelCollider::SetCenter(const Vector3f& center)
{
    if (!CheckPhysicsValue(center, kPlaceRange, *this, "center"))
        return;
    m_Center = center;
    ApplyPose();
}

void WheelCollider::SetRadius(float radius)
{
    if (!CheckPhysicsValue(radius, kExtentRange, *this, "radius"))
        return;
    m_Radius = radius;
    ApplyExtents();
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    if (!CheckPhysicsValue(distance, kExtentRange, *this, "suspensionDistance"))
        return;
    m_SuspensionDistance = distance;
    ApplyExtents();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    JointSpring checked = spring;
    CheckJointRecord(*this, "suspensionSpring", checked, m_SuspensionSpring);
    m_SuspensionSpring = checked;
    if (m_Wheel != nullptr)
        m_Wheel->setSuspension(PhysicsKit::SpringDesc{checked.spring, checked.damper, checked.targetPosition});
}

void WheelCollider::SetMass(float mass)
{
    if (!CheckPhysicsValue(mass, kWheelMassRange, *this, "mass"))
        return;
    if (mass != m_Mass)
        m_Mass = std::max(mass, kMinimumWheelMass);
    if (m_Wheel != nullptr)
        m_Wheel->setInverseWheelMass(1.0f / m_Mass);
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    WheelFrictionCurve checked = curve;
    CheckFrictionCurve(*this, "forwardFriction", checked, m_ForwardFriction);
    m_ForwardFriction = checked;
    if (m_Wheel != nullptr)
        m_Wheel->setLongitudalTireForceFunction(ToKitTireFunction(checked));
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    WheelFrictionCurve checked = curve;
    CheckFrictionCurve(*this, "sidewaysFriction", checked, m_SidewaysFriction);
    m_SidewaysFriction = checked;
    if (m_Wheel != nullptr)
        m_Wheel->setLateralTireForceFunction(ToKitTireFunction(checked));
}

float WheelCollider::GetMotorTorque() const
{
    return m_Wheel != nullptr ? m_Wheel->getMotorTorque() : 0.0f;
}

void WheelCollider::SetMotorTorque(float torque)
{
    if (!CheckPhysicsValue(torque, kAnyFinite, *this, "motorTorque"))
        return;
    if (m_Wheel != nullptr)
        m_Wheel->setMotorTorque(torque);
}

float WheelCollider::GetBrakeTorque() const
{
    return m_Wheel != nullptr ? m_Wheel->getBrakeTorque() : 0.0f;
}

void WheelCollider::SetBrakeTorque(float torque)
{
    if (!CheckPhysicsValue(torque, kNotNegative, *this, "brakeTorque"))
        return;
    if (m_Wheel != nullptr)
        m_Wheel->setBrakeTorque(torque);
}

float WheelCollider::GetSteerAngle() const
{
    return m_Wheel != nullptr ? m_Wheel->getSteerAngle() / DegreesToKitRadians(1.0f) : 0.0f;
}

void WheelCollider::SetSteerAngle(float degrees)
{
    if (!CheckPhysicsValue(degrees, kAnyFinite, *this, "steerAngle"))
        return;
    if (m_Wheel != nullptr)
        m_Wheel->setSteerAngle(DegreesToKitRadians(degrees));
}

bool WheelCollider::IsGrounded() const
{
    PhysicsKit::WheelContactData contact;
    return m_Wheel != nullptr && m_Wheel->getContact(contact) != nullptr;
}

bool WheelCollider::GetGroundHit(WheelHitRecord& hit) const
{
    PhysicsKit::WheelContactData contact;
    PhysicsKit::Shape* shape = m_Wheel != nullptr ? m_Wheel->getContact(contact) : nullptr;
    if (shape == nullptr)
        return false;
    hit.point = ToEngine(contact.contactPoint);
    hit.normal = ToEngine(contact.contactNormal);
    hit.forwardDir = ToEngine(contact.longitudalDirection);
    hit.sidewaysDir = ToEngine(contact.lateralDirection);
    hit.force = contact.contactForce;
    hit.forwardSlip = contact.longitudalSlip;
    hit.sidewaysSlip = contact.lateralSlip;
    hit.collider = static_cast<Collider*>(shape->userData());
    return true;
}

float WheelCollider::GetRpm() const
{
    return m_Wheel != nullptr ? m_Wheel->getAxleSpeed() / (2.0f * 3.1415927f) * 60.0f : 0.0f;
}
