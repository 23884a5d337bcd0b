#include "Runtime/Terrain/TerrainRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
AABB MovedBy(const AABB& box, const Vector3f& offset)
{
    return AABB(box.GetCenter() + offset, box.GetExtent());
}
}

TerrainRenderer::TerrainRenderer(TerrainData& terrain, const Vector3f& position, int lightmapIndex)
    : m_Levels(terrain.GetHeightmap().GetLevels()),
      m_SplatMaterials(std::make_unique<SplatMaterials>(PPtr<TerrainData>(&terrain))),
      m_Position(position),
      m_CameraPosition(0, 0, 0),
      m_TerrainData(&terrain),
      m_LightmapIndex(lightmapIndex)
{
    BuildPatches();
}

TerrainRenderer::~TerrainRenderer()
{
    m_SplatMaterials->Cleanup();
    for (TerrainPatch& patch : m_Patches)
        ReleaseMesh(patch);
}

TerrainData* TerrainRenderer::GetTerrainData() const
{
    return m_TerrainData;
}

void TerrainRenderer::SetTerrainData(TerrainData* terrain)
{
    m_TerrainData = terrain;
}

void TerrainRenderer::ReleaseMeshes()
{
    for (TerrainPatch& patch : m_Patches)
    {
        if (patch.state == kPatchRender || patch.mesh != nullptr)
            ReleaseMesh(patch);
        patch.state = patch.previousState = kPatchNone;
    }
}

void TerrainRenderer::Dispose()
{
    ReleaseMeshes();
    m_SplatMaterials->Cleanup();
}

void TerrainRenderer::ReloadAll()
{
    ReleaseMeshes();
    m_SplatMaterials->Cleanup();
    TerrainData* terrain = m_TerrainData;
    // The driver releases a renderer whose data is gone; without data there is nothing to rebuild.
    if (terrain == nullptr)
    {
        m_Patches.clear();
        return;
    }
    m_Levels = terrain->GetHeightmap().GetLevels();
    m_SplatMaterials = std::make_unique<SplatMaterials>(m_TerrainData);
    BuildPatches();
}

void TerrainRenderer::BuildPatches()
{
    const Heightmap& map = m_TerrainData->GetHeightmap();
    m_Patches.assign(map.GetPatchCount(), TerrainPatch());
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int side = 1 << (m_Levels - level);
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x)
            {
                TerrainPatch& patch = m_Patches[map.GetPatchIndex(x, z, level)];
                patch.x = x;
                patch.z = z;
                patch.level = level;
                patch.error = map.GetPrecomputedError(x, z, level);
                patch.bounds = MovedBy(map.GetPatchBounds(x, z, level), m_Position);
            }
    }
}

void TerrainRenderer::ReloadPrecomputedError()
{
    const TerrainData* terrain = m_TerrainData;
    if (terrain == nullptr || terrain->GetHeightmap().GetPatchCount() != static_cast<int>(m_Patches.size()))
        return;
    for (TerrainPatch& patch : m_Patches)
        patch.error = terrain->GetHeightmap().GetPrecomputedError(patch.x, patch.z, patch.level);
}

void TerrainRenderer::ReloadBounds()
{
    const TerrainData* terrain = m_TerrainData;
    if (terrain == nullptr || terrain->GetHeightmap().GetPatchCount() != static_cast<int>(m_Patches.size()))
        return;
    for (TerrainPatch& patch : m_Patches)
        patch.bounds = MovedBy(terrain->GetHeightmap().GetPatchBounds(patch.x, patch.z, patch.level), m_Position);
}

void TerrainRenderer::SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right,
                                   TerrainRenderer* bottom)
{
    m_Neighbors[kLeft] = left;
    m_Neighbors[kTop] = top;
    m_Neighbors[kRight] = right;
    m_Neighbors[kBottom] = bottom;
}

TerrainPatch* TerrainRenderer::GetPatch(int x, int z, int level, TerrainRenderer** owner)
{
    if (level < 0)
        return nullptr;
    TerrainRenderer* renderer = this;
    while (renderer != nullptr && level <= renderer->m_Levels && !renderer->m_Patches.empty())
    {
        const int d = 1 << (renderer->m_Levels - level);
        if (x >= 0 && x < d && z >= 0 && z < d)
        {
            if (owner != nullptr)
                *owner = renderer;
            return &renderer->m_Patches[Heightmap::PatchIndex(renderer->m_Levels, x, z, level)];
        }
        const int e = d - 1;
        if (x == -1 && renderer->m_Neighbors[kLeft] != nullptr)
        {
            renderer = renderer->m_Neighbors[kLeft];
            x = e;
        }
        else if (x == d && renderer->m_Neighbors[kRight] != nullptr)
        {
            renderer = renderer->m_Neighbors[kRight];
            x = 0;
        }
        else if (z == d && renderer->m_Neighbors[kTop] != nullptr)
        {
            renderer = renderer->m_Neighbors[kTop];
            z = 0;
        }
        else if (z == -1 && renderer->m_Neighbors[kBottom] != nullptr)
        {
            renderer = renderer->m_Neighbors[kBottom];
            z = e;
        }
        else
            return nullptr;
    }
    return nullptr;
}

