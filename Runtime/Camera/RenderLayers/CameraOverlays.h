#pragma once

// The GUI elements a camera draws after its scene, only while the GUI layer
// on the camera's game object is enabled; the GUI layer's class installs it
// as the cameras' GUI pass.

class Camera;

void RenderCameraGUILayer(const Camera& camera);
