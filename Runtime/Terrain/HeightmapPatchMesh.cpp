// The heightmap's side of the patch meshes: vertices, normals across
// neighbouring terrains, and the shared index strips.

#include "Runtime/Terrain/Heightmap.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Terrain/PatchIndexStrips.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"

namespace
{
constexpr int kPatchVertices = Heightmap::kPatchSamples * Heightmap::kPatchSamples;

const Heightmap* NeighborMap(TerrainRenderer*& renderer, TerrainRenderer::Neighbor side)
{
    TerrainRenderer* neighbor = renderer != nullptr ? renderer->GetNeighbor(side) : nullptr;
    TerrainData* terrain = neighbor != nullptr ? neighbor->GetTerrainData() : nullptr;
    if (terrain == nullptr)
        return nullptr;
    renderer = neighbor;
    return &terrain->GetHeightmap();
}
}

float Heightmap::GetHeightAcrossNeighbors(const Heightmap* map, int x, int z, TerrainRenderer* renderer)
{
    // Neighbours share their edge row: sample -1 here is sample width - 2 of the -x neighbour.
    if (x < 0)
        if (const Heightmap* next = NeighborMap(renderer, TerrainRenderer::kLeft))
        {
            map = next;
            x += map->m_Width - 1;
        }
    if (x >= map->m_Width)
    {
        const int width = map->m_Width;
        if (const Heightmap* next = NeighborMap(renderer, TerrainRenderer::kRight))
        {
            x -= width - 1;
            map = next;
        }
    }
    if (z < 0)
        if (const Heightmap* next = NeighborMap(renderer, TerrainRenderer::kBottom))
        {
            map = next;
            z += map->m_Height - 1;
        }
    if (z >= map->m_Height)
    {
        const int height = map->m_Height;
        if (const Heightmap* next = NeighborMap(renderer, TerrainRenderer::kTop))
        {
            z -= height - 1;
            map = next;
        }
    }
    return map->GetHeight(x, z);
}

void Heightmap::UpdatePatchMesh(Mesh& mesh, int px, int pz, int level, TerrainRenderer* renderer) const
{
    const int step = 1 << level;
    Vector3f positions[kPatchVertices];
    Vector3f normals[kPatchVertices];
    Vector2f uvs[kPatchVertices];
    const float toWorld = m_Scale.y / kMaxSample;
    for (int i = 0; i < kPatchSamples; ++i)
        for (int j = 0; j < kPatchSamples; ++j)
        {
            const int x = (px * (kPatchSamples - 1) + i) * step;
            const int z = (pz * (kPatchSamples - 1) + j) * step;
            const int vertex = kPatchSamples * i + j;
            positions[vertex] = Vector3f(x * m_Scale.x, GetRawHeight(x, z) * toWorld, z * m_Scale.z);
            uvs[vertex] = Vector2f(static_cast<float>(x) / (m_Width - 1), static_cast<float>(z) / (m_Height - 1));
            normals[vertex] = CalculateNormalAcrossNeighbors(x, z, renderer);
        }
    mesh.SetVertices(positions, kPatchVertices);
    mesh.SetNormals(normals, kPatchVertices);
    mesh.SetUv(0, uvs, kPatchVertices);
    mesh.SetBounds(GetPatchBounds(px, pz, level));
}

void Heightmap::SetPatchIndexStrip(Mesh& mesh, int edgeMask)
{
    const PatchIndexStrip strip = GetPatchIndexStrip(edgeMask);
    if (mesh.GetSubMeshCount() != 1)
        mesh.SetSubMeshCount(1);
    mesh.SetTriangles(strip.indices, static_cast<int>(strip.count), 0, kIndices16Bit | kIndicesAreStrip);
}
