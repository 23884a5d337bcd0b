#include "Runtime/Dynamics/ConfigurableJoint.h"

#include <utility>

#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsRanges.h"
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

namespace
{
using Settings = ConfigurableJoint::Settings;

// Each setting by its stored and its script name.
template<class Value> struct SettingName
{
    Value Settings::*member;
    const char* stored;
    const char* script;
};

constexpr SettingName<int> kMotions[] = {
    {&Settings::xMotion, "m_XMotion", "xMotion"},
    {&Settings::yMotion, "m_YMotion", "yMotion"},
    {&Settings::zMotion, "m_ZMotion", "zMotion"},
    {&Settings::angularXMotion, "m_AngularXMotion", "angularXMotion"},
    {&Settings::angularYMotion, "m_AngularYMotion", "angularYMotion"},
    {&Settings::angularZMotion, "m_AngularZMotion", "angularZMotion"}};
constexpr SettingName<SoftJointLimit> kLimits[] = {
    {&Settings::linearLimit, "m_LinearLimit", "linearLimit"},
    {&Settings::lowAngularXLimit, "m_LowAngularXLimit", "lowAngularXLimit"},
    {&Settings::highAngularXLimit, "m_HighAngularXLimit", "highAngularXLimit"},
    {&Settings::angularYLimit, "m_AngularYLimit", "angularYLimit"},
    {&Settings::angularZLimit, "m_AngularZLimit", "angularZLimit"}};
constexpr SettingName<JointDrive> kDrives[] = {
    {&Settings::xDrive, "m_XDrive", "xDrive"},
    {&Settings::yDrive, "m_YDrive", "yDrive"},
    {&Settings::zDrive, "m_ZDrive", "zDrive"},
    {&Settings::angularXDrive, "m_AngularXDrive", "angularXDrive"},
    {&Settings::angularYZDrive, "m_AngularYZDrive", "angularYZDrive"},
    {&Settings::slerpDrive, "m_SlerpDrive", "slerpDrive"}};
// Locked, limited or free.
constexpr int kMotionCount = 3;
// None, position, or position and rotation.
constexpr int kProjectionModeCount = 3;
// Twist and swing, or slerp.
constexpr int kRotationDriveModeCount = 2;
} // namespace

void ConfigurableJoint::CheckSettings(Settings& s, const Settings& fallback, bool stored) const
{
    const auto name = [stored](const auto& setting) { return stored ? setting.stored : setting.script; };
    CheckStoredNumbers(*this,
                       {{s.projectionDistance, stored ? "m_ProjectionDistance" : "projectionDistance", kExtentRange,
                         fallback.projectionDistance},
                        {s.projectionAngle, stored ? "m_ProjectionAngle" : "projectionAngle", kConeAngleRange,
                         fallback.projectionAngle}});
    for (const auto& motion : kMotions)
        if (!CheckPhysicsChoice(s.*motion.member, kMotionCount, *this, name(motion)))
            s.*motion.member = fallback.*motion.member;
    if (!CheckPhysicsChoice(s.projectionMode, kProjectionModeCount, *this,
                            stored ? "m_ProjectionMode" : "projectionMode"))
        s.projectionMode = fallback.projectionMode;
    if (!CheckPhysicsChoice(s.rotationDriveMode, kRotationDriveModeCount, *this,
                            stored ? "m_RotationDriveMode" : "rotationDriveMode"))
        s.rotationDriveMode = fallback.rotationDriveMode;
    for (const auto& limit : kLimits)
        CheckJointRecord(*this, name(limit), s.*limit.member, fallback.*limit.member,
                         limit.member == &Settings::linearLimit ? kExtentRange : kLimitAngleRange);
    for (const auto& drive : kDrives)
        CheckJointRecord(*this, name(drive), s.*drive.member, fallback.*drive.member);
}

void ConfigurableJoint::CheckStoredValues()
{
    Super::CheckStoredValues();
    CheckSettings(m_Settings, Settings{}, true);
    CheckStoredNumbers(*this, {{m_TargetRotation.w, "m_TargetRotation.w", kAnyFinite, 1.0f}},
                       {{m_SecondaryAxis, "m_SecondaryAxis", Vector3f(0.0f, 1.0f, 0.0f), kPlaceRange},
                        {m_TargetPosition, "m_TargetPosition", Vector3f::zero, kPlaceRange},
                        {m_TargetVelocity, "m_TargetVelocity", Vector3f::zero},
                        {m_TargetAngularVelocity, "m_TargetAngularVelocity", Vector3f::zero}});
    if (!CheckPhysicsValue(m_TargetRotation, *this, "m_TargetRotation"))
        m_TargetRotation = Quaternionf::identity;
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
    if (!CheckPhysicsValue(position, kPlaceRange, *this, "targetPosition"))
        return;
    m_TargetPosition = position;
    if (m_Joint != nullptr)
        m_Joint->setDrivePosition(ToKit(position));
}

void ConfigurableJoint::SetTargetRotation(const Quaternionf& rotation)
{
    if (!CheckPhysicsValue(rotation, *this, "targetRotation"))
        return;
    m_TargetRotation = rotation;
    if (m_Joint != nullptr)
        m_Joint->setDriveOrientation(ToKit(rotation));
}

void ConfigurableJoint::SetTargetVelocity(const Vector3f& velocity)
{
    if (!CheckPhysicsValue(velocity, *this, "targetVelocity"))
        return;
    m_TargetVelocity = velocity;
    if (m_Joint != nullptr)
        m_Joint->setDriveLinearVelocity(ToKit(velocity));
}

void ConfigurableJoint::SetTargetAngularVelocity(const Vector3f& velocity)
{
    if (!CheckPhysicsValue(velocity, *this, "targetAngularVelocity"))
        return;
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
    if (!CheckPhysicsValue(axis, kPlaceRange, *this, "secondaryAxis"))
        return;
    m_SecondaryAxis = axis;
    UpdateLocalFrames(kFrameAxes);
}
} // namespace Zorvo
