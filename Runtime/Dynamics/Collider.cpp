#include "Runtime/Dynamics/Collider.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/PhysicsRanges.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Collider, "Runtime/Dynamics/Collider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Collider)
ZORVO_IMPLEMENT_OBJECT_CLASS(BoxCollider, "Runtime/Dynamics/Collider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(BoxCollider)
ZORVO_IMPLEMENT_OBJECT_CLASS(SphereCollider, "Runtime/Dynamics/Collider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(SphereCollider)
ZORVO_IMPLEMENT_OBJECT_CLASS(CapsuleCollider, "Runtime/Dynamics/Collider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(CapsuleCollider)
ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(MeshCollider, "Runtime/Dynamics/Collider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(MeshCollider)

namespace
{
// Pointers, since a destroyed collider takes its pairs along.
std::vector<std::pair<const Collider*, const Collider*>>& IgnoredColliderPairs()
{
    static std::vector<std::pair<const Collider*, const Collider*>> pairs;
    return pairs;
}
} // namespace

Collider::~Collider()
{
    Cleanup();
    std::erase_if(IgnoredColliderPairs(),
                  [this](const auto& pair) { return pair.first == this || pair.second == this; });
}

void Collider::SetCollisionIgnored(Collider& other, bool ignore)
{
    auto& pairs = IgnoredColliderPairs();
    std::erase_if(pairs, [&](const auto& pair) {
        return (pair.first == this && pair.second == &other) || (pair.first == &other && pair.second == this);
    });
    if (ignore)
        pairs.emplace_back(this, &other);
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene != nullptr && m_Shape != nullptr && other.m_Shape != nullptr)
        scene->setShapePairIgnored(*m_Shape, *other.m_Shape, ignore);
}

void Collider::SetShape(PhysicsKit::Shape* shape)
{
    m_Shape = shape;
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (m_Shape == nullptr || scene == nullptr)
        return;
    for (const auto& [first, second] : IgnoredColliderPairs())
    {
        const Collider* other = first == this ? second : second == this ? first : nullptr;
        if (other != nullptr && other->m_Shape != nullptr)
            scene->setShapePairIgnored(*m_Shape, *other->m_Shape, true);
    }
}

int ContactReportGroup(Zorvo::GameObject& gameObject)
{
    const int messages = gameObject.GetSupportedMessages();
    if ((messages & Zorvo::kHasCollisionStay) != 0)
        return 2;
    return (messages & Zorvo::kHasCollisionEnterExit) != 0 ? 1 : 0;
}

namespace
{
// Spheres and capsules never shrink below this, so that a zero radius or scale still gives a shape.
const float kMinimumShapeDimension = 1e-5f;

Transform* TransformOf(const Zorvo::Component& component)
{
    Zorvo::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindComponent(Transform::kClassID)) : nullptr;
}

// The first active body on the game object or a parent, other than the one ignored.
Rigidbody* FindBody(Transform* transform, const Rigidbody* ignore)
{
    for (; transform != nullptr; transform = transform->GetParent())
    {
        auto* body = static_cast<Rigidbody*>(transform->GetGameObject().FindComponent(Rigidbody::kClassID));
        if (body != nullptr && body != ignore && body->GetActor() != nullptr)
            return body;
    }
    return nullptr;
}


bool IsFinite(const PhysicsKit::Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinitePose(const PhysicsKit::Vec3& position, const PhysicsKit::Quat& rotation)
{
    return IsFinite(position) && std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
           std::isfinite(rotation.w);
}

// Endless or not-a-number dimensions, offsets or mesh scales would reach every body the shape touches.
bool IsValidShapeDesc(const PhysicsKit::ShapeDesc& desc)
{
    return IsFinite(desc.halfExtents) && std::isfinite(desc.radius) && std::isfinite(desc.height) &&
           IsFinite(desc.meshScale) && IsFinitePose(desc.localPosition, desc.localRotation);
}
} // namespace

void Collider::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Zorvo::Component* receiver, int, MessageData& data) { static_cast<Collider*>(receiver)->TransformChanged(data.GetInt()); },
        kMessageParameterInt);
    // The layer is the shape's collision group.
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnLayersChanged,
        [](Zorvo::Component* receiver, int, MessageData&) {
            auto* collider = static_cast<Collider*>(receiver);
            if (collider->GetShape() != nullptr)
                collider->GetShape()->setGroup(static_cast<int>(collider->GetGameObject().GetLayer()));
        },
        kMessageParameterNone);
}

Quaternionf Collider::WorldRotation(const Transform& transform) const
{
    return transform.GetRotation();
}

