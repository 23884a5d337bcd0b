#include "Runtime/Dynamics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsRanges.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Rigidbody, "Runtime/Dynamics/Rigidbody")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Rigidbody)

namespace
{
Transform* TransformOf(const Zorvo::Component& component)
{
    Zorvo::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindComponent(Transform::kClassID)) : nullptr;
}

int Depth(const Transform& transform)
{
    int depth = 0;
    for (const Transform* parent = transform.GetParent(); parent != nullptr; parent = parent->GetParent())
        ++depth;
    return depth;
}

void CollectBelow(Transform& transform, bool isRoot, std::vector<Collider*>& colliders)
{
    Zorvo::GameObject& gameObject = transform.GetGameObject();
    // A body further down owns the colliders below it.
    if (!isRoot && gameObject.FindComponent(Rigidbody::kClassID) != nullptr)
        return;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), Collider::kClassID))
            colliders.push_back(static_cast<Collider*>(&gameObject.GetComponentAtIndex(i)));
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        CollectBelow(transform.GetChild(i), false, colliders);
}
} // namespace

Rigidbody::~Rigidbody()
{
    ReleaseActor();
}

void Rigidbody::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Zorvo::Component* receiver, int, MessageData& data) { static_cast<Rigidbody*>(receiver)->TransformChanged(data.GetInt()); },
        kMessageParameterInt);
}

void Rigidbody::TransformChanged(int mask)
{
    // Every body's own write-back comes here: answer it before anything else.
    if (!PhysicsManager::GetColliderTransformMessages() || m_Actor == nullptr || (mask & kPositionAndRotationChanged) == 0)
        return;
    m_Actor->setGlobalPose(ToKit(m_Transform->GetPosition()), ToKit(m_Transform->GetRotation()));
    m_SkipInterpolation = true;
}

void Rigidbody::Reset()
{
    Super::Reset();
    m_Mass = 1.0f;
    m_Drag = 0.0f;
    m_AngularDrag = 0.05f;
    m_UseGravity = true;
    m_IsKinematic = false;
    m_Constraints = 0;
    m_CollisionDetection = 0;
    m_Interpolate = kNoInterpolation;
}

// The stored numbers the setters would refuse take a new body's values, before the mass is raised to the least.
void Rigidbody::CheckStoredValues()
{
    CheckStoredNumbers(*this, {{m_Mass, "m_Mass", kMassRange, 1.0f},
                               {m_Drag, "m_Drag", kNotNegative, 0.0f},
                               {m_AngularDrag, "m_AngularDrag", kNotNegative, 0.05f}});
    int interpolation = m_Interpolate;
    CheckStoredPhysicsChoice(interpolation, kInterpolationCount, kNoInterpolation, *this, "m_Interpolate");
    m_Interpolate = static_cast<uint8_t>(interpolation);
    CheckStoredPhysicsChoice(m_CollisionDetection, kCollisionDetectionModeCount, 0, *this, "m_CollisionDetection");
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    CheckStoredValues();
    m_Mass = std::max(m_Mass, 1e-7f);
}

void Rigidbody::AfterLoad(int mode)
{
    CheckStoredValues();
    Super::AfterLoad(mode);
    if (m_Actor == nullptr && IsActive())
        CreateActor();
    else if (m_Actor != nullptr)
    {
        m_Actor->setMass(m_Mass);
        m_Actor->setLinearDamping(m_Drag);
        m_Actor->setAngularDamping(m_AngularDrag);
        ApplyBodyFlags();
        m_Actor->setContinuousCollision(m_CollisionDetection != 0);
    }
}

void Rigidbody::Deactivate(int operation)
{
    ReleaseActor();
    // Colliders that stay behind become static. When the game object goes, every collider found
    // goes with it, on it or below it, and a wheel rebuilt then would only report the missing body.
    if (!GetGameObject().IsDestroying())
        for (Collider* collider : CollectColliders())
            if (collider->GetEnabled() && collider->IsActive())
                collider->Create(this);
    Super::Deactivate(operation);
}

