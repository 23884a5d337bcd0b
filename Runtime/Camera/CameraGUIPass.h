#pragma once

// The GUI layer a camera draws after its scene and image effects lies above
// the cameras: it installs its pass when its class is initialised and takes
// it back when the class is cleaned up. Null: no GUI pass.

class Camera;

using CameraGUIPass = void (*)(const Camera& camera);
void SetCameraGUIPass(CameraGUIPass pass);
