#include "Runtime/Terrain/DetailRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/ProjectionPlanes.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailPatchMesh.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
const char* const kDetailShaders[DetailRenderer::kModeCount] = {
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
    "Hidden/TerrainEngine/Details/Vertexlit",
    "Hidden/TerrainEngine/Details/WavingDoublePass",
};

struct DetailProperties
{
    FastPropertyName mainTex{"_MainTex"};
    FastPropertyName cutoff{"_Cutoff"};
    FastPropertyName maxDistanceSqr{"_maxDistanceSqr"};
    FastPropertyName cameraPosition{"_CameraPosition"};
    FastPropertyName waveAndDistance{"_WaveAndDistance"};
    FastPropertyName wavingTint{"_WavingTint"};
    FastPropertyName cameraRight{"_CameraRight"};
    FastPropertyName cameraUp{"_CameraUp"};
};

const DetailProperties& Properties()
{
    static const DetailProperties properties;
    return properties;
}

// The patch the camera stands in along one axis; negative positions round down.
int CentrePatch(float local, int patchCount, float size)
{
    float centre = local * patchCount / size + 0.5f;
    if (centre < 0)
        centre -= 1;
    return static_cast<int>(centre);
}

AABB MovedBy(const AABB& box, const Vector3f& offset)
{
    return AABB(box.GetCenter() + offset, box.GetExtent());
}
}

DetailRenderer::DetailRenderer(TerrainData& terrain, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(&terrain), m_LightmapIndex(lightmapIndex),
      m_Position(position)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        Shader* shader = mapper != nullptr ? mapper->FindShader(kDetailShaders[mode]) : nullptr;
        if (shader == nullptr)
            continue;
        m_Materials[mode] = Zorvo::Material::CreateMaterial(*shader, HideAndDontSave);
        m_Materials[mode]->SetFloat(Properties().cutoff, 0.375f);
    }
}

DetailRenderer::~DetailRenderer()
{
    Dispose();
    ReloadAllDetails();
}

void DetailRenderer::Dispose()
{
    for (Zorvo::Material*& material : m_Materials)
    {
        if (material != nullptr)
            DestroySingleObject(material);
        material = nullptr;
    }
}

void DetailRenderer::RemovePatch(std::map<int, DetailRenderPatch>& patches, std::map<int, DetailRenderPatch>::iterator it)
{
    if (it->second.mesh != nullptr)
        DestroySingleObject(it->second.mesh);
    patches.erase(it);
}

void DetailRenderer::ReloadAllDetails()
{
    for (auto& patches : m_Patches)
        while (!patches.empty())
            RemovePatch(patches, patches.begin());
}

void DetailRenderer::ReloadDirtyDetails()
{
    TerrainData* terrain = m_TerrainData;
    if (terrain == nullptr)
        return;
    const DetailDatabase& database = terrain->GetDetailDatabase();
    for (auto& patches : m_Patches)
        for (auto it = patches.begin(); it != patches.end();)
        {
            const auto next = std::next(it);
            if (database.IsPatchDirty(it->second.x, it->second.z))
                RemovePatch(patches, it);
            it = next;
        }
}

void DetailRenderer::UpdatePatch(int mode, int x, int z, const Vector3f& cameraPosition, float viewDistance,
                                 float density, const void* frustumPlanes)
{
    TerrainData& terrain = *m_TerrainData;
    DetailDatabase& database = terrain.GetDetailDatabase();
    DetailRenderPatch& patch = m_Patches[mode][x + z * database.GetPatchCount()];
    if (!patch.built)
    {
        patch.mesh = DetailPatchMesh::CreatePatchMesh(database, terrain.GetHeightmap(), x, z, mode, density);
        patch.built = true;
        patch.x = x;
        patch.z = z;
        patch.empty = patch.mesh == nullptr;
    }
    patch.lastUsedFrame = m_FrameNumber;
    if (patch.empty)
    {
        patch.visible = false;
        return;
    }
    const AABB& bounds = patch.mesh->GetBounds();
    patch.visible = SqrDistancePointToAABB(cameraPosition, bounds) <= viewDistance * viewDistance &&
                    TestAABBAgainstFrustum(MovedBy(bounds, m_Position), static_cast<const Plane*>(frustumPlanes));
}

