#include "Runtime/Terrain/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/HeightFieldKit.h"
#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(TerrainCollider, "Runtime/Terrain/TerrainCollider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(TerrainCollider)

TerrainCollider::TerrainCollider(MemoryLabel label) : Collider(label), m_Node(this), m_InverseSize(1, 1, 1)
{
}

TerrainCollider::~TerrainCollider()
{
    Cleanup();
    m_Node.Unlink();
}

// The data going away takes the shape along before its height field goes.
void TerrainCollider::InitializeClass()
{
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnTerrainChanged,
        [](Zorvo::Component* receiver, int, MessageData& data) {
            if (data.GetInt() == kTerrainDataDestroyed)
                static_cast<TerrainCollider*>(receiver)->Cleanup();
        },
        kMessageParameterInt);
}

TerrainData* TerrainCollider::GetTerrainData() const
{
    return m_TerrainData;
}

void TerrainCollider::SetTerrainData(PPtr<TerrainData> terrain)
{
    if (terrain == m_TerrainData)
        return;
    m_TerrainData = terrain;
    Create(nullptr);
}

Vector2f TerrainCollider::RaycastTexCoord(const Vector2f&, const Vector3f& point, uint32_t, int) const
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? gameObject->FindComponentExact<Transform>() : nullptr;
    const Vector3f origin = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    return Vector2f((point.x - origin.x) * m_InverseSize.x, (point.z - origin.z) * m_InverseSize.z);
}

void TerrainCollider::Create(const Rigidbody* ignoreRigidbody)
{
    Cleanup();
    TerrainData* terrain = m_TerrainData;
    if (terrain == nullptr || terrain->GetHeightmap().GetNxHeightField() == nullptr)
        return;
    const Vector3f size = terrain->GetHeightmap().GetSize();
    m_InverseSize = Vector3f(1.0f / size.x, 1.0f / size.y, 1.0f / size.z);
    Collider::Create(ignoreRigidbody);
    if (GetShape() == nullptr)
        return;
    terrain->GetHeightmap().AddCollider(m_Node);
    if (m_CreateTreeColliders && IsWorldPlaying())
        CreateTreeColliders();
}

int TerrainCollider::GetMaterialIndex() const
{
    TerrainData* terrain = m_TerrainData;
    return terrain != nullptr ? terrain->GetHeightmap().GetMaterialIndex() : 0;
}

Quaternionf TerrainCollider::WorldRotation(const Transform&) const
{
    return Quaternionf::identity;
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    ReleaseTreeColliders();
    m_Node.Unlink();
}

void TerrainCollider::ReleaseTreeColliders()
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene != nullptr)
        for (PhysicsKit::Actor* actor : m_TreeActors)
            scene->releaseActor(*actor);
    m_TreeActors.clear();
}

void TerrainCollider::CreateTreeColliders()
{
    TerrainData* terrain = m_TerrainData;
    PhysicsKit::Scene* scene = GetPhysicsScene();
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    if (terrain == nullptr || scene == nullptr || gameObject == nullptr)
        return;
    const TreeDatabase& trees = terrain->GetTreeDatabase();
    const Vector3f size = terrain->GetHeightmap().GetSize();
    const Transform* transform = gameObject->FindComponentExact<Transform>();
    const Vector3f origin = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    PhysicsKit::ShapeDesc shape;
    shape.type = PhysicsKit::kShapeCapsule;
    shape.materialIndex = GetShape()->getMaterial();
    shape.userData = static_cast<Collider*>(this);
    const int reportGroup = ContactReportGroup(*gameObject);
    const int prototypes = static_cast<int>(trees.GetTreePrototypes().size());
    for (const TreeInstance& tree : trees.GetInstances())
    {
        if (tree.index < 0 || tree.index >= prototypes)
        {
            ErrorStringObject("Prototype for tree missing.", GetInstanceID());
            continue;
        }
        Zorvo::GameObject* prefab = trees.GetTreePrototypes()[tree.index].prefab;
        const auto* capsule = prefab != nullptr ? static_cast<CapsuleCollider*>(prefab->FindComponent(CapsuleCollider::kClassID))
                                                : nullptr;
        if (capsule == nullptr)
            continue;
        const float width = std::fabs(tree.widthScale);
        shape.radius = std::max(1e-5f, capsule->GetRadius() * width);
        shape.height = std::max(1e-5f, std::max(1e-5f, std::fabs(capsule->GetHeight() * tree.heightScale)) -
                                           2.0f * capsule->GetRadius() * width);
        shape.group = prefab->GetLayer();
        const Vector3f& c = capsule->GetCenter();
        const Vector3f position = origin + Vector3f(tree.position.x * size.x, tree.position.y * size.y, tree.position.z * size.z) +
                                  Vector3f(c.x * tree.widthScale, c.y * tree.heightScale, c.z * tree.widthScale);
        PhysicsKit::ActorDesc actor;
        actor.position = PhysicsKit::Vec3{position.x, position.y, position.z};
        PhysicsKit::Actor* made = scene->createActor(actor);
        if (made == nullptr || made->createShape(shape) == nullptr)
        {
            if (made != nullptr)
                scene->releaseActor(*made);
            ErrorStringObject("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?",
                              GetInstanceID());
            ReleaseTreeColliders();
            return;
        }
        made->setActorGroup(reportGroup);
        m_TreeActors.push_back(made);
    }
}

bool TerrainCollider::FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f&) const
{
    TerrainData* terrain = m_TerrainData;
    if (terrain == nullptr)
        return false;
    Heightmap& map = terrain->GetHeightmap();
    desc.type = PhysicsKit::kShapeHeightField;
    desc.heightField = map.GetNxHeightField();
    desc.heightScale = map.GetScale().y / Heightmap::kMaxSample;
    desc.rowScale = map.GetScale().x;
    desc.columnScale = map.GetScale().z;
    return desc.heightField != nullptr;
}
