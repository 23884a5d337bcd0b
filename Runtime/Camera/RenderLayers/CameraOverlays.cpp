#include "Runtime/Camera/RenderLayers/CameraOverlays.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"

void RenderCameraGUILayer(const Camera& camera)
{
    if (GUILayer* layer = FindEnabledCameraLayer<GUILayer>(camera))
        layer->RenderGUIElements();
}