void DetailRenderer::Render(Camera& camera, float viewDistance, int layer, float density)
{
    density = std::clamp(density, 0.0f, 1.0f);
    TerrainData* terrain = m_TerrainData;
    if (terrain == nullptr)
        return;
    if (IsWorldPlaying())
        m_WaveTime += GetTimeManager().GetDeltaTime() * terrain->GetDetailDatabase().GetWavingGrassStrength() * 0.05f;
    ++m_FrameNumber;
    const Vector3f terrainSize = terrain->GetHeightmap().GetSize();
    DetailDatabase& database = terrain->GetDetailDatabase();
    const int N = database.GetPatchCount();
    if (N == 0)
        return;
    // Cached meshes are keyed by patch index, which a new detail resolution gives other patches.
    if (N != m_BuiltPatchCount || database.GetPatchSamples() != m_BuiltPatchSamples)
    {
        ReloadAllDetails();
        m_BuiltPatchCount = N;
        m_BuiltPatchSamples = database.GetPatchSamples();
    }
    database.RefreshPrototypesIfDirty();
    for (Zorvo::Material* material : m_Materials)
        if (material != nullptr && material->HasProperty(Properties().mainTex))
            material->SetTexture(Properties().mainTex, database.GetAtlasTexture());

    const Vector3f v = camera.GetPosition() - m_Position;
    const int cx = CentrePatch(v.x, N, terrainSize.x), cz = CentrePatch(v.z, N, terrainSize.z);
    const int rx = static_cast<int>(std::ceil(N * viewDistance / terrainSize.x)) + 1;
    const int rz = static_cast<int>(std::ceil(N * viewDistance / terrainSize.z)) + 1;
    Plane planes[kPlaneFrustumCount];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    const Zorvo::Material* billboard = m_Materials[0];
    const bool billboards = billboard != nullptr && billboard->GetShader() != nullptr && billboard->GetShader()->IsSupported();
    for (int z = std::clamp(cz - rz, 0, N - 1); z <= std::clamp(cz + rz, 0, N - 1); ++z)
        for (int x = std::clamp(cx - rx, 0, N - 1); x <= std::clamp(cx + rx, 0, N - 1); ++x)
        {
            if (database.IsPatchEmpty(x, z))
                continue;
            for (int mode = billboards ? 0 : 1; mode < kModeCount; ++mode)
                UpdatePatch(mode, x, z, v, viewDistance, density, planes);
        }

    const Vector3f worldUp = camera.GetWorldToCameraMatrix().MultiplyVector3(Vector3f(0, 1, 0));
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f up = NormalizeWithFallback(cameraToWorld.MultiplyVector3(Vector3f(worldUp.x, worldUp.y, 0)));
    const Vector3f back = cameraToWorld.MultiplyVector3(Vector3f(0, 0, -1));
    const Vector3f right = NormalizeWithFallback(Cross(back, up));
    for (int mode = 0; mode < kModeCount; ++mode)
        DrawPatches(camera, mode, v, viewDistance, layer, right, up);

    for (auto& patches : m_Patches)
        for (auto it = patches.begin(); it != patches.end();)
        {
            const auto next = std::next(it);
            if (it->second.lastUsedFrame < m_FrameNumber)
                RemovePatch(patches, it);
            it = next;
        }
}

void DetailRenderer::DrawPatches(Camera& camera, int mode, const Vector3f& cameraPosition, float viewDistance,
                                 int layer, const Vector3f& right, const Vector3f& up)
{
    const DetailDatabase& database = m_TerrainData->GetDetailDatabase();
    const DetailProperties& names = Properties();
    const float d2 = viewDistance * viewDistance;
    const float position[4] = {cameraPosition.x, cameraPosition.y, cameraPosition.z, 1.0f / d2};
    const float wave[4] = {m_WaveTime, database.GetWavingGrassSpeed() * 0.4f,
                           mode == 1 ? 0.0f : database.GetWavingGrassAmount() * 6.0f, d2};
    const ColorRGBAf& tint = database.GetWavingGrassTint();
    const float tintValues[4] = {tint.r, tint.g, tint.b, tint.a};
    const float rightValues[4] = {right.x, right.y, right.z, 0};
    const float upValues[4] = {up.x, up.y, up.z, 0};
    MaterialPropertyBlock block;
    block.AddFloat(names.maxDistanceSqr, d2);
    block.AddVector(names.cameraPosition, position);
    block.AddVector(names.waveAndDistance, wave);
    block.AddVector(names.wavingTint, tintValues);
    block.AddVector(names.cameraRight, rightValues);
    block.AddVector(names.cameraUp, upValues);
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    for (const auto& [key, patch] : m_Patches[mode])
    {
        if (!patch.visible || m_Materials[mode] == nullptr)
            continue;
        auto* renderer = new IntermediateRenderer(matrix, patch.mesh, PPtr<Zorvo::Material>(m_Materials[mode]), layer,
                                                  false, true, 0);
        renderer->SetPropertyBlock(block);
        renderer->SetLightmapIndex(m_LightmapIndex & 0xFF);
        AddIntermediateRenderer(renderer, &camera);
    }
}