void Rigidbody::MessageMaskChanged(int mask)
{
    Super::MessageMaskChanged(mask);
    if (m_Actor == nullptr)
        return;
    const int messages = GetGameObject().GetSupportedMessages();
    m_Actor->setActorGroup((messages & Zorvo::kHasCollisionStay) != 0        ? 2
                           : (messages & Zorvo::kHasCollisionEnterExit) != 0 ? 1
                                                                             : 0);
}

std::vector<Collider*> Rigidbody::CollectColliders() const
{
    std::vector<Collider*> colliders;
    if (Transform* transform = TransformOf(*this))
        CollectBelow(*transform, true, colliders);
    return colliders;
}

void Rigidbody::CreateActor()
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    Transform* transform = TransformOf(*this);
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_Actor != nullptr || scene == nullptr || transform == nullptr || manager == nullptr)
        return;
    PhysicsKit::ActorDesc desc;
    desc.dynamic = true;
    desc.mass = m_Mass > 0.0f ? m_Mass : 1.0f;
    desc.linearDamping = m_Drag;
    desc.angularDamping = m_AngularDrag;
    desc.bodyFlags = BodyFlags();
    desc.solverIterationCount = manager->GetSolverIterationCount();
    desc.position = ToKit(transform->GetPosition());
    desc.rotation = ToKit(transform->GetRotation());
    desc.userData = this;
    m_Actor = scene->createActor(desc);
    if (m_Actor == nullptr)
        return;
    m_Transform = transform;
    m_Actor->setContinuousCollision(m_CollisionDetection != 0);
    MessageMaskChanged(0);
    m_WriteBackBucket = PhysicsManager::WriteBackBucket(Depth(*transform));
    if (m_Interpolate != kNoInterpolation)
        manager->AddToInterpolation(*this);
    for (Collider* collider : CollectColliders())
        collider->Recreate();
}

void Rigidbody::ReleaseActor()
{
    if (m_Actor == nullptr)
        return;
    // The actor's own shapes name their colliders; the hierarchy may be half gone.
    std::vector<Collider*> attached;
    for (int i = 0; i < m_Actor->getNbShapes(); ++i)
        attached.push_back(static_cast<Collider*>(m_Actor->getShape(i)->userData()));
    for (Collider* collider : attached)
        collider->Cleanup();
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RemoveFromInterpolation(*this);
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->releaseActor(*m_Actor);
    m_Actor = nullptr;
    m_Transform = nullptr;
}

uint32_t Rigidbody::BodyFlags() const
{
    return (m_UseGravity ? 0u : PhysicsKit::kBodyDisableGravity) | (m_IsKinematic ? PhysicsKit::kBodyKinematic : 0u) |
           (static_cast<uint32_t>(m_Constraints) & PhysicsKit::kBodyFrozen);
}

void Rigidbody::ApplyBodyFlags()
{
    if (m_Actor != nullptr)
        m_Actor->setBodyFlags(BodyFlags());
}

void Rigidbody::SetConstraints(int constraints)
{
    m_Constraints = CheckPhysicsFlags(constraints, PhysicsKit::kBodyFrozen, *this, "constraints");
    ApplyBodyFlags();
}

void Rigidbody::SetMass(float mass)
{
    if (!CheckPhysicsValue(mass, kMassRange, *this, "mass"))
        return;
    m_Mass = mass;
    if (m_Actor != nullptr)
        m_Actor->setMass(mass);
}

void Rigidbody::SetDrag(float drag)
{
    if (!CheckPhysicsValue(drag, kNotNegative, *this, "drag"))
        return;
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->setLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    if (!CheckPhysicsValue(drag, kNotNegative, *this, "angularDrag"))
        return;
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->setAngularDamping(drag);
}

void Rigidbody::SetUseGravity(bool use)
{
    m_UseGravity = use;
    ApplyBodyFlags();
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    ApplyBodyFlags();
}

