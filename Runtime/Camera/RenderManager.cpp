#include "Runtime/Camera/RenderManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(RenderManager, "Runtime/Camera/RenderManager")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(RenderManager)

RenderManager::RenderManager(MemoryLabel label) : GlobalGameManager(label) {}

void RenderManager::AddCamera(Camera* camera)
{
    const PPtr<Camera> reference(camera);
    m_CamerasToRemove.remove(reference);
    if (m_InsideRenderOrCull)
    {
        m_CamerasToAdd.push_back(reference);
        return;
    }
    m_CamerasToAdd.remove(reference);
    m_Cameras.remove(reference);
    m_OffscreenCameras.remove(reference);

    CameraList& list = camera->GetTargetTexture() != nullptr ? m_OffscreenCameras : m_Cameras;
    const float depth = camera->GetDepth();
    for (CameraList::iterator it = list.begin(); it != list.end(); ++it)
    {
        Camera* other = *it;
        if (other != nullptr && other->GetDepth() > depth)
        {
            list.insert(it, reference);
            return;
        }
    }
    list.push_back(reference);
}

void RenderManager::RemoveCamera(Camera* camera)
{
    const PPtr<Camera> reference(camera);
    m_CamerasToAdd.remove(reference);
    m_CamerasToRemove.remove(reference);
    if (m_InsideRenderOrCull)
        m_CamerasToRemove.push_back(reference);
    else
    {
        m_Cameras.remove(reference);
        m_OffscreenCameras.remove(reference);
    }
    if (m_CurrentCamera == camera)
        m_CurrentCamera = m_Cameras.empty() ? nullptr : static_cast<Camera*>(m_Cameras.front());
}

void RenderManager::ApplyPendingChanges()
{
    const CameraList removals = std::move(m_CamerasToRemove);
    m_CamerasToRemove.clear();
    for (const PPtr<Camera>& reference : removals)
        if (Camera* camera = reference)
            RemoveCamera(camera);
    const CameraList additions = std::move(m_CamerasToAdd);
    m_CamerasToAdd.clear();
    for (const PPtr<Camera>& reference : additions)
        if (Camera* camera = reference)
            AddCamera(camera);
}

void RenderManager::CullAndRender(Camera* camera)
{
    m_CurrentCamera = camera;
    if (camera == nullptr || !camera->GetEnabled())
        return;
    camera->Cull();
    if (camera->GetEnabled())
        camera->Render(kRenderFlagSetRenderTarget, nullptr, std::string());
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideRenderOrCull = true;
    const RectInt savedViewport = m_CurrentViewport;
    for (const PPtr<Camera>& reference : m_OffscreenCameras)
        CullAndRender(reference);
    m_CurrentViewport = savedViewport;
    m_InsideRenderOrCull = false;
    ApplyPendingChanges();
}

void RenderManager::RenderCameras()
{
    m_InsideRenderOrCull = true;
    Zorvo::Scene* scene = Zorvo::GetScenePtr();
    for (const PPtr<Camera>& reference : m_Cameras)
    {
        if (scene != nullptr)
            scene->BeginCameraRender();
        CullAndRender(reference);
        if (scene != nullptr)
            scene->ApplyPendingRemovals();
    }
    m_InsideRenderOrCull = false;
    ApplyPendingChanges();
}

bool RenderManager::GetCurrentCameraPixelRect(Rectf& outRect) const
{
    if (m_CurrentCamera == nullptr)
        return false;
    outRect = m_CurrentCamera->GetPixelRect();
    return true;
}

void RenderManager::SetWindowRect(const Rectf& windowRect, const Rectf* screenRect)
{
    m_WindowRect = windowRect;
    m_ScreenRect = screenRect != nullptr ? *screenRect : windowRect;
    for (const PPtr<Camera>& reference : m_Cameras)
        if (Camera* camera = reference)
            camera->UpdateAspect();
}

void RenderManager::AddRenderQueueCallback(Renderable* renderable, int queue)
{
    m_RenderQueueCallbacks.emplace(queue, renderable);
}

void RenderManager::RemoveRenderQueueCallbacks(Renderable* renderable)
{
    for (RenderQueueCallbacks::iterator it = m_RenderQueueCallbacks.begin(); it != m_RenderQueueCallbacks.end();)
        it = it->second == renderable ? m_RenderQueueCallbacks.erase(it) : std::next(it);
}

RenderManager* GetRenderManagerPtr()
{
    return static_cast<RenderManager*>(GetManagerFromContext(ManagerContext::kRenderManager));
}

RenderManager& GetRenderManager()
{
    return *GetRenderManagerPtr();
}

void RenderManager::InvokeOnRenderObject()
{
    if (m_OnRenderObject.empty())
        return;
    List<RenderObjectListener> pending;
    pending.swap(m_OnRenderObject);
    while (!pending.empty())
    {
        RenderObjectListenerNode& node = pending.front();
        m_OnRenderObject.push_back(node);
        node->RenderObject();
    }
}
