#include "Runtime/Filters/Particles/ParticleSystemRenderer.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/TriStripper.h"
#include "Runtime/Filters/Particles/ParticleMeshes.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSort.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Threads/JobScheduler.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(ParticleSystemRenderer, "Runtime/Filters/Particles/ParticleSystemRenderer")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ParticleSystemRenderer)

namespace
{
constexpr uint32_t kParticleChannelMask =
    kChannelMaskVertex | kChannelMaskNormal | kChannelMaskColor | kChannelMaskTexCoord0 | kChannelMaskTangent;
// 21332 vertices per buffer map.
constexpr int kMaxParticlesPerChunk = 5333;
constexpr int kMinParticlesForJobs = 1536;
constexpr int kParticlesPerJob = 1024;

// Each sub-emitter without a renderer of its own, depth first, in birth, death, collision order:
// the system's renderer draws them. One with a renderer is drawn by it, with its own sub-emitters.
template<class Visit>
void ForEachDrawnSubEmitter(const ParticleSystem& system, Visit&& visit, int depth = 0)
{
    // Sub-emitter references may form a cycle; the walk stops as the system's own walks do.
    constexpr int kMaxDepth = 8;
    if (depth >= kMaxDepth)
        return;
    ParticleSystem* subs[kSubEmitterCount];
    system.GetSubEmitters(subs);
    RemoveDuplicateSubEmitters(subs);
    for (ParticleSystem* sub : subs)
    {
        Zorvo::GameObject* gameObject = sub != nullptr && sub != &system ? sub->GetGameObjectPtr() : nullptr;
        if (gameObject == nullptr || gameObject->FindComponent(ParticleSystemRenderer::kClassID) != nullptr)
            continue;
        visit(*sub);
        ForEachDrawnSubEmitter(*sub, visit, depth + 1);
    }
}

struct QuadJob
{
    const ParticleRenderData* data;
    const ParticleChannels* particles;
    ParticleDrawArrays arrays;
    int first;
    int count;
    ParticleVertex* out;
};

void* GenerateQuadsJob(void* userData)
{
    const QuadJob& job = *static_cast<const QuadJob*>(userData);
    GenerateParticleQuads(*job.data, *job.particles, job.arrays, job.first, job.count, job.out);
    return nullptr;
}

// The chunk's quads in jobs of 1024 particles, inline when the chunk is small or no group is free.
void GenerateChunk(const ParticleRenderData& data, const ParticleChannels& particles, const ParticleDrawArrays& arrays,
                   int first, int count, ParticleVertex* out)
{
    JobScheduler* scheduler = GetJobScheduler();
    const int group = scheduler != nullptr && count >= kMinParticlesForJobs ? scheduler->CreateJobGroup(1) : -1;
    if (group < 0)
    {
        GenerateParticleQuads(data, particles, arrays, first, count, out);
        return;
    }
    QuadJob jobs[(kMaxParticlesPerChunk + kParticlesPerJob - 1) / kParticlesPerJob];
    int jobCount = 0;
    for (int offset = 0; offset < count; offset += kParticlesPerJob, ++jobCount)
    {
        jobs[jobCount] = {&data, &particles, arrays, first + offset, std::min(kParticlesPerJob, count - offset), out + 4 * offset};
        if (!scheduler->SubmitJob(group, &GenerateQuadsJob, &jobs[jobCount], nullptr, 0))
            GenerateQuadsJob(&jobs[jobCount]);
    }
    scheduler->WaitForJobGroup(group);
}

Zorvo::Component* FindRendererOf(Zorvo::GameObject& gameObject)
{
    return gameObject.FindComponent(ParticleSystemRenderer::kClassID);
}

int SortModeOf(const Zorvo::Component& renderer)
{
    return static_cast<const ParticleSystemRenderer&>(renderer).GetSortMode();
}

void SetWorldAABBOf(Zorvo::Component& renderer, const AABB& bounds)
{
    static_cast<ParticleSystemRenderer&>(renderer).SetWorldAABB(bounds);
}

bool DrawsMeshesOf(const Zorvo::Component& renderer)
{
    return static_cast<const ParticleSystemRenderer&>(renderer).GetRenderMode() == kParticleRenderMesh;
}

Zorvo::Component* AddRendererTo(Zorvo::GameObject& gameObject, std::string& error)
{
    auto* renderer = static_cast<ParticleSystemRenderer*>(AddComponent(gameObject, ParticleSystemRenderer::kClassID, nullptr, &error));
    if (renderer != nullptr)
        renderer->GrowAndSetMaterial(PPtr<Zorvo::Material>(GetBuiltinResource<Zorvo::Material>("Default-Particle.mat")), 0);
    return renderer;
}
}

void ParticleSystemRenderer::InitializeClass()
{
    SetParticleRendererLink({&FindRendererOf, &SortModeOf, &SetWorldAABBOf, &DrawsMeshesOf, &AddRendererTo});
}

