#include "Runtime/Dynamics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/CharacterControllerKit.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/JointRecords.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsRanges.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(CharacterController, "Runtime/Dynamics/CharacterController")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(CharacterController)

namespace
{
ControllerHitObjectMaker& HitObjectMaker()
{
    static ControllerHitObjectMaker maker = nullptr;
    return maker;
}

Transform* TransformOf(const Zorvo::Component& component)
{
    Zorvo::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindComponent(Transform::kClassID)) : nullptr;
}

// The controllers that have a capsule, in the order they got it.
std::vector<CharacterController*>& LiveControllers()
{
    static std::vector<CharacterController*> controllers;
    return controllers;
}

// While the transforms are put where their capsules are, the controllers
// do not take that as a move of their own.
bool& PlacingTransforms()
{
    static bool placing = false;
    return placing;
}
} // namespace

void UpdateCharacterControllers()
{
    PlacingTransforms() = true;
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->updateControllers();
    for (CharacterController* controller : LiveControllers())
        controller->PlaceTransformAtCapsule();
    PlacingTransforms() = false;
}

void CharacterController::PlaceTransformAtCapsule()
{
    Transform* transform = TransformOf(*this);
    if (m_Controller == nullptr || transform == nullptr)
        return;
    // Also when Move left it there already: Move placed it without telling
    // the hierarchy, whose matrices and bounds follow only this notified move.
    transform->SetPosition(TransformPositionAt(*transform, ToEngine(m_Controller->getFilteredPosition())));
}

Vector3f CharacterController::TransformPositionAt(const Transform& transform, const Vector3f& capsule) const
{
    return capsule - (transform.TransformPoint(m_Center) - transform.GetPosition());
}

void SetControllerHitObjectMaker(ControllerHitObjectMaker maker)
{
    HitObjectMaker() = maker;
}

CharacterController::CharacterController(MemoryLabel label) : Collider(label) {}

CharacterController::~CharacterController()
{
    Cleanup();
}

void CharacterController::Reset()
{
    Super::Reset();
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
    m_Center = Vector3f::zero;
}

// Around the game object's mesh; the centre stays.
void CharacterController::PostReset()
{
    Super::PostReset();
    AABB bounds;
    if (GetMeshBounds(bounds))
    {
        const Vector3f& c = bounds.GetCenter();
        const Vector3f& e = bounds.GetExtent();
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2.0f * (c.y + e.y));
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

void CharacterController::GetGlobalExtents(float& radius, float& height) const
{
    const Transform* transform = TransformOf(*this);
    const Vector3f scale = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1.0f, 1.0f, 1.0f);
    radius = m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    height = std::max(1e-5f, std::max(1e-5f, std::fabs(m_Height * scale.y)) - 2.0f * radius);
    radius = std::max(1e-5f, radius);
}

uint32_t CharacterController::CollidingLayers() const
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    const int layer = static_cast<int>(GetGameObject().GetLayer());
    uint32_t layers = 0;
    for (int other = 0; other < 32; ++other)
        if (manager == nullptr || !manager->GetIgnoreLayerCollision(layer, other))
            layers |= 1u << other;
    return layers;
}

void CharacterController::RefreshShape()
{
    PhysicsKit::Actor* actor = m_Controller != nullptr ? m_Controller->getActor() : nullptr;
    SetShape(actor != nullptr && actor->getNbShapes() > 0 ? actor->getShape(0) : nullptr);
}

// A controller never joins a body; the argument is of no use to it.
void CharacterController::Create(const Rigidbody*)
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    const Transform* transform = TransformOf(*this);
    if (scene == nullptr || transform == nullptr)
        return;
    PhysicsKit::ControllerDesc desc;
    desc.position = ToKit(transform->TransformPoint(m_Center));
    desc.slopeLimit = std::max(0.0f, std::cos(DegreesToKitRadians(m_SlopeLimit)));
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    GetGlobalExtents(desc.radius, desc.height);
    desc.group = static_cast<int>(GetGameObject().GetLayer());
    desc.userData = this;
    Cleanup();
    m_Controller.reset(PhysicsKit::Controller::create(*scene, desc));
    if (m_Controller == nullptr)
        return;
    m_Controller->setCollision(m_DetectCollisions);
    RefreshShape();
    LiveControllers().push_back(this);
}

void CharacterController::Cleanup()
{
    if (m_Controller != nullptr)
        std::erase(LiveControllers(), this);
    m_Controller.reset();
    SetShape(nullptr);
}

void CharacterController::ApplyExtents()
{
    if (m_Controller == nullptr)
        return;
    float radius = 0.0f, height = 0.0f;
    GetGlobalExtents(radius, height);
    m_Controller->setRadius(radius);
    m_Controller->setHeight(height);
    RefreshShape();
}

void CharacterController::TransformChanged(int mask)
{
    Super::TransformChanged(mask);
    // The physics write-back and the once-a-frame placing are not moves of the controller.
    if (!PhysicsManager::GetColliderTransformMessages() || PlacingTransforms())
        return;
    const Transform* transform = TransformOf(*this);
    if (m_Controller == nullptr || transform == nullptr)
        return;
    if ((mask & kScaleChanged) != 0)
        ApplyExtents();
    if ((mask & kPositionChanged) != 0)
    {
        m_Controller->setPosition(ToKit(transform->TransformPoint(m_Center)));
        m_VerticalSpeed = 0.0f;
    }
}

