#include "Runtime/Camera/RenderLayers/GUIElement.h"

#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Graphics/Transform.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(GUIElement, "Runtime/Camera/RenderLayers/GUIElement")

void GUIElement::RegisterWithManager()
{
    GUILayer::QueueChange(true, *this);
}

void GUIElement::UnregisterFromManager()
{
    GUILayer::QueueChange(false, *this);
}

bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraPixelRect)
{
    return PointInRect(GetScreenRect(cameraPixelRect), point.x, point.y);
}

float GUIElement::GetDepth() const
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? gameObject->FindComponentExact<Transform>() : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

bool PointInRect(const Rectf& rect, float x, float y)
{
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}
