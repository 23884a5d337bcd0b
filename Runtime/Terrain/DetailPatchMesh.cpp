#include "Runtime/Terrain/DetailPatchMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/PerlinNoise.h"

namespace
{
// The 8 x 8 Bayer matrix, built from [[0, 2], [3, 1]] by doubling.
struct BayerTable
{
    int values[8][8];
    BayerTable()
    {
        values[0][0] = 0;
        for (int size = 1; size < 8; size *= 2)
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                {
                    const int v = 4 * values[y][x];
                    values[y][x] = v;
                    values[y][x + size] = v + 2;
                    values[y + size][x] = v + 3;
                    values[y + size][x + size] = v + 1;
                }
    }
};

bool TakesPart(const DetailPrototype& prototype, int mode)
{
    return prototype.renderMode == mode && !prototype.vertices.empty();
}

// The generator's next value as a number in [0, 1).
float Random01(Rand& random)
{
    return static_cast<float>(random.Get() & 0x7FFFFF) * (1.0f / 8388608.0f);
}

struct PatchBuffers
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uv0;
    std::vector<Vector2f> uv1;
    std::vector<Vector4f> tangents;
    std::vector<uint16_t> indices;
};

// The grass quad's corner offsets a billboard's vertices carry to the shader.
Vector4f CornerOffset(size_t vertex, float halfWidth, float height)
{
    const float offsets[4][2] = {{-halfWidth, 0}, {-halfWidth, height}, {halfWidth, height}, {halfWidth, 0}};
    return vertex < 4 ? Vector4f(offsets[vertex][0], offsets[vertex][1], 0, 0) : Vector4f(0, 0, 0, 0);
}
}

float DetailPatchMesh::DitherThreshold(int x, int y)
{
    static const BayerTable table;
    return (static_cast<float>(table.values[y & 7][x & 7]) + 0.5f) / 64.0f;
}

DetailPatchMesh::Counts DetailPatchMesh::CountPatch(const DetailDatabase& database, const DetailPatch& patch, int mode,
                                                    float density)
{
    Counts totals;
    const int S = database.GetPatchSamples();
    const auto& prototypes = database.GetDetailPrototypes();
    for (size_t layer = 0; layer < patch.layerIndices.size(); ++layer)
    {
        const DetailPrototype& prototype = prototypes[patch.layerIndices[layer]];
        if (!TakesPart(prototype, mode))
            continue;
        const uint8_t* counts = patch.numberOfObjects.data() + layer * S * S;
        int objects = 0;
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
                if (const int c = counts[y * S + x]; c > 0)
                    objects += static_cast<int>(c * density + DitherThreshold(x, y));
        const int vertices = static_cast<int>(prototype.vertices.size());
        objects = std::min(objects, (kMaxVertices - totals.vertices) / vertices);
        totals.vertices += objects * vertices;
        totals.indices += objects * static_cast<int>(prototype.triangles.size());
    }
    return totals;
}

Mesh* DetailPatchMesh::CreatePatchMesh(DetailDatabase& database, const Heightmap& heightmap, int patchX, int patchY,
                                       int mode, float density)
{
    const DetailPatch& patch = database.GetPatches()[static_cast<size_t>(patchX + patchY * database.GetPatchCount())];
    const Counts counts = CountPatch(database, patch, mode, density);
    if (counts.vertices == 0 || counts.indices == 0)
        return nullptr;
    auto* mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemTerrain, CreateLocked));
    mesh->Reset();
    mesh->AfterLoad(4);
    mesh->SetHideFlags(HideAndDontSave);
    GeneratePatchMesh(database, heightmap, *mesh, patchX, patchY, mode, density);
    return mesh;
}

