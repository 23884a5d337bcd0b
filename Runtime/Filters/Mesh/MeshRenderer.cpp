// Layer: that of Runtime/Filters, above the cameras and the rest of Runtime/Filters/Mesh (Tests/Layers/LayerOrder.cmake).

#include "Runtime/Filters/Mesh/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/Matrices/RenderQueueHelpers.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Shaders/Material.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(MeshRenderer, "Runtime/Filters/Mesh/MeshRenderer")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(MeshRenderer)

extern MessageIdentifier kOnTransformChanged;
extern MessageIdentifier kOnDidModifyMesh;
extern MessageIdentifier kOnDidModifyMeshBounds;
extern MessageIdentifier kOnDidModifyMeshDelete;

namespace
{
constexpr int kMaxDynamicBatchVertexChannels = 900;
constexpr int kMaxDynamicBatchIndices = 32000;
// Room for the indices that join strips.
constexpr int kStripJoinIndices = 3;

MeshRenderer& AsMeshRenderer(Zorvo::Component* receiver)
{
    return *static_cast<MeshRenderer*>(receiver);
}

int CountChannels(uint32_t mask)
{
    return static_cast<int>(__builtin_popcount(mask));
}

// What one instance of a run draws with.
struct InstanceDraw
{
    Mesh* mesh = nullptr;
    const SubMesh* subMesh = nullptr;
    VBO* vbo = nullptr;
    uint32_t missingChannels = 0;

    InstanceDraw(const BatchInstance& instance, const VertexChannelBindings& channels)
    {
        mesh = instance.geometry->mesh;
        if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        {
            mesh = nullptr;
            return;
        }
        subMesh = &mesh->GetSubMesh(std::clamp(instance.subsetIndex, 0, mesh->GetSubMeshCount() - 1));
        vbo = mesh->GetSharedVBO(channels.sourceMask, missingChannels);
    }
    int IndexCount() const { return static_cast<int>(subMesh->indexCount); }
    bool IsStrip() const { return subMesh->isTriStrip != 0; }
};

void DrawAlone(const BatchInstance& instance, const VertexChannelBindings& channels)
{
    const InstanceDraw draw(instance, channels);
    if (draw.mesh == nullptr || draw.vbo == nullptr)
        return;
    SetObjectMatrix(instance.xform, instance.xformType);
    DrawVBOSubMesh(*draw.vbo, *draw.mesh, channels, instance.subsetIndex, draw.missingChannels);
}

const uint16_t* IndexData(const Mesh& mesh)
{
    IndexBufferData data;
    mesh.GetIndexBufferData(data);
    return static_cast<const uint16_t*>(data.indices);
}

// Consecutive instances of one static batch with the same buffer become one draw.
size_t RenderStaticBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& channels)
{
    const InstanceDraw start(instances[0], channels);
    int indices = start.mesh != nullptr ? start.IndexCount() + 1 : 0;
    size_t end = 1;
    for (; start.mesh != nullptr && end < count; ++end)
    {
        const InstanceDraw next(instances[end], channels);
        if (next.mesh == nullptr || next.vbo == nullptr ||
            indices + next.IndexCount() + kStripJoinIndices > GetBatchSizeLimit() ||
            instances[end].geometry->staticBatchID != instances[0].geometry->staticBatchID ||
            next.IsStrip() != start.IsStrip() || next.vbo != start.vbo ||
            instances[end].xformType != instances[0].xformType || next.missingChannels != start.missingChannels)
            break;
        indices += next.IndexCount() + kStripJoinIndices;
    }
    const uint16_t* indexData = start.mesh != nullptr ? IndexData(*start.mesh) : nullptr;
    if (end < 2 || start.vbo == nullptr || indexData == nullptr)
    {
        for (size_t i = 0; i < end; ++i)
            DrawAlone(instances[i], channels);
        return end;
    }
    GfxDevice& device = GetGfxDevice();
    device.BeginStaticBatching(channels, start.IsStrip());
    for (size_t i = 0; i < end; ++i)
    {
        const InstanceDraw draw(instances[i], channels);
        device.StaticBatchMesh(static_cast<int>(draw.subMesh->firstVertex), static_cast<int>(draw.subMesh->vertexCount),
                               indexData, draw.subMesh->firstByte, draw.IndexCount());
    }
    device.EndStaticBatching(*start.vbo, instances[0].xform, instances[0].xformType, start.missingChannels);
    start.mesh->SetPendingFence(static_cast<uint32_t>(device.InsertFence()));
    return end;
}

bool FitsDynamicBatch(const InstanceDraw& draw, int channelCount)
{
    return static_cast<int>(draw.subMesh->vertexCount) * channelCount <= kMaxDynamicBatchVertexChannels;
}

