#pragma once

// CharacterController: the collider that scripts move instead of the
// simulation. It owns one capsule controller of the physics kit standing
// along Y; Move carries it by a displacement, SimpleMove by a speed with the
// engine's gravity added, and either places the transform where the kit put
// the capsule, keeps the collision flags and velocity of the move and sends
// "OnControllerColliderHit" for every shape the capsule touched. Once a frame,
// after the scripts' Update, every controller's transform is put where its
// capsule is: the physics write-back may have carried it off with a parent.
// Its bounds are the capsule's box, as tall as the controller, not a cube of its radius.

#include <memory>

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Math/Vector3.h"

typedef struct _MonoObject MonoObject;

namespace PhysicsKit
{
class Controller;
}

// One shape the capsule touched during a move.
struct ControllerHitRecord
{
    Collider* collider = nullptr;
    Vector3f point;
    Vector3f normal;
    Vector3f moveDirection;
    float moveLength = 0.0f;
};

class CharacterController : public Collider
{
    ZORVO_DECLARE_OBJECT_CLASS(CharacterController, Collider, 143, false)
    ZORVO_DECLARE_SERIALIZE(CharacterController)
public:
    explicit CharacterController(MemoryLabel label);
    ~CharacterController() override;

    void Reset() override;
    void PostReset() override;
    void Create(const Rigidbody* ignoreRigidbody) override;
    void Cleanup() override;
    void TransformChanged(int mask) override;

    // Collision flags: 1 sides, 2 above, 4 below.
    int Move(const Vector3f& motion);
    bool SimpleMove(const Vector3f& speed);
    bool IsGrounded() const { return (m_CollisionFlags & 4) != 0; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    int GetCollisionFlags() const { return m_CollisionFlags; }

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetDetectCollisions(bool detect);
    float GetSkinWidth() const { return m_SkinWidth; }
    void SetSkinWidth(float width) { m_SkinWidth = width; }
    float GetMinMoveDistance() const { return m_MinMoveDistance; }
    void SetMinMoveDistance(float distance) { m_MinMoveDistance = distance; }

    PhysicsKit::Controller* GetKitController() const { return m_Controller.get(); }
    // The transform goes where its centre point is on the capsule's filtered position.
    void PlaceTransformAtCapsule();

protected:
    void CheckStoredValues() override;

private:
    // Where the transform goes for its centre point to be at capsule.
    Vector3f TransformPositionAt(const Transform& transform, const Vector3f& capsule) const;
    // The kit's radius and cylinder height at the transform's scale.
    void GetGlobalExtents(float& radius, float& height) const;
    void ApplyExtents();
    void RefreshShape();
    uint32_t CollidingLayers() const;

    std::unique_ptr<PhysicsKit::Controller> m_Controller;
    float m_MinMoveDistance = 0.0f;
    float m_SkinWidth = 0.08f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_Height = 2.0f;
    float m_Radius = 0.3f;
    Vector3f m_Center = Vector3f::zero;
    bool m_DetectCollisions = true;
    float m_VerticalSpeed = 0.0f;
    Vector3f m_Velocity = Vector3f::zero;
    Vector3f m_LastSimpleMoveVelocity = Vector3f::zero;
    int m_CollisionFlags = 0;
};

// Once a frame after the scripts' Update: the kit settles the controllers'
// filtered positions, then each live controller's transform, in the order the
// controllers were made, goes to its capsule's.
void UpdateCharacterControllers();

// Makes the scripts' hit object for a record; installed by the scripting
// layer. Without it, or when it makes nothing, no message is sent.
using ControllerHitObjectMaker = MonoObject* (*)(CharacterController& controller, const ControllerHitRecord& hit);
void SetControllerHitObjectMaker(ControllerHitObjectMaker maker);

template<class TransferFunction>
void CharacterController::Transfer(TransferFunction& transfer)
{
    // The collider's own fields are not kept for a controller.
    Collider::Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height", 2048);
    transfer.Transfer(m_Radius, "m_Radius", 2048);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", 2048);
    transfer.Transfer(m_StepOffset, "m_StepOffset", 2048);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", 2048);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
}

ZORVO_DECLARE_CLASS_REGISTRATION(CharacterController);
