#include "Runtime/Terrain/DetailDatabase.h"

#include <algorithm>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2DAtlas.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/LoadingThreadTextures.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The detail-resolution setter's bounds. A side of 1024 patches keeps the patch records
// of a script's largest request near 60 MB.
constexpr int kMinimumPatchSamples = 8;
constexpr int kMaximumPatchSamples = 1000;
constexpr int kMaximumPatchCount = 1024;
constexpr int kMaximumAtlasSize = 2048;
constexpr char kZeroResolution[] = "Terrain has zero detail resolution";

// The patches' own coordinates clamp to the grid, the local ones to the patch.
struct PatchRange
{
    int first, last;
};

// In 64 bits: a script's base plus length may pass the int range.
PatchRange PatchesCovering(int64_t base, int64_t length, int64_t samples, int64_t patchCount)
{
    return {static_cast<int>(std::clamp<int64_t>(base / samples, 0, patchCount - 1)),
            static_cast<int>(std::clamp<int64_t>((base + length) / samples, 0, patchCount - 1))};
}

// A grass quad, or the prefab's mesh with the material's main texture; false leaves the prototype empty.
bool BuildSourceMesh(DetailPrototype& prototype, Texture2D*& texture)
{
    if (!prototype.usePrototypeMesh)
    {
        texture = prototype.prototypeTexture;
        if (texture == nullptr)
            return false;
        const ColorRGBA32 foot(160, 160, 160, 0), top(255, 255, 255, 255);
        prototype.vertices = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0), Vector3f(0.5f, 0, 0)};
        prototype.uvs = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
        prototype.colors = {foot, top, top, foot};
        // Lit grass rotates its source normals, so the quad gets upright ones.
        prototype.normals.assign(4, Vector3f(0, 1, 0));
        prototype.triangles = {0, 1, 2, 2, 3, 0};
        return true;
    }
    Zorvo::GameObject* object = prototype.prototype;
    if (object == nullptr)
        return false;
    const auto* renderer = static_cast<const Renderer*>(object->FindComponent(Renderer::kClassID));
    const auto* filter = static_cast<const MeshFilter*>(object->FindComponent(MeshFilter::kClassID));
    if (renderer == nullptr || filter == nullptr || renderer->GetMaterialCount() != 1)
        return false;
    const Zorvo::Material* material = renderer->GetMaterial(0);
    const Mesh* mesh = filter->GetSharedMesh();
    if (material == nullptr || mesh == nullptr)
        return false;
    const VertexData& data = mesh->GetVertexData();
    const int count = mesh->GetVertexCount();
    if (count == 0 || !data.HasChannel(kShaderChannelVertex) || !data.HasChannel(kShaderChannelTexCoord0))
        return false;
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    if (triangles.empty())
        return false;
    const auto positions = data.GetChannelBegin<Vector3f>(kShaderChannelVertex);
    const auto normals = data.GetChannelBegin<Vector3f>(kShaderChannelNormal);
    const bool hasNormals = data.HasChannel(kShaderChannelNormal);
    for (size_t i = 0; i < static_cast<size_t>(count); ++i)
    {
        prototype.vertices.push_back(positions[i]);
        prototype.normals.push_back(hasNormals ? normals[i] : Vector3f(0, 1, 0));
    }
    mesh->GetUv(0, prototype.uvs);
    if (data.HasChannel(kShaderChannelColor))
        mesh->GetColors32(prototype.colors);
    else
        prototype.colors.assign(count, ColorRGBA32(255, 255, 255, 255));
    prototype.triangles.assign(triangles.begin(), triangles.end());
    Object* mainTexture = material->GetTexture(FastPropertyName("_MainTex"));
    texture = mainTexture != nullptr && Object::IsDerivedFrom(*mainTexture, Texture2D::kClassID) ? static_cast<Texture2D*>(mainTexture)
                                                                                        : nullptr;
    return true;
}

void ClearSourceMesh(DetailPrototype& prototype)
{
    prototype.vertices.clear();
    prototype.normals.clear();
    prototype.uvs.clear();
    prototype.colors.clear();
    prototype.triangles.clear();
}
}

