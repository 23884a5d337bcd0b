#include "Runtime/Camera/RenderLayers/GUILayer.h"

#include <algorithm>
#include <limits>
#include <set>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraGUIPass.h"
#include "Runtime/Camera/RenderLayers/CameraOverlays.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Camera/RenderManager.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(GUILayer, "Runtime/Camera/RenderLayers/GUILayer")

namespace
{
constexpr uint32_t kIgnoreRaycastLayer = 2;

struct GUIElementChange
{
    bool add;
    int element;
};

struct GUIElementRegistry
{
    std::set<int> elements;
    std::vector<GUIElementChange> pendingChanges;
    // The elements of the frame being drawn, in depth order; kept so that
    // its storage serves every frame.
    std::vector<GUIElement*> drawOrder;
};

GUIElementRegistry& GetRegistry()
{
    static GUIElementRegistry registry;
    return registry;
}

} // namespace

void GUILayer::InitializeClass()
{
    SetCameraGUIPass(&RenderCameraGUILayer);
}

void GUILayer::CleanupClass()
{
    GUIElementRegistry& registry = GetRegistry();
    registry.elements.clear();
    registry.pendingChanges.clear();
    SetCameraGUIPass(nullptr);
}

void GUILayer::QueueChange(bool add, GUIElement& element)
{
    GetRegistry().pendingChanges.push_back({add, element.GetInstanceID()});
}

void GUILayer::ApplyPendingChanges()
{
    GUIElementRegistry& registry = GetRegistry();
    for (const GUIElementChange& change : registry.pendingChanges)
    {
        if (change.add)
            registry.elements.insert(change.element);
        else
            registry.elements.erase(change.element);
    }
    registry.pendingChanges.clear();
}

std::vector<int> GUILayer::GetRegisteredElements()
{
    const std::set<int>& elements = GetRegistry().elements;
    return std::vector<int>(elements.begin(), elements.end());
}

Camera* GUILayer::FindCamera() const
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->FindComponent(Camera::kClassID)) : nullptr;
}

void GUILayer::RenderGUIElements()
{
    ApplyPendingChanges();
    const std::set<int>& registered = GetRegistry().elements;
    if (registered.empty())
        return;
    std::vector<GUIElement*>& elements = GetRegistry().drawOrder;
    elements.clear();
    elements.reserve(registered.size());
    for (int instanceID : registered)
        if (GUIElement* element = PPtr<GUIElement>(instanceID))
            elements.push_back(element);
    std::sort(elements.begin(), elements.end(),
              [](const GUIElement* a, const GUIElement* b) { return a->GetDepth() < b->GetDepth(); });

    const Camera* camera = FindCamera();
    if (camera == nullptr)
        return;
    const uint32_t cullingMask = camera->GetCullingMask();
    const Rectf pixelRect = camera->GetPixelRect();
    for (GUIElement* element : elements)
        if ((element->GetGameObject().GetLayerMask() & cullingMask) != 0)
            element->RenderGUIElement(pixelRect);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPoint)
{
    const Camera* camera = FindCamera();
    if (camera == nullptr)
        return nullptr;
    const Vector3f viewport = camera->ScreenToViewportPoint(Vector3f(screenPoint.x, screenPoint.y, 0.0f));
    if (!PointInRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f), viewport.x, viewport.y))
        return nullptr;
    const Rectf window = GetRenderManager().GetWindowRect();
    const Vector2f point(viewport.x * window.width, viewport.y * window.height);
    const Rectf pixelRect = camera->GetPixelRect();
    const uint32_t mask = camera->GetCullingMask() & ~(1u << kIgnoreRaycastLayer);

    GUIElement* best = nullptr;
    float bestDepth = -std::numeric_limits<float>::infinity();
    for (int instanceID : GetRegistry().elements)
    {
        GUIElement* element = PPtr<GUIElement>(instanceID);
        if (element == nullptr || (element->GetGameObject().GetLayerMask() & mask) == 0 || !element->HitTest(point, pixelRect))
            continue;
        const float depth = element->GetDepth();
        if (depth > bestDepth)
        {
            best = element;
            bestDepth = depth;
        }
    }
    return best;
}