void DetailPatchMesh::GeneratePatchMesh(DetailDatabase& database, const Heightmap& heightmap, Mesh& mesh, int patchX,
                                        int patchY, int mode, float density)
{
    const int S = database.GetPatchSamples(), N = database.GetPatchCount();
    const DetailPatch& patch = database.GetPatches()[static_cast<size_t>(patchX + patchY * N)];
    const auto& prototypes = database.GetDetailPrototypes();
    const Vector3f size = heightmap.GetSize();
    Rand& random = database.GetRandom();
    PatchBuffers out;
    float halfWidthMax = 0, heightMax = 0;
    for (size_t layer = 0; layer < patch.layerIndices.size(); ++layer)
    {
        const DetailPrototype& prototype = prototypes[patch.layerIndices[layer]];
        if (!TakesPart(prototype, mode))
            continue;
        const int V = static_cast<int>(prototype.vertices.size());
        const uint8_t* counts = patch.numberOfObjects.data() + layer * S * S;
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
            {
                const int c = counts[y * S + x];
                if (c == 0)
                    continue;
                random.SetSeed(static_cast<uint32_t>(layer * S * S + y * S + x + 1013 * (N * patchX + patchY)));
                const int base = static_cast<int>(out.positions.size());
                const int m = std::min(c, (kMaxVertices - base) / V);
                const int k = static_cast<int>(m * density + DitherThreshold(x, y));
                for (int object = 0; object < k; ++object)
                {
                    const float xn = (patchX * S + x + Random01(random)) / static_cast<float>(N * S);
                    const float zn = (patchY * S + y + Random01(random)) / static_cast<float>(N * S);
                    const Vector3f p(xn * size.x, heightmap.GetInterpolatedHeight(xn, zn), zn * size.z);
                    const float n = PerlinNoise::Noise01(p.x * prototype.noiseSpread, p.z * prototype.noiseSpread);
                    const ColorRGBA32 tint(prototype.dryColor * (1.0f - n) + prototype.healthyColor * n);
                    const size_t first = out.positions.size();
                    for (int j = 0; j < V; ++j)
                    {
                        out.uv0.push_back(prototype.uvs[static_cast<size_t>(j)]);
                        out.uv1.push_back(Vector2f(xn, zn));
                        out.colors.push_back(prototype.colors[static_cast<size_t>(j)] * tint);
                    }
                    if (mode == kDetailBillboard)
                    {
                        const float halfWidth = 0.5f * (prototype.minWidth + n * (prototype.maxWidth - prototype.minWidth));
                        const float height = prototype.minHeight + n * (prototype.maxHeight - prototype.minHeight);
                        halfWidthMax = std::max(halfWidthMax, halfWidth);
                        heightMax = std::max(heightMax, height);
                        const Vector3f normal = heightmap.GetInterpolatedNormal(xn, zn);
                        for (int j = 0; j < V; ++j)
                        {
                            out.positions.push_back(p);
                            out.normals.push_back(normal);
                            out.tangents.push_back(CornerOffset(static_cast<size_t>(j), halfWidth, height));
                        }
                    }
                    else
                    {
                        const float yaw = Random01(random) * 2.0f * static_cast<float>(M_PI);
                        const float widthScale = n * prototype.maxWidth + (1.0f - n) * prototype.minWidth;
                        const float heightScale = n * prototype.maxHeight + (1.0f - n) * prototype.minHeight;
                        const Quaternionf rotation = AxisAngleToQuaternion(Vector3f(0, 1, 0), yaw);
                        Matrix4x4f matrix;
                        matrix.SetTRS(p, rotation, Vector3f(widthScale, heightScale, widthScale));
                        const Vector3f groundNormal = heightmap.GetInterpolatedNormal(xn, zn);
                        for (int j = 0; j < V; ++j)
                        {
                            out.positions.push_back(matrix.MultiplyPoint3(prototype.vertices[static_cast<size_t>(j)]));
                            out.normals.push_back(mode == kDetailMeshLit
                                                      ? RotateVectorByQuat(rotation, prototype.normals[static_cast<size_t>(j)])
                                                      : groundNormal);
                        }
                    }
                    for (uint16_t index : prototype.triangles)
                        out.indices.push_back(static_cast<uint16_t>(index + first));
                }
            }
    }
    const int count = static_cast<int>(out.positions.size());
    mesh.Clear(true);
    mesh.SetVertices(out.positions.data(), count);
    mesh.SetNormals(out.normals.data(), count);
    mesh.SetColors32(out.colors.data(), count);
    mesh.SetUv(0, out.uv0.data(), count);
    mesh.SetUv(1, out.uv1.data(), count);
    if (mode == kDetailBillboard)
        mesh.SetTangents(out.tangents.data(), count);
    if (mesh.GetSubMeshCount() != 1)
        mesh.SetSubMeshCount(1);
    mesh.SetTriangles(out.indices.data(), static_cast<int>(out.indices.size()), 0, kIndices16Bit);
    mesh.RecalculateBounds();
    if (mode == kDetailBillboard)
    {
        // Every vertex of a billboard sits at its foot; the shader spreads the quad from there.
        const AABB& bounds = mesh.GetBounds();
        const float w = std::max(halfWidthMax, heightMax);
        mesh.SetBounds(AABB(bounds.GetCenter() + Vector3f(0, heightMax / 2, 0),
                            bounds.GetExtent() + Vector3f(w, heightMax / 2, w)));
    }
}
