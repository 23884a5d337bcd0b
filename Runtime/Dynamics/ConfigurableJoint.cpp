#include "Runtime/Dynamics/ConfigurableJoint.h"

#include <utility>

#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsValueCheck.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"

namespace Zorvo
{
ZORVO_IMPLEMENT_OBJECT_CLASS(ConfigurableJoint, "Runtime/Dynamics/ConfigurableJoint")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ConfigurableJoint)

ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::Reset()
{
    Super::Reset();
    m_Settings = Settings{};
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
    m_TargetPosition = m_TargetVelocity = m_TargetAngularVelocity = Vector3f::zero;
    m_TargetRotation = Quaternionf::identity;
    m_SecondaryAxis = Vector3f(0.0f, 1.0f, 0.0f);
}

void ConfigurableJoint::CheckStoredValues()
{
    Super::CheckStoredValues();
    Settings& s = m_Settings;
    const Settings fallback;
    float& w = m_TargetRotation.w;
    CheckStoredNumbers(*this,
                       {{s.projectionDistance, "m_ProjectionDistance", kAnyFinite, fallback.projectionDistance},
                        {s.projectionAngle, "m_ProjectionAngle", kAnyFinite, fallback.projectionAngle},
                        {w, "m_TargetRotation.w", kAnyFinite, 1.0f}},
                       {{m_SecondaryAxis, "m_SecondaryAxis", Vector3f(0.0f, 1.0f, 0.0f)},
                        {m_TargetPosition, "m_TargetPosition", Vector3f::zero},
                        {m_TargetVelocity, "m_TargetVelocity", Vector3f::zero},
                        {m_TargetAngularVelocity, "m_TargetAngularVelocity", Vector3f::zero}});
    Vector3f rotation(m_TargetRotation.x, m_TargetRotation.y, m_TargetRotation.z);
    if (!CheckPhysicsValue(rotation, *this, "m_TargetRotation"))
        m_TargetRotation = Quaternionf::identity;
    const std::pair<SoftJointLimit*, const char*> limits[] = {{&s.linearLimit, "m_LinearLimit"},
                                                             {&s.lowAngularXLimit, "m_LowAngularXLimit"},
                                                             {&s.highAngularXLimit, "m_HighAngularXLimit"},
                                                             {&s.angularYLimit, "m_AngularYLimit"},
                                                             {&s.angularZLimit, "m_AngularZLimit"}};
    for (const auto& [limit, field] : limits)
        CheckStoredRecord(*this, field, *limit);
    const std::pair<JointDrive*, const char*> drives[] = {
        {&s.xDrive, "m_XDrive"},
        {&s.yDrive, "m_YDrive"},
        {&s.zDrive, "m_ZDrive"},
        {&s.angularXDrive, "m_AngularXDrive"},
        {&s.angularYZDrive, "m_AngularYZDrive"},
        {&s.slerpDrive, "m_SlerpDrive"}};
    for (const auto& [drive, field] : drives)
        CheckStoredRecord(*this, field, *drive);
}

void ConfigurableJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    const auto& transform = *static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID));
    axis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1.0f, 0.0f, 0.0f) : m_Axis;
    normal = m_SecondaryAxis;
    OrthoNormalize(&axis, &normal);
    anchor = transform.TransformPoint(m_Anchor);
    if (!m_ConfiguredInWorldSpace)
    {
        axis = transform.TransformDirection(axis);
        normal = transform.TransformDirection(normal);
    }
}

void ConfigurableJoint::FillJointDesc(PhysicsKit::JointDesc& desc) const
{
    const Settings& s = m_Settings;
    desc.xMotion = s.xMotion;
    desc.yMotion = s.yMotion;
    desc.zMotion = s.zMotion;
    desc.twistMotion = s.angularXMotion;
    desc.swing1Motion = s.angularYMotion;
    desc.swing2Motion = s.angularZMotion;
    desc.linearLimit = ToKitSoftLimit(s.linearLimit, false);
    desc.swing1Limit = ToKitSoftLimit(s.angularYLimit, true);
    desc.swing2Limit = ToKitSoftLimit(s.angularZLimit, true);
    desc.twistLimit = ToKitSoftLimits(s.lowAngularXLimit, s.highAngularXLimit);
    desc.xDrive = ToKitDrive(s.xDrive, s.xDrive.mode);
    desc.yDrive = ToKitDrive(s.yDrive, s.yDrive.mode);
    desc.zDrive = ToKitDrive(s.zDrive, s.zDrive.mode);
    desc.swingDrive = ToKitDrive(s.angularYZDrive, s.angularYZDrive.mode);
    desc.twistDrive = ToKitDrive(s.angularXDrive, s.angularXDrive.mode);
    desc.slerpDrive = ToKitDrive(s.slerpDrive, s.slerpDrive.mode);
    desc.projectionMode = s.projectionMode;
    desc.projectionDistance = s.projectionDistance;
    desc.projectionAngle = DegreesToKitRadians(s.projectionAngle);
    desc.flags = s.rotationDriveMode != 0 ? PhysicsKit::kD6SlerpDrive : 0u;
    desc.drivePosition = ToKit(m_TargetPosition);
    desc.driveOrientation = ToKit(m_TargetRotation);
    desc.driveLinearVelocity = ToKit(m_TargetVelocity);
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
}

void ConfigurableJoint::ApplySettings()
{
    if (m_Joint != nullptr && m_Joint->getState() != PhysicsKit::kJointBroken)
        ChangeKitJoint([this](PhysicsKit::JointDesc& desc) { FillJointDesc(desc); });
}

void ConfigurableJoint::Recreate()
{
    ReleaseJoint();
    Create();
}

void ConfigurableJoint::SetTargetPosition(const Vector3f& position)
{
    m_TargetPosition = position;
    if (m_Joint != nullptr)
        m_Joint->setDrivePosition(ToKit(position));
}

void ConfigurableJoint::SetTargetRotation(const Quaternionf& rotation)
{
    m_TargetRotation = rotation;
    if (m_Joint != nullptr)
        m_Joint->setDriveOrientation(ToKit(rotation));
}

void ConfigurableJoint::SetTargetVelocity(const Vector3f& velocity)
{
    m_TargetVelocity = velocity;
    if (m_Joint != nullptr)
        m_Joint->setDriveLinearVelocity(ToKit(velocity));
}

void ConfigurableJoint::SetTargetAngularVelocity(const Vector3f& velocity)
{
    m_TargetAngularVelocity = velocity;
    if (m_Joint != nullptr)
        m_Joint->setDriveAngularVelocity(ToKit(velocity));
}

void ConfigurableJoint::SetSwapBodies(bool swap)
{
    m_SwapBodies = swap;
    Recreate();
}

void ConfigurableJoint::SetConfiguredInWorldSpace(bool worldSpace)
{
    m_ConfiguredInWorldSpace = worldSpace;
    Recreate();
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    m_SecondaryAxis = axis;
    UpdateLocalFrames(kFrameAxes);
}
} // namespace Zorvo
