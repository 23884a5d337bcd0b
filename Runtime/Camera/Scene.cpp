#include "Runtime/Camera/Scene.h"

#include <algorithm>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace Zorvo
{
ZORVO_IMPLEMENT_OBJECT_CLASS(Scene, "Runtime/Camera/Scene")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Scene)

namespace
{
// Tells a registered renderer where its node now is.
void SetRendererHandle(BaseRenderer* renderer, int handle)
{
    if (Renderer* owner = Renderer::FromBaseRenderer(renderer))
        owner->SetSceneHandle(handle);
}
} // namespace

Scene::Scene(MemoryLabel label) : LevelGameManager(label) {}

Scene::~Scene()
{
    ClearIntermediateRenderers();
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
        m_Visibility[handle] = m_Visibility[last] != 0 ? 1 : 0;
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
    m_PendingRemoval.clear();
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
    m_DirtyHandles.clear();
}

// The occlusion data is not used (scenes cull by planes); only its set-up
// moment is kept, so that the first camera after a load refreshes the nodes.
void Scene::BeginCameraRender()
{
    if (!m_OcclusionSetupPending)
        return;
    m_OcclusionSetupPending = false;
    RefreshRendererNodes();
}

void Scene::CullScene(CullingParameters& parameters, SceneNodeCallback callback, void* userData,
                      const IntermediateRenderers* cameraIntermediates)
{
    RefreshRendererNodes();
    const int count = GetNodeCount();
    for (int handle = 0; handle < count; ++handle)
    {
        const AABB& bounds = m_Bounds[handle];
        if (!TestAABBAgainstPlanes(bounds, parameters.planes, parameters.planeCount) ||
            !IsSceneNodeVisible(m_Nodes[handle], bounds, parameters))
            continue;
        if (callback(userData, m_Nodes[handle], bounds))
            m_Visibility[handle] |= kVisibleThisFrame;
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
    NotifyBecameVisible();
}

void Scene::NotifyBecameVisible()
{
    Lock();
    for (int handle = 0; handle < GetNodeCount(); ++handle)
    {
        if (m_Visibility[handle] != kVisibleThisFrame)
            continue;
        m_Nodes[handle].renderer->BecameVisible();
        m_Visibility[handle] |= kBecameVisibleCalled;
    }
    Unlock();
}

void Scene::EndFrameVisibility()
{
    for (int handle = 0; handle < GetNodeCount(); ++handle)
    {
        if (m_Visibility[handle] == kVisibleLastFrame && m_Nodes[handle].renderer != nullptr)
            m_Nodes[handle].renderer->BecameInvisible();
        m_Visibility[handle] = (m_Visibility[handle] & kVisibleThisFrame) != 0 ? kVisibleLastFrame : 0;
    }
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
