#pragma once

// The three simple joints: FixedJoint welds two bodies, HingeJoint lets them
// turn about one axis with an optional limit, motor and spring, SpringJoint
// keeps the anchors within a distance range, pulled by a damped spring.

#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointRecords.h"

namespace Zorvo
{
class FixedJoint : public Joint
{
    ZORVO_DECLARE_OBJECT_CLASS(FixedJoint, Joint, 138, false)
    ZORVO_DECLARE_SERIALIZE(FixedJoint)
public:
    explicit FixedJoint(MemoryLabel label) : Joint(label) {}
    ~FixedJoint() override;

protected:
    PhysicsKit::JointType GetKitType() const override { return PhysicsKit::kJointD6; }
    void FillJointDesc(PhysicsKit::JointDesc& desc) const override;
};

class HingeJoint : public Joint
{
    ZORVO_DECLARE_OBJECT_CLASS(HingeJoint, Joint, 59, false)
    ZORVO_DECLARE_SERIALIZE(HingeJoint)
public:
    explicit HingeJoint(MemoryLabel label) : Joint(label) {}
    ~HingeJoint() override;

    bool GetUseLimits() const { return m_UseLimits; }
    bool GetUseMotor() const { return m_UseMotor; }
    bool GetUseSpring() const { return m_UseSpring; }
    void SetUseLimits(bool use);
    void SetUseMotor(bool use);
    void SetUseSpring(bool use);
    const JointLimits& GetLimits() const { return m_Limits; }
    const JointMotor& GetMotor() const { return m_Motor; }
    const JointSpring& GetSpring() const { return m_Spring; }
    void SetLimits(const JointLimits& limits);
    void SetMotor(const JointMotor& motor);
    void SetSpring(const JointSpring& spring);
    // Degrees and degrees per second; 0 without a kit joint.
    float GetAngle() const;
    float GetVelocity() const;

protected:
    void CheckStoredValues() override;
    PhysicsKit::JointType GetKitType() const override { return PhysicsKit::kJointRevolute; }
    void FillJointDesc(PhysicsKit::JointDesc& desc) const override;

private:
    void SetFlag(bool& field, bool use, uint32_t flag);

    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    bool m_UseMotor = false;
    bool m_UseSpring = false;
};

class SpringJoint : public Joint
{
    ZORVO_DECLARE_OBJECT_CLASS(SpringJoint, Joint, 145, false)
    ZORVO_DECLARE_SERIALIZE(SpringJoint)
public:
    explicit SpringJoint(MemoryLabel label) : Joint(label) {}
    ~SpringJoint() override;
    void Reset() override;

    float GetSpring() const { return m_Spring; }
    float GetDamper() const { return m_Damper; }
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetSpring(float spring);
    void SetDamper(float damper);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);

protected:
    void CheckStoredValues() override;
    PhysicsKit::JointType GetKitType() const override { return PhysicsKit::kJointDistance; }
    void FillJointDesc(PhysicsKit::JointDesc& desc) const override;

private:
    void FillDistances(PhysicsKit::JointDesc& desc) const;

    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.5f;
    float m_Spring = 2.0f;
    float m_Damper = 0.2f;
};

ZORVO_DECLARE_CLASS_REGISTRATION(FixedJoint);
ZORVO_DECLARE_CLASS_REGISTRATION(HingeJoint);
ZORVO_DECLARE_CLASS_REGISTRATION(SpringJoint);
} // namespace Zorvo

template<class TransferFunction>
void Zorvo::FixedJoint::Transfer(TransferFunction& transfer)
{
    TransferHead(transfer, false, false);
    TransferBreakLimits(transfer);
}

template<class TransferFunction>
void Zorvo::HingeJoint::Transfer(TransferFunction& transfer)
{
    TransferHead(transfer, true, true);
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    TransferBreakLimits(transfer);
}

template<class TransferFunction>
void Zorvo::SpringJoint::Transfer(TransferFunction& transfer)
{
    TransferHead(transfer, true, false);
    transfer.Transfer(m_Spring, "m_Spring", 2048);
    transfer.Transfer(m_Damper, "m_Damper", 2048);
    transfer.Transfer(m_MinDistance, "m_MinDistance", 2048);
    transfer.Transfer(m_MaxDistance, "m_MaxDistance", 2048);
    TransferBreakLimits(transfer);
}