Vector2f Collider::RaycastTexCoord(const Vector2f&, const Vector3f&, uint32_t, int) const
{
    return Vector2f(0.0f, 0.0f);
}

// A static actor is moved; a shape in a body is rebuilt only when its place
// in the body or its scale changed, that is when it sits below the body or was scaled.
void Collider::TransformChanged(int mask)
{
    if (!PhysicsManager::GetColliderTransformMessages() || m_Shape == nullptr)
        return;
    Transform* transform = TransformOf(*this);
    if (m_StaticActor != nullptr && (mask & kScaleChanged) == 0)
    {
        m_StaticActor->setGlobalPose(ToKit(transform->GetPosition()), ToKit(WorldRotation(*transform)));
        return;
    }
    const Rigidbody* body = GetRigidbody();
    if (m_StaticActor != nullptr || (mask & kScaleChanged) != 0 || (body != nullptr && body->GetGameObjectPtr() != GetGameObjectPtr()))
        Recreate();
}

void Collider::AfterLoad(int mode)
{
    CheckStoredValues();
    Super::AfterLoad(mode);
    Recreate();
}

void Collider::Deactivate(int operation)
{
    Cleanup();
    Super::Deactivate(operation);
}

void Collider::MessageMaskChanged(int mask)
{
    Super::MessageMaskChanged(mask);
    if (m_StaticActor != nullptr)
        m_StaticActor->setActorGroup(ContactReportGroup(GetGameObject()));
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(PPtr<PhysicMaterial> material)
{
    if (material == m_Material)
        return;
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->setMaterial(GetMaterialIndex());
}

int Collider::GetMaterialIndex() const
{
    PhysicMaterial* material = m_Material;
    return material != nullptr ? material->GetMaterialIndex() : 0;
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    Recreate();
}

void Collider::ShapeChanged()
{
    if (m_Shape != nullptr)
        Recreate();
}

Rigidbody* Collider::FindAttachedBody(const Rigidbody* ignore) const
{
    return FindBody(TransformOf(*this), ignore);
}

Rigidbody* Collider::GetRigidbody() const
{
    if (m_Shape == nullptr || m_StaticActor != nullptr)
        return nullptr;
    return static_cast<Rigidbody*>(m_Shape->getActor().userData());
}

void Collider::Recreate()
{
    Cleanup();
    if (m_Enabled && IsActive())
        Create(nullptr);
}

void Collider::Create(const Rigidbody* ignoreRigidbody)
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    Transform* transform = TransformOf(*this);
    PhysicsKit::ShapeDesc desc;
    if (scene == nullptr || transform == nullptr || !FillShapeDesc(desc, Abs(transform->GetWorldScaleLossy())))
        return;
    desc.trigger = m_IsTrigger;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    desc.disableRaycasting = m_IsTrigger && manager != nullptr && !manager->GetRaycastsHitTriggers();
    desc.group = static_cast<int>(GetGameObject().GetLayer());
    desc.materialIndex = GetMaterialIndex();
    desc.userData = this;
    if (!IsValidShapeDesc(desc))
    {
        ReportPhysicsRefusal("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.",
                             *this, "shape at the transform's scale");
        return;
    }
    const Vector3f position = transform->GetPosition();
    const Quaternionf rotation = WorldRotation(*transform);
    const Vector3f shapeOffset = ToEngine(desc.localPosition);
    const Quaternionf shapeRotation = ToEngine(desc.localRotation);
    if (Rigidbody* body = FindBody(transform, ignoreRigidbody))
    {
        // The shape's pose in the body's frame.
        const Quaternionf inverse = Conjugate(body->GetRotation());
        desc.localPosition =
            ToKit(RotateVectorByQuat(inverse, position + RotateVectorByQuat(rotation, shapeOffset) - body->GetPosition()));
        desc.localRotation = ToKit(inverse * rotation * shapeRotation);
        if (!IsFinitePose(desc.localPosition, desc.localRotation))
        {
            ReportPhysicsRefusal("Invalid parameter because it was infinity or nan.", *this, "pose in its body");
            return;
        }
        SetShape(body->GetActor()->createShape(desc));
        return;
    }
    if (!IsFinitePose(ToKit(position), ToKit(rotation)))
    {
        ReportPhysicsRefusal("Invalid parameter because it was infinity or nan.", *this, "transform's pose");
        return;
    }
    PhysicsKit::ActorDesc actorDesc;
    actorDesc.position = ToKit(position);
    actorDesc.rotation = ToKit(rotation);
    m_StaticActor = scene->createActor(actorDesc);
    m_StaticActor->setActorGroup(ContactReportGroup(GetGameObject()));
    SetShape(m_StaticActor->createShape(desc));
}