DetailDatabase::DetailDatabase(TerrainData* terrain, TreeDatabase* treeDatabase)
    : m_PrototypesDirty(true),
      m_TerrainData(terrain),
      m_TreeDatabase(treeDatabase),
      m_PatchCount(0),
      m_PatchSamples(kMinimumPatchSamples),
      m_AtlasTexture(nullptr),
      WavingGrassTint(0.7f, 0.6f, 0.5f, 0.0f),
      m_WavingGrassStrength(0.5f),
      m_WavingGrassAmount(0.5f),
      m_WavingGrassSpeed(0.5f)
{
    m_Random.SetSeed(0);
}

DetailDatabase::~DetailDatabase()
{
    if (m_AtlasTexture != nullptr)
        DestroySingleObject(m_AtlasTexture);
}

bool DetailDatabase::IsConsistent() const
{
    if (m_PatchCount < 0 || m_PatchCount > kMaximumPatchCount || m_PatchSamples < kMinimumPatchSamples ||
        m_PatchSamples > kMaximumPatchSamples || m_DetailPrototypes.size() > kMaxDetailPrototypes)
        return false;
    if (m_Patches.size() != static_cast<size_t>(m_PatchCount) * m_PatchCount)
        return false;
    const size_t samples = static_cast<size_t>(m_PatchSamples) * m_PatchSamples;
    for (const DetailPatch& patch : m_Patches)
    {
        if (patch.numberOfObjects.size() != patch.layerIndices.size() * samples)
            return false;
        for (uint8_t layer : patch.layerIndices)
            if (layer >= m_DetailPrototypes.size())
                return false;
    }
    return true;
}

void DetailDatabase::ResetToEmpty()
{
    m_Patches.clear();
    m_DetailPrototypes.clear();
    m_PatchCount = 0;
    m_PatchSamples = kMinimumPatchSamples;
    m_RandomRotations.clear();
    m_PreloadTextureAtlasData.clear();
    m_PrototypesDirty = true;
}

void DetailDatabase::NotifyUsers(int flags)
{
    if (m_TerrainData != nullptr)
        m_TerrainData->UpdateUsers(flags);
}

void DetailDatabase::SetDetailResolution(int resolution, int resolutionPerPatch)
{
    m_PatchCount = resolutionPerPatch > 0 ? std::clamp(resolution / resolutionPerPatch, 0, kMaximumPatchCount) : 0;
    m_PatchSamples = std::clamp(resolutionPerPatch, kMinimumPatchSamples, kMaximumPatchSamples);
    if (m_PatchSamples != resolutionPerPatch)
        ReportTerrainValueTaken(m_TerrainData, "detailResolutionPerPatch", resolutionPerPatch, kMinimumPatchSamples,
                                kMaximumPatchSamples, m_PatchSamples);
    if (resolution < 0 || (resolutionPerPatch > 0 && resolution / resolutionPerPatch > kMaximumPatchCount))
        ReportTerrainValueTaken(m_TerrainData, "detailResolution", resolution, 0, kMaximumPatchCount * m_PatchSamples,
                                m_PatchCount * m_PatchSamples);
    m_Patches.assign(static_cast<size_t>(m_PatchCount) * m_PatchCount, DetailPatch());
}

template<class Visit>
void DetailDatabase::ForEachPatchInRange(int xBase, int yBase, int width, int height, Visit visit) const
{
    const int S = m_PatchSamples, N = m_PatchCount;
    const PatchRange columns = PatchesCovering(xBase, width, S, N);
    const PatchRange rows = PatchesCovering(yBase, height, S, N);
    for (int py = rows.first; py <= rows.last; ++py)
        for (int px = columns.first; px <= columns.last; ++px)
        {
            // A rectangle starting beyond the last patch would otherwise keep that patch's last sample,
            // at a negative place in the caller's array.
            const int64_t left = static_cast<int64_t>(xBase) - px * S, bottom = static_cast<int64_t>(yBase) - py * S;
            const int x0 = static_cast<int>(std::max<int64_t>(left, 0)), x1 = static_cast<int>(std::min<int64_t>(left + width, S));
            const int y0 = static_cast<int>(std::max<int64_t>(bottom, 0)), y1 = static_cast<int>(std::min<int64_t>(bottom + height, S));
            if (x0 >= x1 || y0 >= y1)
                continue;
            // Entry of local sample (lx, ly) in the caller's array.
            const auto entry = [=](int lx, int ly) {
                return static_cast<size_t>(ly - bottom) * static_cast<size_t>(width) + static_cast<size_t>(lx - left);
            };
            visit(px + py * N, x0, x1, y0, y1, entry);
        }
}

