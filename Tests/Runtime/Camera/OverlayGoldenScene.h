#pragma once

// The overlay golden picture of both devices: the camera scene's cubes with
// a text mesh in the world above them, a GUI text in the upper left, a
// checkered GUI texture in the lower right, a yellow halo lower right of the
// cubes and a two-element lens flare lower left, drawn over enough frames
// for the flare to fade fully in.

#include "Tests/Runtime/Camera/OverlayScene.h"

class OverlayGoldenScene
{
public:
    OverlayGoldenScene(int size);

    void RenderFrames();

private:
    OverlayScene m_Overlay;
};
