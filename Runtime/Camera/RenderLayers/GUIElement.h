#pragma once

// GUIElement: the abstract base of the flat screen overlays (GUITexture,
// GUIText) that a camera's GUILayer draws. An element is placed by its
// Transform in viewport coordinates; its depth is the z of its local
// position. Every enabled element on an active game object is a member of
// the one registry of the process, through queued changes that the next GUI
// layer render applies.

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class GUIElement : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(GUIElement, Behaviour, 133, true)
public:
    explicit GUIElement(MemoryLabel label) : Behaviour(label) {}

    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    // Both take the camera's pixel rectangle; the element's rectangle is in
    // pixels from that rectangle's lower-left corner, y up.
    virtual void RenderGUIElement(const Rectf& cameraPixelRect) = 0;
    virtual Rectf GetScreenRect(const Rectf& cameraPixelRect) = 0;

    // Layer and enabled state play no part.
    bool HitTest(const Vector2f& point, const Rectf& cameraPixelRect);
    // The local z of the Transform.
    float GetDepth() const;
};

// Half-open on the right and top edges.
bool PointInRect(const Rectf& rect, float x, float y);

ZORVO_DECLARE_CLASS_REGISTRATION(GUIElement);
