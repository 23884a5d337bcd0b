// The heightmap's physics height field and the colliders made on it.

#include "Runtime/Terrain/Heightmap.h"

#include <vector>

#include "Platform/PhysicsKit/HeightFieldKit.h"
#include "Runtime/Terrain/TerrainCollider.h"

namespace
{
// Row x, column z at x * columns + z, each with the material index and the tessellation flag.
std::vector<PhysicsKit::HeightFieldSample> Samples(const Heightmap& map, int xBase, int zBase, int width, int height)
{
    const uint8_t material = static_cast<uint8_t>(map.GetMaterialIndex() & 127);
    std::vector<PhysicsKit::HeightFieldSample> samples(static_cast<size_t>(width) * height);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            samples[static_cast<size_t>(i) * height + j] = {map.GetRawHeight(xBase + i, zBase + j),
                                                            static_cast<uint8_t>(material | 128), material};
    return samples;
}

PhysicsKit::HeightFieldDesc DescriptionOf(const Heightmap& map, const std::vector<PhysicsKit::HeightFieldSample>& samples)
{
    PhysicsKit::HeightFieldDesc desc;
    desc.nbRows = static_cast<uint32_t>(map.GetWidth());
    desc.nbColumns = static_cast<uint32_t>(map.GetHeight());
    desc.samples = samples.data();
    desc.convexEdgeThreshold = 4.0f;
    return desc;
}
}

int Heightmap::GetMaterialIndex() const
{
    PhysicMaterial* material = m_DefaultPhysicMaterial;
    return material != nullptr ? material->GetMaterialIndex() : 0;
}

Heightmap::~Heightmap()
{
    // Colliders still on the list lose their shapes before the field they are made of.
    for (auto it = m_Colliders.begin(); it != m_Colliders.end();)
    {
        TerrainCollider* collider = it->GetData();
        ++it;
        collider->Cleanup();
    }
    ReleaseNxHeightField();
}

PhysicsKit::HeightField* Heightmap::GetNxHeightField()
{
    if (m_NxHeightField == nullptr)
        CreateOrReloadNxHeightField();
    return m_NxHeightField;
}

void Heightmap::CreateOrReloadNxHeightField()
{
    if (m_Width < 2 || static_cast<size_t>(m_Width) * m_Height != m_Heights.size())
        return;
    const std::vector<PhysicsKit::HeightFieldSample> samples = Samples(*this, 0, 0, m_Width, m_Height);
    if (m_NxHeightField == nullptr)
        m_NxHeightField = PhysicsKit::createHeightField(DescriptionOf(*this, samples));
    else
        m_NxHeightField->loadFromDesc(DescriptionOf(*this, samples));
}

void Heightmap::ReloadNxHeightField()
{
    if (m_NxHeightField != nullptr)
        CreateOrReloadNxHeightField();
}

void Heightmap::ReleaseNxHeightField()
{
    if (m_NxHeightField != nullptr)
        PhysicsKit::releaseHeightField(*m_NxHeightField);
    m_NxHeightField = nullptr;
}

void Heightmap::UpdateNx()
{
    CreateOrReloadNxHeightField();
    RecreateColliders();
}

void Heightmap::RecreateColliders()
{
    // Create unlinks and relinks the collider at the front: take the next node first.
    std::vector<TerrainCollider*> colliders;
    for (auto it = m_Colliders.begin(); it != m_Colliders.end(); ++it)
        colliders.push_back(it->GetData());
    for (TerrainCollider* collider : colliders)
        collider->Create(nullptr);
}

void Heightmap::UpdateNxBlock(int xBase, int zBase, int width, int height)
{
    if (m_NxHeightField == nullptr)
        return;
    const std::vector<PhysicsKit::HeightFieldSample> samples = Samples(*this, xBase, zBase, width, height);
    m_NxHeightField->modifySamples(static_cast<uint32_t>(xBase), static_cast<uint32_t>(zBase),
                                   static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                   static_cast<uint32_t>(4 * height), samples.data());
    RecreateColliders();
}
