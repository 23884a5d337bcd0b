#include "Runtime/Dynamics/ConstantForce.h"

#include "Runtime/Dynamics/PhysicsRanges.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(ConstantForce, "Runtime/Dynamics/ConstantForce")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ConstantForce)

ConstantForce::~ConstantForce()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}

void ConstantForce::Reset()
{
    Super::Reset();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f::zero;
}

void ConstantForce::CheckConsistency()
{
    Super::CheckConsistency();
    CheckStoredNumbers(*this, {},
                       {{m_Force, "m_Force", Vector3f::zero, kPushRange},
                        {m_RelativeForce, "m_RelativeForce", Vector3f::zero, kPushRange},
                        {m_Torque, "m_Torque", Vector3f::zero, kPushRange},
                        {m_RelativeTorque, "m_RelativeTorque", Vector3f::zero, kPushRange}});
}

void ConstantForce::SetForce(const Vector3f& force)
{
    if (CheckPhysicsValue(force, kPushRange, *this, "force"))
        m_Force = force;
}

void ConstantForce::SetRelativeForce(const Vector3f& force)
{
    if (CheckPhysicsValue(force, kPushRange, *this, "relativeForce"))
        m_RelativeForce = force;
}

void ConstantForce::SetTorque(const Vector3f& torque)
{
    if (CheckPhysicsValue(torque, kPushRange, *this, "torque"))
        m_Torque = torque;
}

void ConstantForce::SetRelativeTorque(const Vector3f& torque)
{
    if (CheckPhysicsValue(torque, kPushRange, *this, "relativeTorque"))
        m_RelativeTorque = torque;
}

// Mode 0, a continuous force; a kinematic body takes none of the four.
void ConstantForce::FixedUpdate()
{
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    auto* body = gameObject != nullptr ? static_cast<Rigidbody*>(gameObject->FindComponent(Rigidbody::kClassID)) : nullptr;
    if (body == nullptr)
        return;
    body->AddForce(m_Force, 0);
    body->AddRelativeForce(m_RelativeForce, 0);
    body->AddTorque(m_Torque, 0);
    body->AddRelativeTorque(m_RelativeTorque, 0);
}

void ConstantForce::RegisterWithManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, -1);
}

void ConstantForce::UnregisterFromManager()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}