void Rigidbody::SetInterpolation(int interpolation)
{
    if (!CheckPhysicsChoice(interpolation, kInterpolationCount, *this, "interpolation"))
        return;
    m_Interpolate = static_cast<uint8_t>(interpolation);
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_Actor == nullptr || manager == nullptr)
        return;
    manager->RemoveFromInterpolation(*this);
    if (m_Interpolate != kNoInterpolation)
        manager->AddToInterpolation(*this);
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? ToEngine(m_Actor->getLinearVelocity()) : Vector3f::zero;
}

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr && CheckPhysicsValue(velocity, *this, "velocity"))
        m_Actor->setLinearVelocity(ToKit(velocity));
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? ToEngine(m_Actor->getAngularVelocity()) : Vector3f::zero;
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr && CheckPhysicsValue(velocity, *this, "angularVelocity"))
        m_Actor->setAngularVelocity(ToKit(velocity));
}

bool Rigidbody::IsSleeping() const
{
    return m_Actor != nullptr && m_Actor->isSleeping();
}

void Rigidbody::Sleep()
{
    if (m_Actor != nullptr)
        m_Actor->putToSleep();
}

void Rigidbody::WakeUp()
{
    if (m_Actor != nullptr)
        m_Actor->wakeUp();
}

Vector3f Rigidbody::GetPosition() const
{
    if (m_Actor != nullptr)
        return ToEngine(m_Actor->getGlobalPosition());
    const Transform* transform = TransformOf(*this);
    return transform != nullptr ? transform->GetPosition() : Vector3f::zero;
}

Quaternionf Rigidbody::GetRotation() const
{
    if (m_Actor != nullptr)
        return ToEngine(m_Actor->getGlobalOrientation());
    const Transform* transform = TransformOf(*this);
    return transform != nullptr ? transform->GetRotation() : Quaternionf::identity;
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr || !CheckPhysicsValue(position, *this, "position"))
        return;
    m_Actor->setGlobalPose(ToKit(position), m_Actor->getGlobalOrientation());
    m_SkipInterpolation = true;
}

void Rigidbody::WriteBackPose()
{
    if (m_Actor == nullptr || (m_IsKinematic && !m_MovedToTarget))
        return;
    m_MovedToTarget = false;
    Vector3f position;
    Quaternionf rotation;
    GetActorPose(position, rotation);
    m_Transform->SetPositionAndRotation(position, rotation);
}

void Rigidbody::GetActorPose(Vector3f& position, Quaternionf& rotation) const
{
    PhysicsKit::Vec3 actorPosition;
    PhysicsKit::Quat actorRotation;
    m_Actor->getGlobalPose(actorPosition, actorRotation);
    position = ToEngine(actorPosition);
    rotation = ToEngine(actorRotation);
}

void Rigidbody::RestoreActorPose()
{
    if (m_Actor == nullptr || m_Actor->isSleeping())
        return;
    Vector3f position;
    Quaternionf rotation;
    GetActorPose(position, rotation);
    m_Transform->SetPositionAndRotationWithoutNotification(position, rotation);
}

void Rigidbody::StorePreviousPose()
{
    m_SkipInterpolation = false;
    if (m_Interpolate == kInterpolate && m_Actor != nullptr)
    {
        GetActorPose(m_PreviousPosition, m_PreviousRotation);
    }
}

void Rigidbody::Interpolate(float t, float elapsed)
{
    if (m_SkipInterpolation || m_Actor == nullptr || m_Actor->isSleeping())
        return;
    Transform* transform = m_Transform;
    Vector3f position;
    Quaternionf rotation;
    GetActorPose(position, rotation);
    if (m_Interpolate == kInterpolate)
    {
        transform->SetPositionAndRotation(Lerp(m_PreviousPosition, position, t),
                                          Slerp(m_PreviousRotation, rotation, t));
        return;
    }
    const Vector3f omega = GetAngularVelocity();
    const float speed = Magnitude(omega);
    const Quaternionf turn =
        speed > 1e-5f ? AxisAngleToQuaternion(omega / speed, speed * elapsed) : Quaternionf::identity;
    transform->SetPositionAndRotation(position + GetVelocity() * elapsed, Normalize(turn * rotation));
}