void Collider::Cleanup()
{
    if (m_StaticActor != nullptr)
    {
        if (PhysicsKit::Scene* scene = GetPhysicsScene())
            scene->releaseActor(*m_StaticActor);
    }
    else if (m_Shape != nullptr)
        m_Shape->getActor().releaseShape(*m_Shape);
    m_StaticActor = nullptr;
    m_Shape = nullptr;
}

bool Collider::FillShapeDesc(PhysicsKit::ShapeDesc&, const Vector3f&) const
{
    return false;
}

bool BoxCollider::FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const
{
    desc.type = PhysicsKit::kShapeBox;
    desc.halfExtents = ToKit(Abs(Scale(m_Size, scale)) * 0.5f);
    desc.localPosition = ToKit(Scale(m_Center, scale));
    return true;
}

bool SphereCollider::FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const
{
    desc.type = PhysicsKit::kShapeSphere;
    desc.radius = std::max(kMinimumShapeDimension, std::fabs(m_Radius) * std::max({scale.x, scale.y, scale.z}));
    desc.localPosition = ToKit(Scale(m_Center, scale));
    return true;
}

// The kit's capsule lies along Y; the other axes are turned onto it.
// The length follows the scale of the capsule's own axis, not always Y's, so that it stays the shape it is drawn as.
bool CapsuleCollider::FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const
{
    const int axis = std::clamp(m_Direction, 0, 2);
    const float axes[3] = {scale.x, scale.y, scale.z};
    desc.type = PhysicsKit::kShapeCapsule;
    desc.radius = std::max(kMinimumShapeDimension, std::fabs(m_Radius) * std::max(axes[(axis + 1) % 3], axes[(axis + 2) % 3]));
    desc.height = std::max(kMinimumShapeDimension, std::fabs(m_Height) * axes[axis] - 2.0f * desc.radius);
    desc.localPosition = ToKit(Scale(m_Center, scale));
    const float halfTurn = std::sqrt(0.5f);
    if (axis == 0)
        desc.localRotation = PhysicsKit::Quat{0.0f, 0.0f, halfTurn, halfTurn};
    else if (axis == 2)
        desc.localRotation = PhysicsKit::Quat{halfTurn, 0.0f, 0.0f, halfTurn};
    return desc.radius > 0.0f;
}

void BoxCollider::CheckStoredValues()
{
    CheckStoredNumbers(*this, {},
                       {{m_Size, "m_Size", Vector3f::one, kExtentRange},
                        {m_Center, "m_Center", Vector3f::zero, kPlaceRange}});
}

void SphereCollider::CheckStoredValues()
{
    CheckStoredNumbers(*this, {{m_Radius, "m_Radius", kExtentRange, 0.5f}},
                       {{m_Center, "m_Center", Vector3f::zero, kPlaceRange}});
}

void CapsuleCollider::CheckStoredValues()
{
    CheckStoredNumbers(*this, {{m_Radius, "m_Radius", kExtentRange, 0.5f}, {m_Height, "m_Height", kExtentRange, 2.0f}},
                       {{m_Center, "m_Center", Vector3f::zero, kPlaceRange}});
    if (!CheckPhysicsChoice(m_Direction, 3, *this, "m_Direction"))
        m_Direction = 1;
}

void BoxCollider::SetSize(const Vector3f& size)
{
    if (!CheckPhysicsValue(size, kExtentRange, *this, "size"))
        return;
    m_Size = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    if (!CheckPhysicsValue(center, kPlaceRange, *this, "center"))
        return;
    m_Center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    if (!CheckPhysicsValue(radius, kExtentRange, *this, "radius"))
        return;
    m_Radius = radius;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    if (!CheckPhysicsValue(center, kPlaceRange, *this, "center"))
        return;
    m_Center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius)
{
    if (!CheckPhysicsValue(radius, kExtentRange, *this, "radius"))
        return;
    m_Radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    if (!CheckPhysicsValue(height, kExtentRange, *this, "height"))
        return;
    m_Height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction)
{
    if (!CheckPhysicsChoice(direction, 3, *this, "direction"))
        return;
    m_Direction = direction;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    ShapeChanged();
}
BoxCollider::~BoxCollider() = default;
SphereCollider::~SphereCollider() = default;
CapsuleCollider::~CapsuleCollider() = default;
MeshCollider::~MeshCollider()
{
    Cleanup();
    m_MeshNode.Unlink();
    m_PrivateMesh.Release();
}

