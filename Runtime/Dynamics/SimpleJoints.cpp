#include "Runtime/Dynamics/SimpleJoints.h"

#include <algorithm>

#include "Runtime/Dynamics/PhysicsRanges.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions.h"

namespace Zorvo
{
ZORVO_IMPLEMENT_OBJECT_CLASS(FixedJoint, "Runtime/Dynamics/SimpleJoints")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(FixedJoint)
ZORVO_IMPLEMENT_OBJECT_CLASS(HingeJoint, "Runtime/Dynamics/SimpleJoints")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(HingeJoint)
ZORVO_IMPLEMENT_OBJECT_CLASS(SpringJoint, "Runtime/Dynamics/SimpleJoints")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(SpringJoint)

FixedJoint::~FixedJoint() = default;
HingeJoint::~HingeJoint() = default;
SpringJoint::~SpringJoint() = default;

void FixedJoint::FillJointDesc(PhysicsKit::JointDesc& desc) const
{
    desc.xMotion = desc.yMotion = desc.zMotion = PhysicsKit::kMotionLocked;
    desc.twistMotion = desc.swing1Motion = desc.swing2Motion = PhysicsKit::kMotionLocked;
}

// The flags are replaced, not combined with what the live joint had.
void HingeJoint::FillJointDesc(PhysicsKit::JointDesc& desc) const
{
    desc.motor = ToKitMotor(m_Motor);
    desc.limit = ToKitLimits(m_Limits);
    desc.spring = ToKitSpring(m_Spring);
    desc.flags = (m_UseMotor ? PhysicsKit::kRevoluteMotorEnabled : 0u) |
                 (m_UseLimits ? PhysicsKit::kRevoluteLimitEnabled : 0u) |
                 (m_UseSpring ? PhysicsKit::kRevoluteSpringEnabled : 0u);
}

void HingeJoint::SetFlag(bool& field, bool use, uint32_t flag)
{
    field = use;
    ChangeKitJoint([use, flag](PhysicsKit::JointDesc& desc) { desc.flags = use ? desc.flags | flag : desc.flags & ~flag; });
}

void HingeJoint::SetUseLimits(bool use)
{
    SetFlag(m_UseLimits, use, PhysicsKit::kRevoluteLimitEnabled);
}

void HingeJoint::SetUseMotor(bool use)
{
    SetFlag(m_UseMotor, use, PhysicsKit::kRevoluteMotorEnabled);
}

void HingeJoint::SetUseSpring(bool use)
{
    SetFlag(m_UseSpring, use, PhysicsKit::kRevoluteSpringEnabled);
}

void HingeJoint::SetLimits(const JointLimits& limits)
{
    JointLimits checked = limits;
    CheckJointRecord(*this, "limits", checked, m_Limits);
    m_Limits = checked;
    ChangeKitJoint([this](PhysicsKit::JointDesc& desc) {
        desc.limit = ToKitLimits(m_Limits);
        desc.motor = ToKitMotor(m_Motor);
    });
}

void HingeJoint::SetMotor(const JointMotor& motor)
{
    JointMotor checked = motor;
    CheckJointRecord(*this, "motor", checked, m_Motor);
    m_Motor = checked;
    ChangeKitJoint([this](PhysicsKit::JointDesc& desc) { desc.motor = ToKitMotor(m_Motor); });
}

void HingeJoint::SetSpring(const JointSpring& spring)
{
    JointSpring checked = spring;
    CheckJointRecord(*this, "spring", checked, m_Spring);
    m_Spring = checked;
    ChangeKitJoint([this](PhysicsKit::JointDesc& desc) { desc.spring = ToKitSpring(m_Spring); });
}

float HingeJoint::GetAngle() const
{
    return m_Joint != nullptr ? m_Joint->getAngle() * 180.0f / 3.1415927f : 0.0f;
}

float HingeJoint::GetVelocity() const
{
    return m_Joint != nullptr ? m_Joint->getVelocity() * 180.0f / 3.1415927f : 0.0f;
}

void SpringJoint::Reset()
{
    Super::Reset();
    m_MinDistance = 0.0f;
    m_MaxDistance = 0.5f;
    m_Spring = 2.0f;
    m_Damper = 0.2f;
}

void SpringJoint::FillDistances(PhysicsKit::JointDesc& desc) const
{
    desc.minDistance = std::min(m_MinDistance, m_MaxDistance);
    desc.maxDistance = std::max(m_MinDistance, m_MaxDistance);
}

// The spring's target value stays what the kit had.
void SpringJoint::FillJointDesc(PhysicsKit::JointDesc& desc) const
{
    desc.spring.spring = m_Spring;
    desc.spring.damper = m_Damper;
    FillDistances(desc);
    desc.flags |= PhysicsKit::kDistanceMaxEnabled | PhysicsKit::kDistanceMinEnabled | PhysicsKit::kDistanceSpringEnabled;
}

void SpringJoint::SetSpring(float spring)
{
    if (!CheckPhysicsValue(spring, kStiffnessRange, *this, "spring"))
        return;
    m_Spring = spring;
    ChangeKitJoint([spring](PhysicsKit::JointDesc& desc) { desc.spring.spring = spring; });
}

void SpringJoint::SetDamper(float damper)
{
    if (!CheckPhysicsValue(damper, kStiffnessRange, *this, "damper"))
        return;
    m_Damper = damper;
    ChangeKitJoint([damper](PhysicsKit::JointDesc& desc) { desc.spring.damper = damper; });
}

void SpringJoint::SetMinDistance(float distance)
{
    if (!CheckPhysicsValue(distance, kExtentRange, *this, "minDistance"))
        return;
    m_MinDistance = distance;
    ChangeKitJoint([this](PhysicsKit::JointDesc& desc) { FillDistances(desc); });
}

void SpringJoint::SetMaxDistance(float distance)
{
    if (!CheckPhysicsValue(distance, kExtentRange, *this, "maxDistance"))
        return;
    m_MaxDistance = distance;
    ChangeKitJoint([this](PhysicsKit::JointDesc& desc) { FillDistances(desc); });
}

void HingeJoint::CheckStoredValues()
{
    Super::CheckStoredValues();
    CheckJointRecord(*this, "m_Spring", m_Spring);
    CheckJointRecord(*this, "m_Motor", m_Motor);
    CheckJointRecord(*this, "m_Limits", m_Limits);
}

void SpringJoint::CheckStoredValues()
{
    Super::CheckStoredValues();
    CheckStoredNumbers(*this, {{m_Spring, "m_Spring", kStiffnessRange, 2.0f},
                               {m_Damper, "m_Damper", kStiffnessRange, 0.2f},
                               {m_MinDistance, "m_MinDistance", kExtentRange, 0.0f},
                               {m_MaxDistance, "m_MaxDistance", kExtentRange, 0.5f}});
}
} // namespace Zorvo