int CharacterController::Move(const Vector3f& motion)
{
    if (m_Controller == nullptr || !CheckPhysicsValue(motion, *this, "Move motion"))
        return 0;
    const Vector3f before = ToEngine(m_Controller->getPosition());
    std::vector<PhysicsKit::ControllerHit> hits;
    const int flags = static_cast<int>(m_Controller->move(ToKit(motion), CollidingLayers(), m_MinMoveDistance, hits));

    // Only scripts that take the message hear of the hits.
    if (GetGameObject().WillHandleMessage(kOnControllerColliderHit) && HitObjectMaker() != nullptr)
    {
        const char* forbiddenDuring = GetDestroyImmediateForbiddenDuring();
        SetDestroyImmediateForbidden("OnControllerColliderHit callbacks");
        for (const PhysicsKit::ControllerHit& hit : hits)
        {
            const ControllerHitRecord record{static_cast<Collider*>(hit.shape->userData()), ToEngine(hit.worldPos),
                                             ToEngine(hit.worldNormal), ToEngine(hit.dir), hit.length};
            if (MonoObject* object = HitObjectMaker()(*this, record))
                SendMessageToComponents(kOnControllerColliderHit, MessageData::FromObject(kMessageParameterControllerHit, object));
            // A script disabled or destroyed the controller: the rest of the move is left undone.
            if (m_Controller == nullptr)
            {
                SetDestroyImmediateForbidden(forbiddenDuring);
                return flags;
            }
        }
        SetDestroyImmediateForbidden(forbiddenDuring);
    }

    m_CollisionFlags = flags;
    if ((flags & 4) != 0 && m_VerticalSpeed < 0.0f)
        m_VerticalSpeed = 0.0f;
    const Vector3f after = ToEngine(m_Controller->getPosition());
    const TimeManager& time = GetTimeManager();
    const float inverseDelta = time.GetDeltaTime() > 1e-5f ? time.GetInvDeltaTime() : 1.0f;
    m_Velocity = (after - before) * inverseDelta;
    Transform& transform = *TransformOf(*this);
    transform.SetPositionWithoutNotification(TransformPositionAt(transform, after));
    return flags;
}

// In the air the horizontal speed stays what it was when last on the ground.
bool CharacterController::SimpleMove(const Vector3f& speed)
{
    const float dt = GetTimeManager().GetDeltaTime();
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    m_VerticalSpeed += dt * (manager != nullptr ? manager->GetGravity().y : 0.0f);
    Vector3f velocity(m_LastSimpleMoveVelocity.x, m_VerticalSpeed, m_LastSimpleMoveVelocity.z);
    if (IsGrounded())
    {
        velocity = Vector3f(speed.x, m_VerticalSpeed, speed.z);
        m_LastSimpleMoveVelocity = velocity;
    }
    Move(velocity * dt);
    return IsGrounded();
}

void CharacterController::CheckStoredValues()
{
    CheckStoredNumbers(*this,
                       {{m_Height, "m_Height", kExtentRange, 2.0f},
                        {m_Radius, "m_Radius", kExtentRange, 0.3f},
                        {m_SlopeLimit, "m_SlopeLimit", kConeAngleRange, 45.0f},
                        {m_StepOffset, "m_StepOffset", kExtentRange, 0.3f},
                        {m_SkinWidth, "m_SkinWidth", kExtentRange, 0.08f},
                        {m_MinMoveDistance, "m_MinMoveDistance", kExtentRange, 0.0f}},
                       {{m_Center, "m_Center", Vector3f::zero, kPlaceRange}});
}

void CharacterController::SetRadius(float radius)
{
    if (!CheckPhysicsValue(radius, kExtentRange, *this, "radius"))
        return;
    m_Radius = radius;
    ApplyExtents();
}

void CharacterController::SetHeight(float height)
{
    if (!CheckPhysicsValue(height, kExtentRange, *this, "height"))
        return;
    m_Height = height;
    ApplyExtents();
}

void CharacterController::SetSlopeLimit(float degrees)
{
    if (!CheckPhysicsValue(degrees, kConeAngleRange, *this, "slopeLimit"))
        return;
    m_SlopeLimit = degrees;
    if (m_Controller != nullptr)
        Create(nullptr);
}

void CharacterController::SetCenter(const Vector3f& center)
{
    if (!CheckPhysicsValue(center, kPlaceRange, *this, "center"))
        return;
    m_Center = center;
    if (m_Controller != nullptr)
        Create(nullptr);
}

void CharacterController::SetStepOffset(float offset)
{
    if (!CheckPhysicsValue(offset, kExtentRange, *this, "stepOffset"))
        return;
    m_StepOffset = offset;
    if (m_Controller != nullptr)
        m_Controller->setStepOffset(offset);
}

void CharacterController::SetDetectCollisions(bool detect)
{
    m_DetectCollisions = detect;
    if (m_Controller == nullptr)
        return;
    m_Controller->setCollision(detect);
    RefreshShape();
}
