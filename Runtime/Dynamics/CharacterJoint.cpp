#include "Runtime/Dynamics/CharacterJoint.h"

#include <algorithm>

#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsRanges.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Serialize/TransferFunctions.h"

namespace Zorvo
{
ZORVO_IMPLEMENT_OBJECT_CLASS(CharacterJoint, "Runtime/Dynamics/CharacterJoint")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(CharacterJoint)

CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::Reset()
{
    Super::Reset();
    m_RotationDrive.positionSpring = 50.0f;
    m_RotationDrive.positionDamper = 5.0f;
    m_RotationDrive.maximumForce = 20.0f;
    m_LowTwistLimit = SoftJointLimit{-20.0f};
    m_HighTwistLimit = SoftJointLimit{70.0f};
    m_Swing1Limit = SoftJointLimit{40.0f};
    m_Swing2Limit = SoftJointLimit{};
}

void CharacterJoint::CheckStoredValues()
{
    Super::CheckStoredValues();
    CheckStoredNumbers(*this, {}, {{m_SwingAxis, "m_SwingAxis", Vector3f(0.0f, 1.0f, 0.0f), kPlaceRange}});
    CheckJointRecord(*this, "m_LowTwistLimit", m_LowTwistLimit, SoftJointLimit{-20.0f}, kAnyFinite);
    CheckJointRecord(*this, "m_HighTwistLimit", m_HighTwistLimit, SoftJointLimit{70.0f}, kAnyFinite);
    CheckJointRecord(*this, "m_Swing1Limit", m_Swing1Limit, SoftJointLimit{40.0f}, kAnyFinite);
    CheckJointRecord(*this, "m_Swing2Limit", m_Swing2Limit, SoftJointLimit{}, kAnyFinite);
}

// Only loaded limits are clamped; scripts reach the kit as they set them. An infinity is refused before the clamp.
void CharacterJoint::CheckConsistency()
{
    Super::CheckConsistency();
    CheckStoredValues();
    m_LowTwistLimit.limit = std::clamp(m_LowTwistLimit.limit, -180.0f, 180.0f);
    m_HighTwistLimit.limit = std::clamp(m_HighTwistLimit.limit, -180.0f, 180.0f);
    m_Swing1Limit.limit = std::clamp(m_Swing1Limit.limit, 0.0f, 180.0f);
    m_Swing2Limit.limit = std::clamp(m_Swing2Limit.limit, 0.0f, 180.0f);
}

void CharacterJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    const auto& transform = *static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID));
    Vector3f localAxis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1.0f, 0.0f, 0.0f) : m_Axis;
    Vector3f swing = m_SwingAxis;
    OrthoNormalize(&localAxis, &swing);
    anchor = transform.TransformPoint(m_Anchor);
    axis = transform.TransformDirection(localAxis);
    normal = transform.TransformDirection(swing);
    const Vector3f third = Cross(axis, normal);
    Matrix3x3f frame;
    for (int k = 0; k < 3; ++k)
    {
        frame.Get(0, k) = axis[k];
        frame.Get(1, k) = normal[k];
        frame.Get(2, k) = third[k];
    }
    m_FrameRotation = MatrixToQuaternion(frame) * Conjugate(transform.GetRotation());
}

void CharacterJoint::FillLimits(PhysicsKit::JointDesc& desc) const
{
    desc.twistMotion = desc.swing1Motion = desc.swing2Motion = PhysicsKit::kMotionLimited;
    desc.twistLimit = ToKitSoftLimits(m_LowTwistLimit, m_HighTwistLimit);
    desc.swing1Limit = ToKitSoftLimit(m_Swing1Limit, true);
    desc.swing2Limit = ToKitSoftLimit(m_Swing2Limit, true);
}

// The drive's mode selects the kit's drive type, as for the configurable joint's drives.
void CharacterJoint::FillDrives(PhysicsKit::JointDesc& desc) const
{
    desc.twistMotion = desc.swing1Motion = desc.swing2Motion = PhysicsKit::kMotionLimited;
    desc.swingDrive = desc.twistDrive = desc.slerpDrive = ToKitDrive(m_RotationDrive, m_RotationDrive.mode);
}

void CharacterJoint::FillJointDesc(PhysicsKit::JointDesc& desc) const
{
    desc.xMotion = desc.yMotion = desc.zMotion = PhysicsKit::kMotionLocked;
    FillLimits(desc);
    desc.flags = PhysicsKit::kD6SlerpDrive;
    FillDrives(desc);
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
}

// The drive holds the body at the rotation it was joined in.
void CharacterJoint::KitJointCreated()
{
    const auto* transform = static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID));
    const Quaternionf rotation = transform->GetRotation();
    const float length = Magnitude(rotation);
    SetTargetRotation(length > 0.0f ? rotation / length : Quaternionf(0.0f, 0.0f, 0.0f, 0.0f));
}

// The kit's drive orientation is the target seen from the joint frame.
void CharacterJoint::SetTargetRotation(const Quaternionf& rotation)
{
    if (!CheckPhysicsValue(rotation, *this, "targetRotation"))
        return;
    m_TargetRotation = rotation;
    if (m_Joint != nullptr)
        m_Joint->setDriveOrientation(ToKit(m_FrameRotation * Conjugate(m_TargetRotation) * Conjugate(m_FrameRotation)));
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    if (!CheckPhysicsValue(axis, kPlaceRange, *this, "swingAxis"))
        return;
    m_SwingAxis = axis;
    UpdateLocalFrames(kFrameAxes);
}

// The angles need only be finite: loaded ones are clamped, a script's reach the kit as given.
void CharacterJoint::SetLimit(SoftJointLimit& field, const SoftJointLimit& limit, const char* member)
{
    SoftJointLimit checked = limit;
    CheckJointRecord(*this, member, checked, field, kAnyFinite);
    field = checked;
    ChangeKitJoint([this](PhysicsKit::JointDesc& desc) { FillLimits(desc); });
}

void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& limit)
{
    SetLimit(m_LowTwistLimit, limit, "lowTwistLimit");
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& limit)
{
    SetLimit(m_HighTwistLimit, limit, "highTwistLimit");
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& limit)
{
    SetLimit(m_Swing1Limit, limit, "swing1Limit");
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& limit)
{
    SetLimit(m_Swing2Limit, limit, "swing2Limit");
}

void CharacterJoint::SetRotationDrive(const JointDrive& drive)
{
    JointDrive checked = drive;
    CheckJointRecord(*this, "rotationDrive", checked, m_RotationDrive);
    m_RotationDrive = checked;
    ChangeKitJoint([this](PhysicsKit::JointDesc& desc) { FillDrives(desc); });
}

void CharacterJoint::SetTargetAngularVelocity(const Vector3f& velocity)
{
    if (!CheckPhysicsValue(velocity, *this, "targetAngularVelocity"))
        return;
    m_TargetAngularVelocity = velocity;
    if (m_Joint != nullptr)
        m_Joint->setDriveAngularVelocity(ToKit(velocity));
}
} // namespace Zorvo