// A mesh that goes away takes the shape made of it along.
void MeshCollider::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnDidModifyMeshDelete,
        [](Zorvo::Component* receiver, int, MessageData&) {
            auto* collider = static_cast<MeshCollider*>(receiver);
            collider->Cleanup();
            collider->m_MeshNode.Unlink();
            collider->m_PrivateMesh.Release();
        },
        kMessageParameterNone);
}

bool MeshCollider::FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const
{
    m_MeshNode.Unlink();
    m_PrivateMesh.Release();
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr || mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return false;
    // Such a mesh cannot be cooked; the collider would be missing without a word.
    const VertexData& vertices = mesh->GetVertexData();
    if (vertices.HasChannel(kShaderChannelVertex))
    {
        StrideIterator<Vector3f> position = vertices.GetChannelBegin<Vector3f>(kShaderChannelVertex);
        for (int i = 0; i < mesh->GetVertexCount(); ++i, ++position)
            if (!CheckPhysicsValue(*position, *this, "sharedMesh vertices"))
                return false;
    }
    desc.meshScale = ToKit(scale);
    const bool stale = mesh->IsCollisionDataStale();
    if (m_Convex)
    {
        desc.type = PhysicsKit::kShapeConvexMesh;
        desc.convexMesh = stale ? m_PrivateMesh.GetSharedConvex(*mesh) : mesh->GetSharedConvexCollisionMesh();
    }
    else
    {
        desc.type = PhysicsKit::kShapeTriangleMesh;
        desc.triangleMesh = stale ? m_PrivateMesh.GetSharedTriangle(*mesh) : mesh->GetSharedTriangleCollisionMesh();
    }
    if (desc.convexMesh == nullptr && desc.triangleMesh == nullptr)
        return false;
    mesh->AddUser(m_MeshNode);
    return true;
}

Vector2f MeshCollider::RaycastTexCoord(const Vector2f& uv, const Vector3f&, uint32_t face, int set) const
{
    const Mesh* mesh = m_Mesh;
    uint32_t corners[3];
    if (mesh == nullptr || !mesh->ExtractTriangle(face, corners))
        return Vector2f(0.0f, 0.0f);
    std::vector<Vector2f> channel;
    if (set == 1)
        mesh->GetUv(1, channel);
    if (channel.empty())
        mesh->GetUv(0, channel);
    if (channel.empty())
        return Vector2f(0.0f, 0.0f);
    return channel[corners[1]] * uv.x + channel[corners[2]] * uv.y + channel[corners[0]] * (1.0f - uv.x - uv.y);
}

// The mesh the shape is made of again changes nothing.
void MeshCollider::SetSharedMesh(PPtr<Mesh> mesh)
{
    if (mesh == m_Mesh && (GetShape() != nullptr || mesh == PPtr<Mesh>()))
        return;
    m_Mesh = mesh;
    Recreate();
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    ShapeChanged();
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth)
{
    m_SmoothSphereCollisions = smooth;
    ShapeChanged();
}

Mesh* Collider::GetFilterMesh() const
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    const auto* filter =
        gameObject != nullptr ? static_cast<MeshFilter*>(gameObject->FindComponent(MeshFilter::kClassID)) : nullptr;
    return filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
}

bool Collider::GetMeshBounds(AABB& bounds) const
{
    const Mesh* mesh = GetFilterMesh();
    if (mesh == nullptr)
        return false;
    bounds = mesh->GetBounds();
    return true;
}

void BoxCollider::PostReset()
{
    Super::PostReset();
    AABB bounds;
    if (!GetMeshBounds(bounds))
        return;
    m_Center = bounds.GetCenter();
    m_Size = bounds.GetExtent() * 2.0f;
}

void SphereCollider::PostReset()
{
    Super::PostReset();
    AABB bounds;
    if (!GetMeshBounds(bounds))
        return;
    const Vector3f& extent = bounds.GetExtent();
    m_Center = bounds.GetCenter();
    m_Radius = std::max({extent.x, extent.y, extent.z});
}

// Along the longest axis, as thick as the wider of the other two.
void CapsuleCollider::PostReset()
{
    Super::PostReset();
    AABB bounds;
    if (!GetMeshBounds(bounds))
        return;
    const Vector3f& extent = bounds.GetExtent();
    const float axes[3] = {extent.x, extent.y, extent.z};
    m_Direction = static_cast<int>(std::max_element(axes, axes + 3) - axes);
    m_Center = bounds.GetCenter();
    m_Height = axes[m_Direction] * 2.0f;
    m_Radius = std::max(axes[(m_Direction + 1) % 3], axes[(m_Direction + 2) % 3]);
}

void MeshCollider::PostReset()
{
    Super::PostReset();
    m_Mesh = PPtr<Mesh>(GetFilterMesh());
}
