#pragma once

// The overlays a camera draws after its scene: the lens flares of its flare
// layer and the GUI elements of its GUI layer, each only while that
// component on the camera's game object is enabled.

class Camera;

void RenderCameraFlareLayer(const Camera& camera);
void RenderCameraGUILayer(const Camera& camera);
