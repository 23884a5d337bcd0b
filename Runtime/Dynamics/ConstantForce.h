#pragma once

// ConstantForce: a behaviour that pushes its game object's Rigidbody every
// fixed step with a force and a torque in world space and a force and a
// torque in the body's own axes.

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Math/Vector3.h"

class ConstantForce : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(ConstantForce, Behaviour, 75, false)
    ZORVO_DECLARE_SERIALIZE(ConstantForce)
public:
    explicit ConstantForce(MemoryLabel label) : Behaviour(label), m_FixedUpdateNode(this) {}
    ~ConstantForce() override;

    void Reset() override;
    void CheckConsistency() override;
    void FixedUpdate() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    // A push that is not finite or past what any body could take is refused by name, stored or set.
    const Vector3f& GetForce() const { return m_Force; }
    void SetForce(const Vector3f& force);
    const Vector3f& GetRelativeForce() const { return m_RelativeForce; }
    void SetRelativeForce(const Vector3f& force);
    const Vector3f& GetTorque() const { return m_Torque; }
    void SetTorque(const Vector3f& torque);
    const Vector3f& GetRelativeTorque() const { return m_RelativeTorque; }
    void SetRelativeTorque(const Vector3f& torque);

private:
    Vector3f m_Force = Vector3f::zero;
    Vector3f m_RelativeForce = Vector3f::zero;
    Vector3f m_Torque = Vector3f::zero;
    Vector3f m_RelativeTorque = Vector3f::zero;
    BehaviourListNode m_FixedUpdateNode;
};

template<class TransferFunction>
void ConstantForce::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Force, "m_Force");
    transfer.Transfer(m_RelativeForce, "m_RelativeForce");
    transfer.Transfer(m_Torque, "m_Torque");
    transfer.Transfer(m_RelativeTorque, "m_RelativeTorque");
}

ZORVO_DECLARE_CLASS_REGISTRATION(ConstantForce);