// Small meshes are transformed into one shared buffer and drawn once.
size_t RenderDynamicBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& channels)
{
    const InstanceDraw start(instances[0], channels);
    const int channelCount = CountChannels(channels.sourceMask);
    int indices = start.IndexCount() + 1;
    int vertices = static_cast<int>(start.subMesh->vertexCount);
    size_t end = 1;
    if (FitsDynamicBatch(start, channelCount) && indices <= kMaxDynamicBatchIndices)
    {
        for (; end < count; ++end)
        {
            const InstanceDraw next(instances[end], channels);
            if (next.mesh == nullptr || next.vbo == nullptr ||
                next.mesh->GetAvailableChannels() != start.mesh->GetAvailableChannels() ||
                instances[end].geometry->staticBatchID != 0 || !FitsDynamicBatch(next, channelCount) ||
                indices + next.IndexCount() + kStripJoinIndices > kMaxDynamicBatchIndices ||
                next.IsStrip() != start.IsStrip() || instances[end].xformType != instances[0].xformType ||
                next.missingChannels != start.missingChannels)
                break;
            indices += next.IndexCount() + kStripJoinIndices;
            vertices += static_cast<int>(next.subMesh->vertexCount);
        }
    }
    if (end < 2)
    {
        DrawAlone(instances[0], channels);
        return 1;
    }
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = static_cast<uint32_t>(device.GetNextFence());
    device.BeginDynamicBatching(channels, start.mesh->GetAvailableChannels(), vertices, indices, start.IsStrip());
    // Runs of one mesh are the common batch: its vertex layout is read once per run.
    VertexBufferData vertexData;
    const Mesh* vertexDataMesh = nullptr;
    for (size_t i = 0; i < end; ++i)
    {
        const InstanceDraw draw(instances[i], channels);
        if (draw.mesh != vertexDataMesh)
        {
            uint32_t missing = 0;
            draw.mesh->GetVertexBufferData(vertexData, draw.mesh->GetAvailableChannels(), missing);
            vertexDataMesh = draw.mesh;
        }
        draw.mesh->SetPendingFence(fence);
        device.DynamicBatchMesh(instances[i].xform, vertexData, static_cast<int>(draw.subMesh->firstVertex),
                                static_cast<int>(draw.subMesh->vertexCount), IndexData(*draw.mesh),
                                draw.subMesh->firstByte, draw.IndexCount());
    }
    int transformType = instances[0].xformType;
    if ((transformType & kTransformUniformScale) != 0)
        transformType = (transformType & ~kTransformUniformScale) | kTransformNonUniformScale;
    device.SetInverseScale(1.0f);
    device.EndDynamicBatching(transformType);
    device.InsertFence();
    return end;
}
} // namespace

void MeshRenderer::InitializeClass()
{
    MeshFilter::RegisterMeshReceiver(
        {kClassID, [](Zorvo::Component& receiver) { return AsMeshRenderer(&receiver).GetSharedMesh(); },
         [](Zorvo::Component& receiver, PPtr<Mesh> mesh) { AsMeshRenderer(&receiver).SetSharedMesh(mesh); }});
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Zorvo::Component* receiver, int, MessageData& data) { AsMeshRenderer(receiver).TransformChanged(data.GetInt()); },
        kMessageParameterInt);
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnDidModifyMesh, [](Zorvo::Component* receiver, int, MessageData&) { AsMeshRenderer(receiver).DidModifyMesh(); },
        kMessageParameterNone);
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnDidModifyMeshBounds,
        [](Zorvo::Component* receiver, int, MessageData&) { AsMeshRenderer(receiver).DidModifyMeshBounds(); },
        kMessageParameterNone);
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnDidModifyMeshDelete,
        [](Zorvo::Component* receiver, int, MessageData&) { AsMeshRenderer(receiver).DidDeleteMesh(); },
        kMessageParameterNone);
}

MeshRenderer::MeshRenderer(MemoryLabel label) : Renderer(kRendererMesh, label), m_MeshNode(this) {}

MeshRenderer::~MeshRenderer()
{
    DestroyScaledMesh();
    m_MeshNode.Unlink();
}

// The filter holds the reference; the renderer takes it when it loads.
void MeshRenderer::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if (Zorvo::GameObject* gameObject = GetGameObjectPtr())
        if (auto* filter = static_cast<MeshFilter*>(gameObject->FindComponent(MeshFilter::kClassID)))
            m_MeshReference = filter->GetSharedMesh();
    UpdateCachedMesh();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_MeshReference = mesh;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_MeshReference;
    if (mesh == m_CachedMesh)
        return;
    m_CachedMesh = mesh;
    m_ScaleDirty = true;
    m_MeshDirty = true;
    SetBoundsDirty();
    m_MeshNode.Unlink();
    if (mesh != nullptr)
        mesh->AddUser(m_MeshNode);
}

