#include "Runtime/Terrain/TerrainCollider.h"

#include "Platform/PhysicsKit/HeightFieldKit.h"
#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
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

void TerrainCollider::Create(const Rigidbody* ignoreRigidbody)
{
    Cleanup();
    TerrainData* terrain = m_TerrainData;
    if (terrain == nullptr || terrain->GetHeightmap().GetNxHeightField() == nullptr)
        return;
    const Vector3f size = terrain->GetHeightmap().GetSize();
    m_InverseSize = Vector3f(1.0f / size.x, 1.0f / size.y, 1.0f / size.z);
    Collider::Create(ignoreRigidbody);
    if (GetShape() != nullptr)
        terrain->GetHeightmap().AddCollider(m_Node);
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    m_Node.Unlink();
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