void DetailDatabase::SetLayer(int xBase, int yBase, int width, int height, int layer, const int* counts)
{
    if (layer < 0 || layer >= static_cast<int>(m_DetailPrototypes.size()))
    {
        ErrorString("Detail index out of bounds in DetailDatabase.SetLayers");
        return;
    }
    if (m_PatchCount <= 0)
    {
        ErrorString(kZeroResolution);
        return;
    }
    const size_t S = static_cast<size_t>(m_PatchSamples), samples = S * S;
    ForEachPatchInRange(xBase, yBase, width, height, [&](int index, int x0, int x1, int y0, int y1, auto entry) {
        DetailPatch& patch = m_Patches[static_cast<size_t>(index)];
        auto slot = std::find(patch.layerIndices.begin(), patch.layerIndices.end(), static_cast<uint8_t>(layer));
        if (slot == patch.layerIndices.end())
        {
            patch.layerIndices.push_back(static_cast<uint8_t>(layer));
            patch.numberOfObjects.resize(patch.numberOfObjects.size() + samples, 0);
            slot = patch.layerIndices.end() - 1;
        }
        const size_t k = static_cast<size_t>(slot - patch.layerIndices.begin());
        uint8_t* stored = patch.numberOfObjects.data() + k * samples;
        for (int ly = y0; ly < y1; ++ly)
            for (int lx = x0; lx < x1; ++lx)
            {
                const auto value = static_cast<uint8_t>(std::clamp(counts[entry(lx, ly)], 0, 255));
                uint8_t& count = stored[ly * S + lx];
                if (count != value)
                {
                    count = value;
                    patch.dirty = true;
                }
            }
        if (std::all_of(stored, stored + samples, [](uint8_t c) { return c == 0; }))
        {
            patch.numberOfObjects.erase(patch.numberOfObjects.begin() + static_cast<std::ptrdiff_t>(k * samples),
                                        patch.numberOfObjects.begin() + static_cast<std::ptrdiff_t>((k + 1) * samples));
            patch.layerIndices.erase(slot);
        }
    });
    NotifyUsers(kDetailLayerChanged);
    ResetDirtyDetails();
}

void DetailDatabase::GetLayer(int xBase, int yBase, int width, int height, int layer, int* counts) const
{
    if (m_PatchCount <= 0)
    {
        ErrorString(kZeroResolution);
        return;
    }
    const size_t S = static_cast<size_t>(m_PatchSamples), samples = S * S;
    ForEachPatchInRange(xBase, yBase, width, height, [&](int index, int x0, int x1, int y0, int y1, auto entry) {
        const DetailPatch& patch = m_Patches[static_cast<size_t>(index)];
        for (size_t k = 0; k < patch.layerIndices.size(); ++k)
        {
            if (patch.layerIndices[k] != layer)
                continue;
            const uint8_t* stored = patch.numberOfObjects.data() + k * samples;
            for (int ly = y0; ly < y1; ++ly)
                for (int lx = x0; lx < x1; ++lx)
                    counts[entry(lx, ly)] = stored[ly * S + lx];
        }
    });
}

int DetailDatabase::GetSupportedLayers(int xBase, int yBase, int width, int height, int* out) const
{
    if (m_PatchCount < 1)
    {
        ErrorString(kZeroResolution);
        return 0;
    }
    bool used[kMaxDetailPrototypes] = {};
    ForEachPatchInRange(xBase, yBase, width, height, [&](int index, int, int, int, int, auto) {
        for (uint8_t layer : m_Patches[static_cast<size_t>(index)].layerIndices)
            used[layer] = true;
    });
    int found = 0;
    for (int layer = 0; layer < kMaxDetailPrototypes; ++layer)
        if (used[layer])
        {
            if (out != nullptr)
                out[found] = layer;
            ++found;
        }
    return found;
}

void DetailDatabase::SetDetailPrototypes(const std::vector<DetailPrototype>& prototypes)
{
    m_DetailPrototypes = prototypes;
    if (m_DetailPrototypes.size() > kMaxDetailPrototypes)
    {
        ErrorString("A terrain holds at most 256 detail prototypes; the rest are dropped");
        m_DetailPrototypes.resize(kMaxDetailPrototypes);
    }
    // Layers of prototypes that are gone would index past the list.
    const size_t samples = static_cast<size_t>(m_PatchSamples) * m_PatchSamples;
    for (DetailPatch& patch : m_Patches)
        for (size_t k = patch.layerIndices.size(); k-- > 0;)
            if (patch.layerIndices[k] >= m_DetailPrototypes.size())
            {
                patch.layerIndices.erase(patch.layerIndices.begin() + static_cast<std::ptrdiff_t>(k));
                patch.numberOfObjects.erase(patch.numberOfObjects.begin() + static_cast<std::ptrdiff_t>(k * samples),
                                            patch.numberOfObjects.begin() + static_cast<std::ptrdiff_t>((k + 1) * samples));
            }
    RefreshPrototypes();
    NotifyUsers(kPrototypesChanged);
}

