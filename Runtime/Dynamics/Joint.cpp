#include "Runtime/Dynamics/Joint.h"

#include <limits>

#include "Runtime/Dynamics/PhysicsRanges.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/JointRecords.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"

namespace
{
Transform* TransformOf(const Zorvo::Component& component)
{
    Zorvo::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindComponent(Transform::kClassID)) : nullptr;
}

// The body's actor in the main scene, at the body's current pose.
PhysicsKit::Actor* ActorAtPose(Rigidbody& body)
{
    body.CreateActor();
    PhysicsKit::Actor* actor = body.GetActor();
    if (Transform* transform = TransformOf(body); actor != nullptr && transform != nullptr)
        actor->setGlobalPose(ToKit(transform->GetPosition()), ToKit(transform->GetRotation()));
    return actor;
}

// The frames take an axis too short to turn as the x axis; kept, but said.
void WarnOfShortAxis(const Vector3f& axis, const Object& joint, const char* field)
{
    if (SqrMagnitude(axis) < 1e-5f)
        ReportPhysicsRefusal("An axis shorter than 0.003 gives the joint no direction; it is taken as (1, 0, 0).", joint,
                             field);
}

Rigidbody* ActiveBody(PPtr<Rigidbody> reference)
{
    Rigidbody* body = reference;
    return body != nullptr && body->IsActive() ? body : nullptr;
}
} // namespace

namespace Zorvo
{
ZORVO_IMPLEMENT_OBJECT_CLASS(Joint, "Runtime/Dynamics/Joint")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Joint)

Joint::~Joint()
{
    ReleaseJoint();
}

void Joint::CheckStoredValues()
{
    CheckStoredNumbers(*this,
                       {{m_BreakForce, "m_BreakForce", kForceLimitRange, std::numeric_limits<float>::infinity()},
                        {m_BreakTorque, "m_BreakTorque", kForceLimitRange, std::numeric_limits<float>::infinity()}},
                       {{m_Anchor, "m_Anchor", Vector3f::zero, kPlaceRange},
                        {m_Axis, "m_Axis", Vector3f(1.0f, 0.0f, 0.0f), kPlaceRange}});
    WarnOfShortAxis(m_Axis, *this, "m_Axis");
}

void Joint::AfterLoad(int mode)
{
    CheckStoredValues();
    Super::AfterLoad(mode);
    if (IsActive())
        Create();
    else
        ReleaseJoint();
}

void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && m_ConnectedBody.GetInstanceID() != 0 &&
        static_cast<Object*>(m_ConnectedBody) == gameObject->FindComponent(Rigidbody::kClassID))
        m_ConnectedBody = PPtr<Rigidbody>();
}

// The anchor goes to the middle of the top of the local bounds of the game object's mesh.
void Joint::Reset()
{
    Super::Reset();
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    const auto* filter =
        gameObject != nullptr ? static_cast<MeshFilter*>(gameObject->FindComponent(MeshFilter::kClassID)) : nullptr;
    const Mesh* mesh = filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
    if (mesh != nullptr)
        m_Anchor = Vector3f(0.0f, mesh->GetBounds().GetCenter().y + mesh->GetBounds().GetExtent().y, 0.0f);
    else
        m_Anchor = Vector3f::zero;
    m_Axis = Vector3f(1.0f, 0.0f, 0.0f);
}

void Joint::Deactivate(int operation)
{
    ReleaseJoint();
    Super::Deactivate(operation);
}

void Joint::ReleaseJoint()
{
    if (m_Joint == nullptr)
        return;
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        scene->releaseJoint(*m_Joint);
    m_Joint = nullptr;
}

void Joint::SetConnectedBody(PPtr<Rigidbody> body)
{
    if (body.GetInstanceID() == m_ConnectedBody.GetInstanceID())
        return;
    // A joint links its own body to another one or to the world, never to itself.
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && body.GetInstanceID() != 0 &&
        static_cast<Object*>(body) == gameObject->FindComponent(Rigidbody::kClassID))
    {
        ReportPhysicsRefusal("A joint cannot be connected to the body of its own game object; it keeps its connected body.",
                             *this, "connectedBody");
        return;
    }
    m_ConnectedBody = body;
    if (IsActive())
        Create();
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    if (!CheckPhysicsValue(anchor, kPlaceRange, *this, "anchor"))
        return;
    m_Anchor = anchor;
    UpdateLocalFrames(kFrameAnchors);
}

void Joint::SetAxis(const Vector3f& axis)
{
    if (!CheckPhysicsValue(axis, kPlaceRange, *this, "axis"))
        return;
    WarnOfShortAxis(axis, *this, "axis");
    m_Axis = axis;
    UpdateLocalFrames(kFrameAxes);
}

void Joint::UpdateLocalFrames(int parts)
{
    if (IsActive())
        ChangeKitJoint([this, parts](PhysicsKit::JointDesc& desc) { SetupLocalFrames(desc, parts); });
}

void Joint::SetBreakForce(float force)
{
    if (!CheckPhysicsValue(force, kForceLimitRange, *this, "breakForce"))
        return;
    m_BreakForce = force;
    if (m_Joint != nullptr)
        m_Joint->setBreakable(FiniteForKit(m_BreakForce), FiniteForKit(m_BreakTorque));
}