void MeshRenderer::DestroyScaledMesh()
{
    if (!m_ScaledMesh)
        return;
    Object::Delete(m_ScaledMesh->mesh);
    m_ScaledMesh.reset();
}

Mesh* MeshRenderer::GetMeshUsedForRendering()
{
    if (m_CachedMesh == nullptr)
        return nullptr;
    if (!m_ScaleDirty || IsStaticBatched())
        return m_ScaledMesh ? m_ScaledMesh->mesh : m_CachedMesh;
    m_ScaleDirty = false;
    Matrix4x4f world, scale;
    float uniformScale = 1.0f;
    const int type = GetTransformForRendering().CalculateTransformMatrixAndScale(world, scale, uniformScale);
    if ((type & kTransformNonUniformScale) == 0)
    {
        DestroyScaledMesh();
        m_MeshDirty = false;
        return m_CachedMesh;
    }
    if (m_ScaledMesh && !m_MeshDirty)
    {
        bool same = true;
        for (int i = 0; i < 16; ++i)
            same = same && std::fabs(m_ScaledMesh->scale.m_Data[i] - scale.m_Data[i]) < 0.00001f;
        if (same)
            return m_ScaledMesh->mesh;
    }
    if (!m_ScaledMesh)
    {
        m_ScaledMesh = std::make_unique<ScaledMeshData>();
        m_ScaledMesh->mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemGeometry, CreateLocked));
        m_ScaledMesh->mesh->Reset();
        m_ScaledMesh->mesh->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
        m_ScaledMesh->mesh->SetHideFlags(HideAndDontSave);
    }
    m_MeshDirty = false;
    m_ScaledMesh->scale = scale;
    m_ScaledMesh->mesh->CopyTransformed(*m_CachedMesh, scale);
    return m_ScaledMesh->mesh;
}

void MeshRenderer::Render(int subsetIndex, const VertexChannelBindings& channels)
{
    Mesh* mesh = GetMeshUsedForRendering();
    if (mesh == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    DrawMeshRaw(channels, *mesh, subsetIndex);
}

void MeshRenderer::RenderMultiple(const BatchInstance* instances, size_t count, const VertexChannelBindings& channels)
{
    const bool dynamicBatching = GetBuildSettings().enableDynamicBatching;
    for (size_t at = 0; at < count;)
    {
        const InstanceDraw start(instances[at], channels);
        if (start.mesh == nullptr)
        {
            ++at;
            continue;
        }
        if (instances[at].geometry->staticBatchID != 0)
            at += RenderStaticBatch(instances + at, count - at, channels);
        else if (start.vbo != nullptr && start.missingChannels == 0 && dynamicBatching)
            at += RenderDynamicBatch(instances + at, count - at, channels);
        else
            DrawAlone(instances[at++], channels);
    }
}

void MeshRenderer::RecomputeLocalBounds()
{
    AABB& bounds = m_TransformInfo.localAABB;
    if (m_CachedMesh == nullptr)
    {
        bounds = AABB(Vector3f::zero, Vector3f::zero);
        return;
    }
    if (!IsStaticBatched())
    {
        bounds = m_CachedMesh->GetBounds();
        return;
    }
    MinMaxBox box;
    const int subMeshCount = m_CachedMesh->GetSubMeshCount();
    for (int i = 0; i < GetMaterialCount(); ++i)
    {
        const int subMesh = GetSubsetIndex(i);
        if (subMesh < 0 || subMesh >= subMeshCount)
            continue;
        const AABB& part = m_CachedMesh->GetSubMesh(subMesh).localAABB;
        box.Encapsulate(part.GetMin());
        box.Encapsulate(part.GetMax());
    }
    bounds = box.IsValid() ? AABB(box) : AABB(Vector3f::zero, Vector3f::zero);
}

int MeshRenderer::GetStaticBatchID() const
{
    return IsStaticBatched() && m_CachedMesh != nullptr ? m_CachedMesh->GetInstanceID() : 0;
}

bool MeshRenderer::GetBatchGeometry(BatchGeometry& geometry)
{
    geometry.mesh = GetMeshUsedForRendering();
    geometry.staticBatchID = GetStaticBatchID();
    return true;
}

void MeshRenderer::RenderBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& channels)
{
    RenderMultiple(instances, count, channels);
}

void MeshRenderer::TransformChanged(int changeMask)
{
    if ((changeMask & kScaleChanged) != 0)
        m_ScaleDirty = true;
    SetTransformDirty();
}

void MeshRenderer::DidModifyMesh()
{
    m_MeshDirty = true;
    m_ScaleDirty = true;
    SetTransformDirty();
}

void MeshRenderer::DidModifyMeshBounds()
{
    SetTransformDirty();
}

void MeshRenderer::DidDeleteMesh()
{
    m_CachedMesh = nullptr;
}
