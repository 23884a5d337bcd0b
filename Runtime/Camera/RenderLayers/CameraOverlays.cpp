#include "Runtime/Camera/RenderLayers/CameraOverlays.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"

void RenderCameraGUILayer(const Camera& camera)
{
    const Zorvo::GameObject* gameObject = camera.GetGameObjectPtr();
    auto* layer = gameObject != nullptr ? static_cast<GUILayer*>(gameObject->FindComponent(GUILayer::kClassID)) : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        layer->RenderGUIElements();
}