TerrainPatch* TerrainRenderer::GetChild(const TerrainPatch& patch, int index, TerrainRenderer** owner)
{
    return GetPatch(2 * patch.x + (index & 1), 2 * patch.z + (index >> 1), patch.level - 1, owner);
}

TerrainPatch* TerrainRenderer::GetParent(const TerrainPatch& patch, TerrainRenderer** owner)
{
    return GetPatch(patch.x / 2, patch.z / 2, patch.level + 1, owner);
}

TerrainPatch* TerrainRenderer::GetNeighborPatch(const TerrainPatch& patch, int direction, TerrainRenderer** owner)
{
    static const int kDx[4] = {-1, 1, 0, 0};
    static const int kDz[4] = {0, 0, 1, -1};
    return GetPatch(patch.x + kDx[direction], patch.z + kDz[direction], patch.level, owner);
}

float TerrainRenderer::DistanceSquared(const TerrainPatch& patch) const
{
    const Vector3f minimum = patch.bounds.GetCenter() - patch.bounds.GetExtent();
    const Vector3f maximum = patch.bounds.GetCenter() + patch.bounds.GetExtent();
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float p = m_CameraPosition[axis];
        const float outside = p < minimum[axis] ? minimum[axis] - p : (p > maximum[axis] ? p - maximum[axis] : 0.0f);
        sum += outside * outside;
    }
    return sum;
}

void TerrainRenderer::RenderStep1(Camera& camera, int maxLod, float pixelError, float basemapDistance)
{
    const float nearClip = camera.GetNear();
    const float pixelHeight = camera.GetPixelRect().height;
    const float halfFov = std::tan(camera.GetFov() * 0.5f * 3.14159265f / 180.0f);
    const float lodFactor = (nearClip / std::fabs(nearClip * halfFov)) / (2.0f * pixelError / pixelHeight);
    SelectPatches(camera.GetPosition(), lodFactor, maxLod, basemapDistance);
}

void TerrainRenderer::SelectPatches(const Vector3f& cameraPosition, float lodFactor, int maxLod, float basemapDistance)
{
    m_LodFactor = lodFactor;
    m_MaxLod = std::clamp(maxLod, 0, m_Levels);
    m_BasemapDistanceSquared = basemapDistance * basemapDistance;
    m_CameraPosition = cameraPosition;
    if (!m_Patches.empty())
        SelectLod(Root());
}

void TerrainRenderer::ClearDescendants(TerrainPatch& patch)
{
    for (int i = 0; i < 4 && patch.level > 0; ++i)
        if (TerrainPatch* child = GetChild(patch, i); child != nullptr && child->state != kPatchNone)
        {
            child->state = kPatchNone;
            ClearDescendants(*child);
        }
}

void TerrainRenderer::SelectLod(TerrainPatch& patch)
{
    const float d = DistanceSquared(patch);
    const float reach = m_LodFactor * patch.error;
    if (d > reach * reach || patch.level == m_MaxLod)
    {
        patch.state = kPatchRender;
        patch.near = d < m_BasemapDistanceSquared;
        ClearDescendants(patch);
        return;
    }
    patch.state = kPatchSplit;
    for (int i = 0; i < 4; ++i)
        if (TerrainPatch* child = GetChild(patch, i))
            SelectLod(*child);
}

void TerrainRenderer::RenderStep2()
{
    if (!m_Patches.empty())
        EnforceNeighborLevels(Root());
}

void TerrainRenderer::EnforceNeighborLevels(TerrainPatch& patch)
{
    if (patch.state == kPatchSplit)
    {
        for (int i = 0; i < 4; ++i)
            if (TerrainPatch* child = GetChild(patch, i))
                EnforceNeighborLevels(*child);
        return;
    }
    if (patch.state != kPatchRender)
        return;
    for (int direction = 0; direction < 4; ++direction)
    {
        TerrainRenderer* owner = this;
        TerrainPatch* neighbor = GetNeighborPatch(patch, direction, &owner);
        if (neighbor == nullptr || neighbor->state != kPatchNone)
            continue;
        TerrainPatch* parent = owner->GetParent(*neighbor);
        if (parent != nullptr && parent->state == kPatchNone)
            owner->ForceSplit(*parent);
    }
}