void DetailDatabase::RemoveDetailPrototype(int)
{
    ErrorString("only implemented in editor");
}

void DetailDatabase::MapUvsThroughAtlasRects()
{
    for (size_t i = 0; i < m_DetailPrototypes.size() && i < m_AtlasRects.size(); ++i)
    {
        const Rectf& rect = m_AtlasRects[i];
        for (Vector2f& uv : m_DetailPrototypes[i].uvs)
            uv = Vector2f(rect.x + uv.x * rect.width, rect.y + uv.y * rect.height);
    }
    m_PrototypesDirty = false;
}

void DetailDatabase::RefreshPrototypes()
{
    std::vector<Texture2D*> textures(m_DetailPrototypes.size(), nullptr);
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
    {
        ClearSourceMesh(m_DetailPrototypes[i]);
        if (!BuildSourceMesh(m_DetailPrototypes[i], textures[i]))
        {
            ClearSourceMesh(m_DetailPrototypes[i]);
            textures[i] = nullptr;
        }
    }
    // Packed while loading: the atlas only joins the objects now, on the main thread.
    if (m_AtlasTexture != nullptr && m_AtlasTexture->GetInstanceID() == 0)
    {
        Object::AllocateAndAssignInstanceID(m_AtlasTexture);
        m_AtlasTexture->SetHideFlags(HideAndDontSave);
        m_AtlasTexture->SetWrapMode(1);
        MapUvsThroughAtlasRects();
        m_AtlasTexture->AfterLoad(0);
        return;
    }
    if (m_AtlasTexture == nullptr)
    {
        m_AtlasTexture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTerrain, CreateLocked));
        m_AtlasTexture->Reset();
        m_AtlasTexture->ResizeWithFormat(2, 2, kTexFormatARGB32, true);
        m_AtlasTexture->SetHideFlags(HideAndDontSave);
        m_AtlasTexture->SetWrapMode(1);
        m_AtlasTexture->AfterLoad(0);
    }
    m_AtlasRects.assign(textures.size(), Rectf(0, 0, 0, 0));
    if (!textures.empty())
        PackTexture2DAtlas(*m_AtlasTexture, textures, kMaximumAtlasSize, 0, true, false, m_AtlasRects.data());
    MapUvsThroughAtlasRects();
}

void DetailDatabase::SetupPreloadedAtlas()
{
    if (m_PreloadTextureAtlasData.empty() || m_AtlasTexture != nullptr)
        return;
    std::vector<Texture2D*> textures;
    textures.reserve(m_PreloadTextureAtlasData.size());
    for (const PPtr<Texture2D>& entry : m_PreloadTextureAtlasData)
    {
        Texture2D* texture = FindOrLoadTexture(entry);
        if (texture == nullptr)
            return;
        textures.push_back(texture);
    }
    // No instance ID yet: the main thread registers it when it refreshes the prototypes.
    m_AtlasTexture = static_cast<Texture2D*>(Texture2D::Produce(kMemTerrain, CreateDeferredRegistration));
    m_AtlasTexture->Reset();
    m_AtlasRects.assign(textures.size(), Rectf(0, 0, 0, 0));
    PackTexture2DAtlas(*m_AtlasTexture, textures, kMaximumAtlasSize, 0, false, false, m_AtlasRects.data());
}

void DetailDatabase::RefreshPrototypesIfDirty()
{
    if (m_PrototypesDirty)
        RefreshPrototypes();
}

void DetailDatabase::ResetDirtyDetails()
{
    for (DetailPatch& patch : m_Patches)
        patch.dirty = false;
}

bool DetailDatabase::IsPatchEmpty(int x, int y) const
{
    return m_Patches[static_cast<size_t>(x + y * m_PatchCount)].numberOfObjects.empty();
}

bool DetailDatabase::IsPatchDirty(int x, int y) const
{
    return m_Patches[static_cast<size_t>(x + y * m_PatchCount)].dirty;
}
