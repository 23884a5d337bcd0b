#pragma once

// RenderManager: the global manager that knows every active camera, in two
// depth-ordered lists (cameras with a target texture, cameras drawing to
// the screen), and renders them every frame. Changes made while a list is
// being walked are queued and applied when the walk ends.

#include <list>
#include <map>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Matrices/RectInt.h"
#include "Runtime/Graphics/CurrentCameraView.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/LinkedList.h"

class Camera;

// Drawn by the render loops when they reach its render queue (halos, projectors).
class Renderable
{
public:
    virtual ~Renderable() = default;
    virtual void RenderRenderable(int renderQueue) = 0;
};

// A script that wants a call after each camera has drawn its scene.
class RenderObjectListener
{
public:
    virtual ~RenderObjectListener() = default;
    virtual void RenderObject() = 0;
};
using RenderObjectListenerNode = ListNode<RenderObjectListener>;

class RenderManager : public GlobalGameManager, public CurrentCameraView
{
    ZORVO_DECLARE_OBJECT_CLASS(RenderManager, GlobalGameManager, 30, false)
    ZORVO_DECLARE_SERIALIZE(RenderManager)
public:
    using CameraList = std::list<PPtr<Camera>>;
    using RenderQueueCallbacks = std::multimap<int, Renderable*>;

    explicit RenderManager(MemoryLabel label);

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void RenderOffscreenCameras();
    void RenderCameras();

    Camera* GetCurrentCamera() const { return m_CurrentCamera; }
    void SetCurrentCamera(Camera* camera) { m_CurrentCamera = camera; }
    // Screen cameras in order, then the off-screen ones.
    const CameraList& GetScreenCameras() const { return m_Cameras; }
    const CameraList& GetOffscreenCameras() const { return m_OffscreenCameras; }

    // The screen rect is the window rect when null; screen cameras update their aspect.
    void SetWindowRect(const Rectf& windowRect, const Rectf* screenRect = nullptr);
    // Always at (0, 0).
    Rectf GetWindowRect() const { return Rectf(0.0f, 0.0f, m_WindowRect.width, m_WindowRect.height); }
    // Where the window lies on the screen, for reading its pixels back.
    const Rectf& GetWindowRectOnScreen() const override { return m_WindowRect; }
    const Rectf& GetScreenRect() const { return m_ScreenRect; }
    const RectInt& GetCurrentViewport() const override { return m_CurrentViewport; }
    bool GetCurrentCameraPixelRect(Rectf& outRect) const override;
    void SetCurrentViewport(const RectInt& viewport) { m_CurrentViewport = viewport; }

    void AddRenderQueueCallback(Renderable* renderable, int queue);
    void RemoveRenderQueueCallbacks(Renderable* renderable);
    const RenderQueueCallbacks& GetRenderQueueCallbacks() const { return m_RenderQueueCallbacks; }

    // Appended; the node unlinks itself when destroyed.
    void AddOnRenderObject(RenderObjectListenerNode& node) { m_OnRenderObject.push_back(node); }
    // Calls every listener once; a listener may unlink itself or others meanwhile.
    void InvokeOnRenderObject();

private:
    void ApplyPendingChanges();
    // Culls and renders the camera when it is (still) enabled.
    void CullAndRender(Camera* camera);

    Camera* m_CurrentCamera = nullptr;
    CameraList m_Cameras;
    CameraList m_OffscreenCameras;
    CameraList m_CamerasToAdd;
    CameraList m_CamerasToRemove;
    bool m_InsideRenderOrCull = false;
    Rectf m_WindowRect{0.0f, 0.0f, 128.0f, 128.0f};
    Rectf m_ScreenRect{0.0f, 0.0f, 128.0f, 128.0f};
    RectInt m_CurrentViewport{0, 0, 128, 128};
    RenderQueueCallbacks m_RenderQueueCallbacks;
    List<RenderObjectListener> m_OnRenderObject;
};

template<class TransferFunction>
void RenderManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

// Manager-context slot 6; null before the global managers are loaded.
RenderManager* GetRenderManagerPtr();
RenderManager& GetRenderManager();

ZORVO_DECLARE_CLASS_REGISTRATION(RenderManager);
