#pragma once

// RaycastCollider: the old-style wheel, a single ray down the game object's Y
// axis from its centre, as a capsule thin as a line pointing down (a little
// thicker as a trigger, so that it can be touched at all).

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Math/Vector3.h"

class RaycastCollider : public Collider
{
    ZORVO_DECLARE_OBJECT_CLASS(RaycastCollider, Collider, 140, false)
    ZORVO_DECLARE_SERIALIZE(RaycastCollider)
public:
    explicit RaycastCollider(MemoryLabel label) : Collider(label) {}
    ~RaycastCollider() override;

    void PostReset() override;

    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetLength() const { return m_Length; }
    void SetLength(float length);

protected:
    void CheckStoredValues() override;
    bool FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const override;

private:
    Vector3f m_Center = Vector3f::zero;
    float m_Length = 1.0f;
};

ZORVO_DECLARE_CLASS_REGISTRATION(RaycastCollider);

template<class TransferFunction>
void RaycastCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Center, "m_Center", 2048);
    transfer.Transfer(m_Length, "m_Length", 2048);
}
