#pragma once

// Zorvo::Joint: the base of the joint components. A joint links the body of
// its game object to a connected body, or to the world, through one joint of
// the physics kit; it holds the connected body, the anchor and axis in the
// game object's local space and the break limits, turns anchor and axis into
// the kit's two local frames and creates, updates and releases the kit joint.
// Each concrete joint gives its kit type and its own settings.

#include <limits>
#include <vector>

#include "Platform/PhysicsKit/PhysicsJoints.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector3.h"

class Rigidbody;
class Transform;

namespace Zorvo
{
class Joint : public Component
{
    ZORVO_DECLARE_OBJECT_CLASS(Joint, Component, 57, true)
    ZORVO_DECLARE_SERIALIZE(Joint)
public:
    explicit Joint(MemoryLabel label) : Component(label) {}
    ~Joint() override;

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int operation) override;

    PPtr<Rigidbody> GetConnectedBody() const { return m_ConnectedBody; }
    void SetConnectedBody(PPtr<Rigidbody> body);
    const Vector3f& GetAnchor() const { return m_Anchor; }
    const Vector3f& GetAxis() const { return m_Axis; }
    virtual void SetAnchor(const Vector3f& anchor);
    virtual void SetAxis(const Vector3f& axis);
    float GetBreakForce() const { return m_BreakForce; }
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakForce(float force);
    void SetBreakTorque(float torque);

    PhysicsKit::Joint* GetKitJoint() const { return m_Joint; }
    // The kit broke the joint and releases it itself.
    void ForgetBrokenKitJoint() { m_Joint = nullptr; }

    // World anchor, axis and normal of the joint frame.
    virtual void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const;
    // Builds the kit descriptor and creates or updates the kit joint.
    void Create();
    void ReleaseJoint();

protected:
    // Stored numbers the setters would refuse take a new joint's values; called first at load.
    virtual void CheckStoredValues();
    virtual PhysicsKit::JointType GetKitType() const = 0;
    // The concrete joint's own settings into the descriptor.
    virtual void FillJointDesc(PhysicsKit::JointDesc& desc) const = 0;
    virtual bool SwapsBodies() const { return false; }
    // After every Create that leaves a kit joint.
    virtual void KitJointCreated() {}

    enum FrameParts
    {
        kFrameAxes = 1,
        kFrameAnchors = 2
    };
    void SetupLocalFrames(PhysicsKit::JointDesc& desc, int parts) const;
    // Re-frames a live joint of an active component after an axis or anchor change.
    void UpdateLocalFrames(int parts);
    // Reads the live joint back, changes it and writes it again; nothing without a kit joint.
    template<class Change>
    void ChangeKitJoint(Change change);
    Transform* GetConnectedTransform() const;

    template<class TransferFunction>
    void TransferHead(TransferFunction& transfer, bool anchor, bool axis);
    template<class TransferFunction>
    void TransferBreakLimits(TransferFunction& transfer);

    PhysicsKit::Joint* m_Joint = nullptr;
    Vector3f m_Anchor = Vector3f::zero;
    Vector3f m_Axis{1.0f, 0.0f, 0.0f};
    bool m_FramesComputed = false;
    float m_BreakForce = std::numeric_limits<float>::infinity();
    float m_BreakTorque = std::numeric_limits<float>::infinity();
    PPtr<Rigidbody> m_ConnectedBody;

private:
    // False when the game object has no body to join.
    bool PrepareJointDesc(PhysicsKit::JointDesc& desc, bool swap);
};

ZORVO_DECLARE_CLASS_REGISTRATION(Joint);
} // namespace Zorvo

// What the kit reported broken in a step, taken right after it.
struct JointBreakRecord
{
    float force = 0.0f;
    int jointInstanceID = 0;
};
std::vector<JointBreakRecord> CollectJointBreaks(const PhysicsKit::Scene& scene);
// "OnJointBreak" to each broken joint's game object, then the joint component goes.
void DispatchJointBreaks(const std::vector<JointBreakRecord>& records);

template<class Change>
void Zorvo::Joint::ChangeKitJoint(Change change)
{
    if (m_Joint == nullptr)
        return;
    PhysicsKit::JointDesc desc;
    m_Joint->saveToDesc(desc);
    change(desc);
    m_Joint->loadFromDesc(desc);
}

template<class TransferFunction>
void Zorvo::Joint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

template<class TransferFunction>
void Zorvo::Joint::TransferHead(TransferFunction& transfer, bool anchor, bool axis)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", 2048);
    if (anchor)
        transfer.Transfer(m_Anchor, "m_Anchor", 2048);
    if (axis)
        transfer.Transfer(m_Axis, "m_Axis", 2048);
}

template<class TransferFunction>
void Zorvo::Joint::TransferBreakLimits(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
}
