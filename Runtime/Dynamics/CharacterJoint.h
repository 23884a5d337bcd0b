#pragma once

// Zorvo::CharacterJoint: the ball-and-socket joint of ragdoll limbs. The kit's
// six-degree-of-freedom joint with the linear axes locked, a twist range about
// the joint axis and two swing cones, about the swing axis and the third axis,
// and one angular drive towards the rotation the body had when it was joined.

#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointRecords.h"
#include "Runtime/Math/Quaternion.h"

namespace Zorvo
{
class CharacterJoint : public Joint
{
    ZORVO_DECLARE_OBJECT_CLASS(CharacterJoint, Joint, 144, false)
    ZORVO_DECLARE_SERIALIZE(CharacterJoint)
public:
    explicit CharacterJoint(MemoryLabel label) : Joint(label) {}
    ~CharacterJoint() override;

    void CheckConsistency() override;
    void Reset() override;
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;

    const Vector3f& GetSwingAxis() const { return m_SwingAxis; }
    void SetSwingAxis(const Vector3f& axis);
    const SoftJointLimit& GetLowTwistLimit() const { return m_LowTwistLimit; }
    const SoftJointLimit& GetHighTwistLimit() const { return m_HighTwistLimit; }
    const SoftJointLimit& GetSwing1Limit() const { return m_Swing1Limit; }
    const SoftJointLimit& GetSwing2Limit() const { return m_Swing2Limit; }
    void SetLowTwistLimit(const SoftJointLimit& limit);
    void SetHighTwistLimit(const SoftJointLimit& limit);
    void SetSwing1Limit(const SoftJointLimit& limit);
    void SetSwing2Limit(const SoftJointLimit& limit);
    const JointDrive& GetRotationDrive() const { return m_RotationDrive; }
    void SetRotationDrive(const JointDrive& drive);
    const Quaternionf& GetTargetRotation() const { return m_TargetRotation; }
    // Each kit joint created takes the body's rotation at that moment as the target instead.
    void SetTargetRotation(const Quaternionf& rotation);
    const Vector3f& GetTargetAngularVelocity() const { return m_TargetAngularVelocity; }
    void SetTargetAngularVelocity(const Vector3f& velocity);

protected:
    void CheckStoredValues() override;
    PhysicsKit::JointType GetKitType() const override { return PhysicsKit::kJointD6; }
    void FillJointDesc(PhysicsKit::JointDesc& desc) const override;
    void KitJointCreated() override;

private:
    void FillLimits(PhysicsKit::JointDesc& desc) const;
    void FillDrives(PhysicsKit::JointDesc& desc) const;
    void SetLimit(SoftJointLimit& field, const SoftJointLimit& limit, const char* member);

    Quaternionf m_TargetRotation = Quaternionf::identity;
    Vector3f m_TargetAngularVelocity = Vector3f::zero;
    // The joint frame relative to the body, refreshed whenever the local frames are.
    mutable Quaternionf m_FrameRotation = Quaternionf::identity;
    Vector3f m_SwingAxis{0.0f, 1.0f, 0.0f};
    JointDrive m_RotationDrive{0, 0.0f, 0.0f, 0.0f};
    SoftJointLimit m_LowTwistLimit;
    SoftJointLimit m_HighTwistLimit;
    SoftJointLimit m_Swing1Limit;
    SoftJointLimit m_Swing2Limit;
};

ZORVO_DECLARE_CLASS_REGISTRATION(CharacterJoint);
} // namespace Zorvo

template<class TransferFunction>
void Zorvo::CharacterJoint::Transfer(TransferFunction& transfer)
{
    TransferHead(transfer, true, true);
    transfer.Transfer(m_SwingAxis, "m_SwingAxis");
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
    TransferBreakLimits(transfer);
}
