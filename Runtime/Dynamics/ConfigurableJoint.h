#pragma once

// Zorvo::ConfigurableJoint: the kit's six-degree-of-freedom joint almost field
// for field. Each linear and angular axis is locked, limited or free, with soft
// limits, linear and angular drives towards target positions, rotations and
// velocities, projection, and switches that swap the two bodies or take the
// axes as world directions.

#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointRecords.h"
#include "Runtime/Math/Quaternion.h"

namespace Zorvo
{
class ConfigurableJoint : public Joint
{
    ZORVO_DECLARE_OBJECT_CLASS(ConfigurableJoint, Joint, 153, false)
    ZORVO_DECLARE_SERIALIZE(ConfigurableJoint)
public:
    explicit ConfigurableJoint(MemoryLabel label) : Joint(label) {}
    ~ConfigurableJoint() override;

    void Reset() override;
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;

    // The settings that go to the kit as they are; each setter stores, then applies them all.
    struct Settings
    {
        int xMotion = PhysicsKit::kMotionFree, yMotion = PhysicsKit::kMotionFree, zMotion = PhysicsKit::kMotionFree;
        int angularXMotion = PhysicsKit::kMotionFree, angularYMotion = PhysicsKit::kMotionFree,
            angularZMotion = PhysicsKit::kMotionFree;
        SoftJointLimit linearLimit;
        SoftJointLimit lowAngularXLimit, highAngularXLimit;
        SoftJointLimit angularYLimit, angularZLimit;
        JointDrive xDrive, yDrive, zDrive;
        JointDrive angularYZDrive, angularXDrive, slerpDrive;
        int projectionMode = 0;
        float projectionDistance = 0.1f;
        float projectionAngle = 5.0f;
        int rotationDriveMode = 0;
    };
    const Settings& GetSettings() const { return m_Settings; }
    // What the change gives that the settings' check refuses keeps its value.
    template<class Change>
    void ChangeSettings(Change change)
    {
        Settings changed = m_Settings;
        change(changed);
        CheckSettings(changed, m_Settings, false);
        m_Settings = changed;
        ApplySettings();
    }

    const Vector3f& GetTargetPosition() const { return m_TargetPosition; }
    const Quaternionf& GetTargetRotation() const { return m_TargetRotation; }
    const Vector3f& GetTargetVelocity() const { return m_TargetVelocity; }
    const Vector3f& GetTargetAngularVelocity() const { return m_TargetAngularVelocity; }
    void SetTargetPosition(const Vector3f& position);
    void SetTargetRotation(const Quaternionf& rotation);
    void SetTargetVelocity(const Vector3f& velocity);
    void SetTargetAngularVelocity(const Vector3f& velocity);

    bool GetSwapBodies() const { return m_SwapBodies; }
    bool GetConfiguredInWorldSpace() const { return m_ConfiguredInWorldSpace; }
    void SetSwapBodies(bool swap);
    void SetConfiguredInWorldSpace(bool worldSpace);
    const Vector3f& GetSecondaryAxis() const { return m_SecondaryAxis; }
    void SetSecondaryAxis(const Vector3f& axis);

protected:
    void CheckStoredValues() override;
    PhysicsKit::JointType GetKitType() const override { return PhysicsKit::kJointD6; }
    void FillJointDesc(PhysicsKit::JointDesc& desc) const override;
    bool SwapsBodies() const override { return m_SwapBodies; }

private:
    // The one check of the settings, naming them as stored data does or as scripts do.
    void CheckSettings(Settings& settings, const Settings& fallback, bool stored) const;
    // A broken kit joint is left alone; the local frames stay as they are.
    void ApplySettings();
    // A new kit joint, also for an inactive component.
    void Recreate();

    Settings m_Settings;
    bool m_ConfiguredInWorldSpace = false;
    bool m_SwapBodies = false;
    Vector3f m_TargetPosition = Vector3f::zero;
    Quaternionf m_TargetRotation = Quaternionf::identity;
    Vector3f m_TargetVelocity = Vector3f::zero;
    Vector3f m_TargetAngularVelocity = Vector3f::zero;
    Vector3f m_SecondaryAxis{0.0f, 1.0f, 0.0f};
};

ZORVO_DECLARE_CLASS_REGISTRATION(ConfigurableJoint);
} // namespace Zorvo

template<class TransferFunction>
void Zorvo::ConfigurableJoint::Transfer(TransferFunction& transfer)
{
    TransferHead(transfer, true, true);
    Settings& s = m_Settings;
    transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis");
    transfer.Transfer(s.xMotion, "m_XMotion");
    transfer.Transfer(s.yMotion, "m_YMotion");
    transfer.Transfer(s.zMotion, "m_ZMotion");
    transfer.Transfer(s.angularXMotion, "m_AngularXMotion");
    transfer.Transfer(s.angularYMotion, "m_AngularYMotion");
    transfer.Transfer(s.angularZMotion, "m_AngularZMotion");
    transfer.Transfer(s.linearLimit, "m_LinearLimit");
    transfer.Transfer(s.lowAngularXLimit, "m_LowAngularXLimit");
    transfer.Transfer(s.highAngularXLimit, "m_HighAngularXLimit");
    transfer.Transfer(s.angularYLimit, "m_AngularYLimit");
    transfer.Transfer(s.angularZLimit, "m_AngularZLimit");
    transfer.Transfer(m_TargetPosition, "m_TargetPosition");
    transfer.Transfer(m_TargetVelocity, "m_TargetVelocity");
    transfer.Transfer(s.xDrive, "m_XDrive");
    transfer.Transfer(s.yDrive, "m_YDrive");
    transfer.Transfer(s.zDrive, "m_ZDrive");
    transfer.Transfer(m_TargetRotation, "m_TargetRotation");
    transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity");
    transfer.Transfer(s.rotationDriveMode, "m_RotationDriveMode");
    transfer.Transfer(s.angularXDrive, "m_AngularXDrive");
    transfer.Transfer(s.angularYZDrive, "m_AngularYZDrive");
    transfer.Transfer(s.slerpDrive, "m_SlerpDrive");
    transfer.Transfer(s.projectionMode, "m_ProjectionMode");
    transfer.Transfer(s.projectionDistance, "m_ProjectionDistance");
    transfer.Transfer(s.projectionAngle, "m_ProjectionAngle");
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
    transfer.Transfer(m_SwapBodies, "m_SwapBodies");
    transfer.Align();
    TransferBreakLimits(transfer);
}
