#pragma once

// GUILayer: the camera component that draws every registered GUI element
// whose layer the camera sees, back to front by depth, after everything else
// the camera drew, and answers which element lies under a screen point.
// The registry of elements is one for the process: an ordered set of
// instance IDs (ascending, which the hit test's tie-break relies on) and the
// changes queued since the last GUI layer render, applied in arrival order.

#include <vector>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector2.h"

class Camera;
class GUIElement;

class GUILayer : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(GUILayer, Behaviour, 92, false)
public:
    explicit GUILayer(MemoryLabel label) : Behaviour(label) {}

    // Installs the cameras' GUI pass.
    static void InitializeClass();
    // Empties the registry and the queued changes, and takes the pass back.
    static void CleanupClass();

    // A layer takes effect only when its camera looks it up while rendering.
    void RegisterWithManager() override {}
    void UnregisterFromManager() override {}

    void RenderGUIElements();
    // The topmost element under the screen point for this layer's camera; sees the set of the last render.
    GUIElement* HitTest(const Vector2f& screenPoint);

    static void QueueChange(bool add, GUIElement& element);
    static void ApplyPendingChanges();
    // Registered instance IDs in set order.
    static std::vector<int> GetRegisteredElements();

private:
    Camera* FindCamera() const;
};

ZORVO_DECLARE_CLASS_REGISTRATION(GUILayer);