ParticleSystemRenderer::ParticleSystemRenderer(MemoryLabel label) : Renderer(kRendererParticle, label)
{
    // Not in the scene until its system has handed over bounds.
    SetVisible(false);
}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

void ParticleSystemRenderer::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    UpdateCachedMesh();
}

void ParticleSystemRenderer::SetMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

void ParticleSystemRenderer::UpdateCachedMesh()
{
    m_CachedMeshID = 0;
    m_CachedVertexCount = 0;
    m_CachedMeshIndices.resize_uninitialized(0);
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() != 1 || !mesh->GetVertexData().HasChannel(kShaderChannelVertex))
        return;
    const SubMesh& subMesh = mesh->GetSubMesh(0);
    const int vertexCount = mesh->GetVertexCount();
    // A submesh reaching past the index buffer, or indices past the vertices, is not drawn.
    if (subMesh.firstByte / 2 + static_cast<uint64_t>(subMesh.indexCount) > static_cast<uint64_t>(mesh->GetIndexCount()))
        return;
    const uint16_t* indices = mesh->GetSubMeshIndices(0);
    const int indexCount = static_cast<int>(subMesh.indexCount);
    if (!mesh->AreIndicesInRange(static_cast<uint32_t>(vertexCount), indices, indexCount))
        return;
    if (subMesh.isTriStrip != 0)
    {
        const int listSize = CountTrianglesInStrip(indices, indexCount) * 3;
        m_CachedMeshIndices.resize_uninitialized(static_cast<size_t>(listSize));
        Destripify(indices, indexCount, m_CachedMeshIndices.data(), listSize);
    }
    else
    {
        m_CachedMeshIndices.resize_uninitialized(indexCount);
        std::copy(indices, indices + indexCount, m_CachedMeshIndices.begin());
    }
    m_CachedMeshID = mesh->GetInstanceID();
    m_CachedVertexCount = vertexCount;
}

void ParticleSystemRenderer::Reset()
{
    m_RenderMode = kParticleRenderBillboard;
    m_SortMode = kParticleSortNone;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_Mesh = PPtr<Mesh>();
    m_WorldAABB = AABB(Vector3f::zero, Vector3f::zero);
    m_CachedMeshID = 0;
    m_CachedVertexCount = 0;
    m_CachedMeshIndices.resize_uninitialized(0);
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
}

ParticleSystem* ParticleSystemRenderer::GetParticleSystem() const
{
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<ParticleSystem*>(gameObject->FindComponent(ParticleSystem::kClassID)) : nullptr;
}

void ParticleSystemRenderer::SetWorldAABB(const AABB& bounds)
{
    m_WorldAABB = bounds;
    SetQueuedForUpdate(true);
}

void ParticleSystemRenderer::UpdateSceneNode()
{
    if (GetParticleSystem() != nullptr)
    {
        SetVisible(true);
        SetTransformDirty();
    }
    else
        SetQueuedForUpdate(false);
    Super::UpdateSceneNode();
}

void ParticleSystemRenderer::RefreshWorldTransform()
{
    RefreshWithWorldBounds(m_WorldAABB);
}