void TerrainRenderer::ForceSplit(TerrainPatch& patch)
{
    TerrainPatch* parent = GetParent(patch);
    if (parent == nullptr || patch.level >= m_Levels)
        return;
    if (parent->state == kPatchNone)
        ForceSplit(*parent);
    if (parent->state != kPatchRender)
        return;
    for (int i = 0; i < 4; ++i)
        if (TerrainPatch* child = GetChild(*parent, i))
        {
            child->state = kPatchRender;
            child->near = DistanceSquared(*child) < m_BasemapDistanceSquared;
            ClearDescendants(*child);
        }
    for (int i = 0; i < 4; ++i)
        if (TerrainPatch* child = GetChild(*parent, i))
            EnforceNeighborLevels(*child);
    parent->state = kPatchSplit;
}

void TerrainRenderer::RenderStep3(Camera& camera, int layer, bool castShadows)
{
    m_Camera = &camera;
    m_Layer = layer;
    m_CastShadows = castShadows;
    m_SplatMaterialArray = m_SplatMaterials->GetSplatMaterials(m_SplatMaterialCount);
    m_BasemapMaterial = m_SplatMaterials->GetBasemapMaterial();
    if (!m_Patches.empty())
        UpdatePatches(Root());
}

int TerrainRenderer::CalculateEdgeMask(const TerrainPatch& patch)
{
    int mask = 0;
    for (int direction = 0; direction < 4; ++direction)
    {
        const TerrainPatch* neighbor = GetNeighborPatch(patch, direction);
        if (neighbor == nullptr || neighbor->state == kPatchSplit || neighbor->state == kPatchRender)
            mask |= 1 << direction;
    }
    return mask;
}

void TerrainRenderer::UpdatePatches(TerrainPatch& patch)
{
    const int mask = CalculateEdgeMask(patch);
    if (patch.state == kPatchRender)
    {
        if (patch.previousState == kPatchRender && patch.mesh != nullptr)
        {
            if (patch.error == std::numeric_limits<float>::infinity())
                m_TerrainData->GetHeightmap().UpdatePatchMesh(*patch.mesh, patch.x, patch.z, patch.level, this);
            if (mask != patch.edgeMask)
            {
                Heightmap::SetPatchIndexStrip(*patch.mesh, mask);
                patch.edgeMask = mask;
            }
        }
        else
            CreatePatchMesh(patch, mask);
        DrawPatch(patch);
        if (patch.previousState == kPatchSplit)
            ReleaseDescendantMeshes(patch);
    }
    else if (patch.state == kPatchSplit)
    {
        if (patch.previousState == kPatchRender)
            ReleaseMesh(patch);
        for (int i = 0; i < 4; ++i)
            if (TerrainPatch* child = GetChild(patch, i))
                UpdatePatches(*child);
    }
    else
    {
        if (patch.previousState == kPatchSplit)
            ReleaseDescendantMeshes(patch);
        else if (patch.previousState == kPatchRender)
            ReleaseMesh(patch);
    }
    patch.previousState = patch.state;
}

void TerrainRenderer::ReleaseMesh(TerrainPatch& patch)
{
    if (patch.mesh != nullptr)
        DestroySingleObject(patch.mesh);
    patch.mesh = nullptr;
}

void TerrainRenderer::ReleaseDescendantMeshes(TerrainPatch& patch)
{
    for (int i = 0; i < 4 && patch.level > 0; ++i)
        if (TerrainPatch* child = GetChild(patch, i))
        {
            if (child->previousState == kPatchRender)
                ReleaseMesh(*child);
            else if (child->previousState == kPatchSplit)
                ReleaseDescendantMeshes(*child);
            child->previousState = kPatchNone;
        }
}

void TerrainRenderer::CreatePatchMesh(TerrainPatch& patch, int edgeMask)
{
    ReleaseMesh(patch);
    Mesh* mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemTerrain, CreateLocked));
    mesh->Reset();
    mesh->AfterLoad(4);
    mesh->SetHideFlags(DontSave);
    const Heightmap& map = m_TerrainData->GetHeightmap();
    mesh->SetBounds(map.GetPatchBounds(patch.x, patch.z, patch.level));
    map.UpdatePatchMesh(*mesh, patch.x, patch.z, patch.level, this);
    Heightmap::SetPatchIndexStrip(*mesh, edgeMask);
    patch.mesh = mesh;
    patch.edgeMask = edgeMask;
}

void TerrainRenderer::DrawPatch(const TerrainPatch& patch)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    const auto submit = [&](Zorvo::Material* material) {
        auto* renderer = new IntermediateRenderer(matrix, patch.mesh, PPtr<Zorvo::Material>(material), m_Layer, m_CastShadows,
                                                  true, 0);
        renderer->SetLightmapIndex(m_LightmapIndex);
        AddIntermediateRenderer(renderer, m_Camera);
    };
    if (patch.near)
        for (int i = 0; i < m_SplatMaterialCount; ++i)
            submit(m_SplatMaterialArray[i]);
    else
        submit(m_BasemapMaterial);
}

int TerrainRenderer::CountMeshes() const
{
    return static_cast<int>(std::count_if(m_Patches.begin(), m_Patches.end(),
                                          [](const TerrainPatch& patch) { return patch.mesh != nullptr; }));
}
