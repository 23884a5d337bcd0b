#include "Runtime/Camera/RenderLayers/CameraOverlays.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"

namespace
{
template<class Layer>
Layer* FindEnabledLayer(const Camera& camera)
{
    const Zorvo::GameObject* gameObject = camera.GetGameObjectPtr();
    auto* layer = gameObject != nullptr ? static_cast<Layer*>(gameObject->FindComponent(Layer::kClassID)) : nullptr;
    return layer != nullptr && layer->GetEnabled() ? layer : nullptr;
}
} // namespace

void RenderCameraFlareLayer(const Camera& camera)
{
    if (FindEnabledLayer<FlareLayer>(camera) != nullptr)
        GetFlareManager().RenderFlares();
}

void RenderCameraGUILayer(const Camera& camera)
{
    if (GUILayer* layer = FindEnabledLayer<GUILayer>(camera))
        layer->RenderGUIElements();
}
