#include "Runtime/Camera/Scene.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "Platform/Occlusion/OcclusionData.h"
#include "Platform/Occlusion/OcclusionQuery.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/ProjectionPlanes.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace Zorvo
{
ZORVO_IMPLEMENT_OBJECT_CLASS(Scene, "Runtime/Camera/Scene")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Scene)

struct alignas(16) Scene::OcclusionWorkBlock
{
    uint8_t bytes[Occlusion::kWorkMemorySize];
};

namespace
{
// Tells a registered renderer where its node now is.
void SetRendererHandle(BaseRenderer* renderer, int handle)
{
    if (renderer != nullptr)
        renderer->SetSceneHandle(handle);
}

static_assert(std::endian::native == std::endian::little, "the byte scan reads handle order from the low byte up");

// Calls visit(handle) for each node whose visibility byte is not zero, in
// handle order, eight bytes at a time: few nodes are marked, and the walks
// run every frame over every node. The bytes are read again after each call
// because a script answering the message may cull again or add renderers.
template<class Visit>
void ForEachMarkedNode(const dynamic_array<uint8_t>& visibility, Visit visit)
{
    for (size_t first = 0; first < visibility.size(); first += 8)
    {
        for (size_t next = first; next < first + 8;)
        {
            uint64_t bytes = 0;
            std::memcpy(&bytes, visibility.data() + first, std::min<size_t>(8, visibility.size() - first));
            bytes &= ~uint64_t(0) << (8 * (next - first));
            if (bytes == 0)
                break;
            const size_t handle = first + static_cast<size_t>(std::countr_zero(bytes)) / 8;
            visit(static_cast<int>(handle));
            next = handle + 1;
        }
    }
}
} // namespace

Scene::Scene(MemoryLabel label) : LevelGameManager(label) {}

Scene::~Scene()
{
    ClearIntermediateRenderers();
    DropOcclusionQuery();
    m_OcclusionData.reset();
    bool hadRenderers = false;
    while (!m_Nodes.empty())
    {
        BaseRenderer* renderer = m_Nodes[0].renderer;
        RemoveNodeAt(0);
        if (renderer != nullptr)
        {
            SetRendererHandle(renderer, -1);
            hadRenderers = true;
        }
    }
    if (hadRenderers)
        ErrorString("Scene is being destroyed while there are hidden renderers that are using it. This is likely an "
                    "editor script creating objects with hideFlags and leaving them enabled.");
}

void Scene::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    m_OcclusionSetupPending = true;
}

int Scene::AddRenderer(BaseRenderer& renderer)
{
    if (IsLocked())
        return -1;
    const AABB bounds = renderer.GetWorldAABB();
    SceneNode node;
    node.renderer = &renderer;
    node.layer = renderer.GetLayer();
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
    m_Visibility.push_back(0);
    return static_cast<int>(m_Nodes.size()) - 1;
}

BaseRenderer* Scene::RemoveRenderer(int handle)
{
    if (handle < 0 || handle >= GetNodeCount())
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    BaseRenderer* renderer = m_Nodes[handle].renderer;
    if (IsLocked())
    {
        m_PendingRemoval.push_back(handle);
        m_Nodes[handle].removed = true;
        return renderer;
    }
    // Nodes of the occlusion data's objects keep their index.
    if (m_OcclusionData != nullptr && handle < m_OcclusionData->GetObjectCount())
    {
        m_Visibility[handle] = 0;
        m_Nodes[handle].renderer = nullptr;
        m_Nodes[handle].dirty = false;
        return renderer;
    }
    RemoveNodeAt(handle);
    return renderer;
}

