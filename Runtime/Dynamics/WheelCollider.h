#pragma once

// WheelCollider: a wheel on the Rigidbody of its game object or a parent. It
// owns one wheel of the physics kit in that body's actor, at the transform's
// place in the body with its centre, where a suspension ray down the
// transform's Y axis finds the ground and a tyre rolling along its Z axis
// grips it through a friction curve along and one across.

#include <memory>

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/JointRecords.h"
#include "Runtime/Math/Vector3.h"

namespace PhysicsKit
{
class Wheel;
struct TireFunctionDesc;
}

// Tyre force for a slip: rising to the extremum, falling to the asymptote,
// times the stiffness. A new curve has the kit's values; a reset wheel's
// curves are the engine's.
struct WheelFrictionCurve
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffness = 1000000.0f;

    static const char* GetTypeString() { return "WheelFrictionCurve"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(extremumSlip, "extremumSlip", 2048);
        transfer.Transfer(extremumValue, "extremumValue", 2048);
        transfer.Transfer(asymptoteSlip, "asymptoteSlip", 2048);
        transfer.Transfer(asymptoteValue, "asymptoteValue", 2048);
        transfer.Transfer(stiffness, "stiffnessFactor", 2048);
    }
};

PhysicsKit::TireFunctionDesc ToKitTireFunction(const WheelFrictionCurve& curve);

// Where the wheel stands and what its tyre does there.
struct WheelHitRecord
{
    Vector3f point;
    Vector3f normal;
    Vector3f forwardDir;
    Vector3f sidewaysDir;
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

class WheelCollider : public Collider
{
    ZORVO_DECLARE_OBJECT_CLASS(WheelCollider, Collider, 146, false)
    ZORVO_DECLARE_SERIALIZE(WheelCollider)
public:
    explicit WheelCollider(MemoryLabel label);
    ~WheelCollider() override;

    void Reset() override;
    void PostReset() override;
    void Create(const Rigidbody* ignoreRigidbody) override;
    void Cleanup() override;
    void TransformChanged(int mask) override;

    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionDistance(float distance);
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);

    // Torques and steering live in the kit wheel: without one they read zero.
    float GetMotorTorque() const;
    void SetMotorTorque(float torque);
    float GetBrakeTorque() const;
    void SetBrakeTorque(float torque);
    // Degrees about the suspension.
    float GetSteerAngle() const;
    void SetSteerAngle(float degrees);

    bool IsGrounded() const;
    // False in the air or without a wheel.
    bool GetGroundHit(WheelHitRecord& hit) const;
    // Revolutions per minute of the axle.
    float GetRpm() const;

    PhysicsKit::Wheel* GetKitWheel() const { return m_Wheel.get(); }

protected:
    void CheckStoredValues() override;

private:
    // The wheel's place in the body's actor, its scaled radius and travel.
    void ApplyPose();
    void ApplyExtents();
    float ScaleY() const;

    std::unique_ptr<PhysicsKit::Wheel> m_Wheel;
    Vector3f m_Center = Vector3f::zero;
    float m_Radius = 1.0f;
    float m_SuspensionDistance = 0.1f;
    JointSpring m_SuspensionSpring{1.0f, 0.0f, 0.0f};
    // Reset curve values: (1, 20000, 2, 10000, 1).
    static WheelFrictionCurve ResetCurve() { return WheelFrictionCurve{1.0f, 20000.0f, 2.0f, 10000.0f, 1.0f}; }

    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
    float m_Mass = 1.0f;
};

template<class TransferFunction>
void WheelCollider::Transfer(TransferFunction& transfer)
{
    // A wheel is never a trigger: only the switch of the collider's fields is kept, after the wheel's.
    Collider::Super::Transfer(transfer);
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Radius, "m_Radius", 2048);
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance", 2048);
    transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring", 2048);
    transfer.Transfer(m_Mass, "m_Mass", 2048);
    transfer.Transfer(m_ForwardFriction, "m_ForwardFriction");
    transfer.Transfer(m_SidewaysFriction, "m_SidewaysFriction");
    transfer.Transfer(EnabledField(), "m_Enabled", 257);
    transfer.Align();
}

ZORVO_DECLARE_CLASS_REGISTRATION(WheelCollider);