void Joint::SetBreakTorque(float torque)
{
    if (!CheckPhysicsValue(torque, kForceLimitRange, *this, "breakTorque"))
        return;
    m_BreakTorque = torque;
    if (m_Joint != nullptr)
        m_Joint->setBreakable(FiniteForKit(m_BreakForce), FiniteForKit(m_BreakTorque));
}

Transform* Joint::GetConnectedTransform() const
{
    Rigidbody* body = m_ConnectedBody;
    return body != nullptr ? TransformOf(*body) : nullptr;
}

void Joint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    const Transform& transform = *TransformOf(*this);
    Vector3f localAxis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1.0f, 0.0f, 0.0f) : m_Axis;
    Vector3f localNormal = Cross(-m_Anchor, localAxis);
    OrthoNormalize(&localAxis, &localNormal);
    anchor = transform.TransformPoint(m_Anchor);
    axis = transform.TransformDirection(localAxis);
    normal = transform.TransformDirection(localNormal);
}

// Body 0 is this game object's; body 1 the connected body's, or the world; the other way round
// when the joint swaps them, so that each frame stays with its body.
void Joint::SetupLocalFrames(PhysicsKit::JointDesc& desc, int parts) const
{
    Vector3f anchor, axis, normal;
    CalculateGlobalFrame(anchor, axis, normal);
    const int own = SwapsBodies() ? 1 : 0;
    const Transform* transforms[2];
    transforms[own] = TransformOf(*this);
    transforms[1 - own] = GetConnectedTransform();
    for (int side = 0; side < 2; ++side)
    {
        const Transform* transform = transforms[side];
        if ((parts & kFrameAnchors) != 0)
            desc.localAnchor[side] =
                ToKit(transform != nullptr ? transform->InverseTransformDirection(anchor - transform->GetPosition()) : anchor);
        if ((parts & kFrameAxes) != 0)
        {
            desc.localAxis[side] = ToKit(transform != nullptr ? transform->InverseTransformDirection(axis) : axis);
            desc.localNormal[side] = ToKit(transform != nullptr ? transform->InverseTransformDirection(normal) : normal);
        }
    }
}

bool Joint::PrepareJointDesc(PhysicsKit::JointDesc& desc, bool swap)
{
    desc.maxForce = FiniteForKit(m_BreakForce);
    desc.maxTorque = FiniteForKit(m_BreakTorque);
    desc.userData = this;
    auto* ownBody = static_cast<Rigidbody*>(GetGameObject().FindComponent(Rigidbody::kClassID));
    PhysicsKit::Actor* own = ownBody != nullptr ? ActorAtPose(*ownBody) : nullptr;
    if (own == nullptr)
        return false;
    const int ownEntry = swap ? 1 : 0;
    const int otherEntry = 1 - ownEntry;
    if (desc.actor[ownEntry] != own)
        ReleaseJoint();
    desc.actor[ownEntry] = own;
    Rigidbody* connected = ActiveBody(m_ConnectedBody);
    PhysicsKit::Actor* other = connected != nullptr ? ActorAtPose(*connected) : nullptr;
    if (desc.actor[otherEntry] != other)
        ReleaseJoint();
    desc.actor[otherEntry] = other;
    if (!m_FramesComputed || m_Joint == nullptr)
    {
        SetupLocalFrames(desc, kFrameAxes | kFrameAnchors);
        m_FramesComputed = true;
    }
    return true;
}

void Joint::Create()
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr || GetGameObjectPtr() == nullptr)
        return;
    PhysicsKit::JointDesc desc;
    desc.type = GetKitType();
    if (m_Joint != nullptr && m_Joint->getState() == PhysicsKit::kJointSimulating)
        m_Joint->saveToDesc(desc);
    FillJointDesc(desc);
    if (!PrepareJointDesc(desc, SwapsBodies()))
        return;
    // A joint the kit broke is replaced.
    if (m_Joint != nullptr && !m_Joint->loadFromDesc(desc) && m_Joint->getState() == PhysicsKit::kJointBroken)
        ReleaseJoint();
    if (m_Joint == nullptr)
        m_Joint = scene->createJoint(desc);
    if (m_Joint != nullptr)
        KitJointCreated();
}
} // namespace Zorvo

std::vector<JointBreakRecord> CollectJointBreaks(const PhysicsKit::Scene& scene)
{
    std::vector<JointBreakRecord> records;
    for (const PhysicsKit::Joint* joint : scene.getBrokenJoints())
    {
        auto* component = static_cast<Zorvo::Joint*>(joint->userData());
        component->ForgetBrokenKitJoint();
        records.push_back({joint->getBreakingForce(), component->GetInstanceID()});
    }
    return records;
}

void DispatchJointBreaks(const std::vector<JointBreakRecord>& records)
{
    for (const JointBreakRecord& record : records)
    {
        auto* joint = CastObject<Zorvo::Joint>(Object::IDToPointer(record.jointInstanceID));
        if (joint != nullptr && joint->IsActive())
            joint->SendMessageToComponents(kOnJointBreak, MessageData::FromFloat(record.force));
        // A handler may have destroyed the joint already.
        joint = CastObject<Zorvo::Joint>(Object::IDToPointer(record.jointInstanceID));
        if (joint == nullptr || joint->GetGameObjectPtr() == nullptr)
            continue;
        const char* forbiddenDuring = GetDestroyImmediateForbiddenDuring();
        SetDestroyImmediateForbidden(nullptr);
        DestroyObjectImmediate(joint, true);
        SetDestroyImmediateForbidden(forbiddenDuring);
    }
}