void ParticleSystemRenderer::Render(int, const VertexChannelBindings& channels)
{
    ParticleSystem* system = GetParticleSystem();
    if (system == nullptr || system->GetParticleCount() == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    ParticleRenderData data;
    data.viewMatrix = Matrix4x4f(device.GetViewMatrix());
    data.localToWorld = system->SimulatesInWorldSpace() ? Matrix4x4f::identity : system->GetLocalToWorldMatrix();
    if (const Camera* camera = GetRenderManager().GetCurrentCamera())
    {
        data.cameraVelocity = camera->GetVelocity();
        data.farPlaneWorldWidth = camera->GetFarPlaneWorldWidth();
        data.farClipPlane = camera->GetFar();
        data.orthographic = camera->GetOrthographic();
    }
    data.renderMode = m_RenderMode;
    data.tilesX = system->GetRuntime().uvTilesX;
    data.tilesY = system->GetRuntime().uvTilesY;
    data.maxParticleSize = m_MaxParticleSize;
    data.cameraVelocityScale = m_CameraVelocityScale;
    data.lengthScale = m_LengthScale;
    data.velocityScale = m_VelocityScale;
    m_DrawnSubEmitters.resize_uninitialized(0);
    ForEachDrawnSubEmitter(*system, [this](ParticleSystem& sub) { m_DrawnSubEmitters.push_back(&sub); });
    if (m_SortMode == kParticleSortByDistance && RenderCombinedSorted(*system, data, channels))
        return;
    RenderParticles(*system, system->GetParticleStorage(), data, channels);
    for (ParticleSystem* sub : m_DrawnSubEmitters)
        RenderParticles(*sub, sub->GetParticleStorage(), data, channels);
}

bool ParticleSystemRenderer::RenderCombinedSorted(ParticleSystem& system, const ParticleRenderData& data,
                                                  const VertexChannelBindings& channels)
{
    const Matrix4x4f modelView = data.viewMatrix * data.localToWorld;
    ParticleChannels& own = system.GetParticleStorage();
    int total = own.GetCount();
    for (const ParticleSystem* sub : m_DrawnSubEmitters)
        total += sub->GetParticleCount();
    if (total == own.GetCount())
    {
        SortParticles(own, modelView, m_SortMode);
        return false;
    }
    const bool axis = m_RenderMode == kParticleRenderMesh;
    m_CombinedBuffer.resize_uninitialized(ParticleChannels::BufferSize(total, axis, false));
    m_Combined.SetViewOverBuffer(m_CombinedBuffer.data(), total, axis, false);
    m_Combined.Append(own, 0);
    int at = own.GetCount();
    for (ParticleSystem* sub : m_DrawnSubEmitters)
    {
        m_Combined.Append(sub->GetParticleStorage(), at);
        at += sub->GetParticleCount();
    }
    SortParticles(m_Combined, modelView, m_SortMode);
    RenderParticles(system, m_Combined, data, channels);
    return true;
}

void ParticleSystemRenderer::RenderParticles(ParticleSystem& modules, const ParticleChannels& particles,
                                             const ParticleRenderData& data, const VertexChannelBindings& channels)
{
    if (data.renderMode < kParticleRenderBillboard || data.renderMode > kParticleRenderMesh)
        return;
    const int count = particles.GetCount();
    if (count == 0)
        return;
    const bool sheet = modules.GetUVModule().enabled;
    // Doubled as the count grows, so that a system filling up settles in a
    // few frames and its steady frames allocate nothing.
    m_Colors.resize_uninitialized(count, true);
    m_Sizes.resize_uninitialized(count, true);
    m_UVFrames.resize_uninitialized(sheet ? count : 0, true);
    modules.ApplyRenderModules(particles, m_Colors.data(), m_Sizes.data(), sheet ? m_UVFrames.data() : nullptr);
    const ParticleDrawArrays arrays{m_Colors.data(), m_Sizes.data(), sheet ? m_UVFrames.data() : nullptr};
    if (data.renderMode == kParticleRenderMesh)
    {
        RenderMeshParticles(particles, data, arrays, channels);
        return;
    }

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    for (int start = 0; start < count;)
    {
        const int chunk = std::min(count - start, kMaxParticlesPerChunk);
        void* vertices = nullptr;
        void* noIndices = nullptr;
        if (!vbo.GetChunk(kParticleChannelMask, 4 * chunk, 0, kDrawQuads, &vertices, &noIndices))
            return;
        GenerateChunk(data, particles, arrays, start, chunk, static_cast<ParticleVertex*>(vertices));
        vbo.ReleaseChunk(4 * chunk, 0);
        // The corners are in view space already.
        device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
        vbo.DrawChunk(channels, 2 * chunk);
        device.SetViewMatrix(data.viewMatrix.GetPtr());
        start += chunk;
    }
}

void ParticleSystemRenderer::RenderMeshParticles(const ParticleChannels& particles, const ParticleRenderData& data,
                                                 const ParticleDrawArrays& arrays, const VertexChannelBindings& channels)
{
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr || mesh->GetInstanceID() != m_CachedMeshID || mesh->GetVertexCount() != m_CachedVertexCount ||
        !particles.HasAxisOfRotation())
        return;
    const ParticleMeshSource source =
        GetParticleMeshSource(*mesh, m_CachedMeshIndices.data(), static_cast<int>(m_CachedMeshIndices.size()));
    const int perChunk = MeshParticlesPerChunk(source.vertexCount, source.indexCount);
    if (perChunk == 0)
        return;
    const int trianglesPerMesh = static_cast<int>(mesh->GetSubMesh(0).triangleCount);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const int count = particles.GetCount();
    for (int start = 0; start < count;)
    {
        const int chunk = std::min(count - start, perChunk);
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo.GetChunk(kParticleChannelMask, source.vertexCount * chunk, source.indexCount * chunk, kDrawIndexedTriangles,
                          &vertices, &indices))
            return;
        GenerateMeshParticles(data, particles, arrays, source, start, chunk, static_cast<ParticleVertex*>(vertices),
                              static_cast<uint16_t*>(indices));
        vbo.ReleaseChunk(source.vertexCount * chunk, source.indexCount * chunk);
        // The copies are in world space: the view matrix alone, with no world matrix.
        device.SetViewMatrix(data.viewMatrix.GetPtr());
        vbo.DrawChunk(channels, trianglesPerMesh * chunk);
        start += chunk;
    }
}