// The last node moves into the hole, so handles stay dense.
void Scene::RemoveNodeAt(int handle)
{
    const int last = GetNodeCount() - 1;
    if (handle != last && m_Nodes[last].renderer != nullptr)
    {
        m_Nodes[handle] = m_Nodes[last];
        m_Bounds[handle] = m_Bounds[last];
        m_Visibility[handle] = m_Visibility[last] != 0 ? kVisibleThisFrame : 0;
        m_BecameVisiblePending |= m_Visibility[handle] != 0;
        if (m_Nodes[handle].dirty)
            m_DirtyHandles.push_back(handle);
        SetRendererHandle(m_Nodes[handle].renderer, handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
}

void Scene::ApplyPendingRemovals()
{
    if (m_PendingRemoval.empty())
        return;
    std::sort(m_PendingRemoval.begin(), m_PendingRemoval.end());
    for (size_t i = m_PendingRemoval.size(); i-- > 0;)
        RemoveRenderer(m_PendingRemoval[i]);
    m_PendingRemoval.resize_uninitialized(0);
}

void Scene::SetNodeBounds(int handle, const AABB& bounds)
{
    m_Bounds[handle] = bounds;
    m_Nodes[handle].dirty = false;
}

void Scene::SetNodeDirty(int handle)
{
    SceneNode& node = m_Nodes[handle];
    if (node.dirty)
        return;
    node.dirty = true;
    m_DirtyHandles.push_back(handle);
}

void Scene::RefreshRendererNodes()
{
    for (int handle : m_DirtyHandles)
    {
        if (handle >= GetNodeCount() || !m_Nodes[handle].dirty)
            continue;
        m_Bounds[handle] = m_Nodes[handle].renderer->GetWorldAABB();
        m_Nodes[handle].dirty = false;
    }
    m_DirtyHandles.resize_uninitialized(0);
}

void Scene::BeginCameraRender()
{
    if (!m_OcclusionSetupPending)
        return;
    m_OcclusionSetupPending = false;
    PrepareOcclusionData();
}

// ---------------------------------------------------------------------------
// Occlusion data

void Scene::SetOcclusionData(const std::vector<uint8_t>& bytes)
{
    m_PVSData = bytes;
    LoadOcclusionData();
}

void Scene::LoadOcclusionData()
{
    DropOcclusionQuery();
    m_OcclusionData.reset();
    if (!m_PVSData.empty())
        m_OcclusionData = Occlusion::OcclusionData::Load(m_PVSData.data(), m_PVSData.size());
    // What is written back is the loaded data set, none when it was refused.
    if (m_OcclusionData == nullptr)
        m_PVSData.clear();
}

void Scene::DropOcclusionQuery()
{
    m_OcclusionQuery.reset();
    m_PortalStates.clear();
}

int Scene::AddPlaceholderNode()
{
    m_Nodes.push_back(SceneNode());
    m_Bounds.push_back(AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
    m_Visibility.push_back(0);
    return GetNodeCount() - 1;
}

void Scene::SwapNodes(int a, int b)
{
    std::swap(m_Nodes[a], m_Nodes[b]);
    std::swap(m_Bounds[a], m_Bounds[b]);
    std::swap(m_Visibility[a], m_Visibility[b]);
    SetRendererHandle(m_Nodes[a].renderer, a);
    SetRendererHandle(m_Nodes[b].renderer, b);
}

void Scene::PrepareOcclusionData()
{
    RefreshRendererNodes();
    DropOcclusionQuery();
    for (SceneNode& node : m_Nodes)
        node.pvsHandle = -1;
    // The placeholders of the previous set-up go; with the data detached
    // they are removed like any node.
    std::unique_ptr<Occlusion::OcclusionData> data = std::move(m_OcclusionData);
    for (int handle = GetNodeCount() - 1; handle >= 0; --handle)
        if (m_Nodes[handle].renderer == nullptr)
            RemoveNodeAt(handle);
    m_OcclusionData = std::move(data);
    if (m_OcclusionData == nullptr)
        return;

    // Every object gets a node of its own, a placeholder when its renderer is
    // missing, not in the scene, out of the reference list or already taken
    // by another object: the cull reads node i for object i.
    const int objectCount = m_OcclusionData->GetObjectCount();
    for (int object = 0; object < objectCount; ++object)
    {
        const int reference = m_OcclusionData->GetObjectRecordedIndex(object);
        BaseRenderer* renderer = reference < static_cast<int>(m_PVSObjectsArray.size())
                                     ? BaseRenderer::Resolve(m_PVSObjectsArray[reference])
                                     : nullptr;
        int handle = renderer != nullptr ? renderer->GetSceneHandle() : -1;
        if (handle < 0 || handle >= GetNodeCount() || m_Nodes[handle].pvsHandle != -1)
            handle = AddPlaceholderNode();
        m_Nodes[handle].pvsHandle = object;
    }
    for (int handle = 0; handle < GetNodeCount(); ++handle)
        while (m_Nodes[handle].pvsHandle != -1 && m_Nodes[handle].pvsHandle != handle)
            SwapNodes(handle, m_Nodes[handle].pvsHandle);

    m_OcclusionQuery = std::make_unique<Occlusion::OcclusionQuery>(*m_OcclusionData);
    m_OcclusionIndices.resize(static_cast<size_t>(objectCount));
    if (m_OcclusionWorkMemory == nullptr)
        m_OcclusionWorkMemory = std::make_unique<OcclusionWorkBlock>();

    const int portalCount = m_OcclusionData->GetPortalCount();
    if (portalCount == 0 || m_PVSPortalsArray.empty())
        return;
    m_PortalStates.assign(m_OcclusionData->GetPortalStateBufferSize() / sizeof(uint32_t), 0u);
    m_OcclusionQuery->AttachPortalStates(m_PortalStates.data());
    const int objectReferences = static_cast<int>(m_PVSObjectsArray.size());
    const int portalReferences = static_cast<int>(m_PVSPortalsArray.size());
    for (int portal = 0; portal < portalCount && portal < portalReferences; ++portal)
    {
        if (m_OcclusionData->GetPortalRecordedIndex(portal) - objectReferences >= portalReferences)
            continue;
        if (OcclusionPortal* component = m_PVSPortalsArray[portal])
        {
            component->SetPortalIndex(portal);
            Occlusion::SetPortalGate(m_PortalStates.data(), portal, component->GetPortalOpenState());
        }
    }
}

void Scene::SetPortalOpen(int portalIndex, bool open)
{
    if (m_OcclusionQuery == nullptr)
        return;
    if (portalIndex < 0 || portalIndex >= m_OcclusionData->GetPortalCount())
    {
        ErrorString("Invalid portal index");
        return;
    }
    if (!m_PortalStates.empty())
        Occlusion::SetPortalGate(m_PortalStates.data(), portalIndex, open);
}

bool Scene::IsPortalOpen(int portalIndex) const
{
    if (m_PortalStates.empty() || portalIndex < 0 || portalIndex >= m_OcclusionData->GetPortalCount())
        return true;
    return Occlusion::IsPortalGateOpen(m_PortalStates.data(), portalIndex);
}

// ---------------------------------------------------------------------------
// Culling

void Scene::CollectOcclusionCandidates(CullingParameters& parameters, dynamic_array<int>& candidates)
{
    const int objectCount = m_OcclusionData->GetObjectCount();
    Occlusion::IndexList visible = Occlusion::MakeIndexList(m_OcclusionIndices.data(), objectCount);
    const Occlusion::CullingCamera camera =
        Occlusion::MakeCullingCamera(parameters.worldToClipMatrix, parameters.position,
                                     parameters.planes + kPlaneFrustumCount,
                                     std::max(parameters.planeCount - kPlaneFrustumCount, 0));
    Occlusion::WorkMemory* workMemory =
        Occlusion::InitializeWorkMemory(m_OcclusionWorkMemory->bytes, sizeof m_OcclusionWorkMemory->bytes);
    m_OcclusionQuery->AttachWorkMemory(workMemory);
    parameters.occlusionWorkMemory = workMemory;
    m_OcclusionQuery->QueryPortalVisibility(m_QueryMode, visible, camera);
    m_OcclusionQuery->DetachWorkMemory();

    const bool final = m_OcclusionQuery->AreObjectResultsFinal();
    for (int i = 0; i < visible.size; ++i)
    {
        const int handle = visible.indices[i];
        if (final || TestAABBAgainstPlanes(m_Bounds[handle], parameters.planes, parameters.planeCount))
            candidates.push_back(handle);
    }
    for (int handle = objectCount; handle < GetNodeCount(); ++handle)
        if (IsAABBVisibleForCulling(parameters, m_Bounds[handle]))
            candidates.push_back(handle);
}

void Scene::CullScene(CullingParameters& parameters, SceneNodeCallback callback, void* userData,
                      const IntermediateRenderers* cameraIntermediates)
{
    ResetCullingBoundsClients();
    LODGroupManager* lodGroups = GetLODGroupManager();
    parameters.lodMasks = lodGroups != nullptr ? lodGroups->CalculateLODMasks(parameters) : nullptr;
    RefreshRendererNodes();

    m_Candidates.resize_uninitialized(0);
    if (m_OcclusionQuery != nullptr && parameters.useOcclusionCulling)
        CollectOcclusionCandidates(parameters, m_Candidates);
    else
        for (int handle = 0; handle < GetNodeCount(); ++handle)
            if (TestAABBAgainstPlanes(m_Bounds[handle], parameters.planes, parameters.planeCount))
                m_Candidates.push_back(handle);

    for (int handle : m_Candidates)
    {
        const AABB& bounds = m_Bounds[handle];
        if (IsSceneNodeVisible(m_Nodes[handle], bounds, parameters) && callback(userData, m_Nodes[handle], bounds))
        {
            m_BecameVisiblePending |= m_Visibility[handle] == 0;
            m_Visibility[handle] |= kVisibleThisFrame;
        }
    }

    const IntermediateRenderers* lists[] = {&m_IntermediateRenderers, cameraIntermediates};
    for (const IntermediateRenderers* list : lists)
    {
        if (list == nullptr)
            continue;
        for (IntermediateRenderer* renderer : *list)
        {
            const AABB& bounds = renderer->GetTransformInfo().worldAABB;
            if (IsAABBVisibleForCulling(parameters, bounds) &&
                IsSceneNodeVisible(renderer->GetSceneNode(), bounds, parameters))
                callback(userData, renderer->GetSceneNode(), bounds);
        }
    }
    CullBoundsClients(parameters);
    parameters.lodMasks = nullptr;
    parameters.occlusionWorkMemory = nullptr;
    NotifyBecameVisible();
}

void Scene::AddCullingBoundsClient(CullingBoundsClient& client)
{
    if (client.IsInCullingList())
        return;
    client.m_SeenThisFrame = false;
    m_CullingBoundsClients.push_back(client.m_Node);
}

void Scene::ResetCullingBoundsClients()
{
    // A client may leave the list while it is told.
    SafeListIteration<CullingBoundsClient> iteration(m_CullingBoundsClients);
    iteration.Begin();
    while (iteration.Next())
    {
        CullingBoundsClient& client = *iteration.GetCurrent();
        if (!client.m_SeenThisFrame)
            client.SetVisibleFromCulling(false);
        client.m_SeenThisFrame = false;
    }
}

void Scene::CullBoundsClients(const CullingParameters& parameters)
{
    SafeListIteration<CullingBoundsClient> iteration(m_CullingBoundsClients);
    iteration.Begin();
    while (iteration.Next())
    {
        CullingBoundsClient& client = *iteration.GetCurrent();
        if (client.m_SeenThisFrame || (parameters.cullingMask & (1u << client.GetCullingLayer())) == 0)
            continue;
        AABB bounds;
        client.CalculateWorldCullingBounds(bounds);
        if (!IsAABBVisibleForCulling(parameters, bounds))
            continue;
        client.m_SeenThisFrame = true;
        client.SetVisibleFromCulling(true);
    }
}

void Scene::NotifyBecameVisible()
{
    if (!m_BecameVisiblePending)
        return;
    m_BecameVisiblePending = false;
    Lock();
    ForEachMarkedNode(m_Visibility, [this](int handle) {
        if (m_Visibility[handle] != kVisibleThisFrame)
            return;
        m_Nodes[handle].renderer->BecameVisible();
        m_Visibility[handle] |= kBecameVisibleCalled;
    });
    Unlock();
}

// Scripts answering the message may remove renderers; locked, their nodes
// stay in place until the walk is over.
void Scene::EndFrameVisibility()
{
    Lock();
    ForEachMarkedNode(m_Visibility, [this](int handle) {
        const SceneNode& node = m_Nodes[handle];
        const bool leaving = m_Visibility[handle] == kVisibleLastFrame && node.renderer != nullptr && !node.removed;
        m_Visibility[handle] = (m_Visibility[handle] & kVisibleThisFrame) != 0 ? kVisibleLastFrame : 0;
        if (leaving)
            node.renderer->BecameInvisible();
    });
    Unlock();
    if (!IsLocked())
        ApplyPendingRemovals();
}

void Scene::ClearVisibility()
{
    std::fill(m_Visibility.begin(), m_Visibility.end(), 0);
}

void Scene::ClearIntermediateRenderers()
{
    ::ClearIntermediateRenderers(m_IntermediateRenderers, 0);
}

Scene* GetScenePtr()
{
    return static_cast<Scene*>(GetManagerFromContext(ManagerContext::kScene));
}

Scene& GetScene()
{
    return *GetScenePtr();
}
} // namespace Zorvo
