#pragma once

// A grab pass on a real device: red is drawn below blue, the screen is
// grabbed by a shader's grab pass, cleared, and drawn back over the whole
// screen through the grab texture by the shader's second pass.

#include <array>
#include <string>

class GfxDevice;

using RGB = std::array<int, 3>;

struct GrabbedScreen
{
    // What the screen shows a quarter of the way in from the bottom and from the top.
    RGB bottom = {};
    RGB top = {};
};

// The object system with the render-texture classes and the pool, the grab
// handler and a camera over the whole drawable; TearDownGrabPassScene undoes it.
void SetUpGrabPassScene(GfxDevice& device, int drawableSize);
void TearDownGrabPassScene();
// False with the reason when a step fails. Renderer: the shader platform of the device.
bool DrawGrabbedScreenBack(GfxDevice& device, int renderer, int drawableSize, GrabbedScreen& before,
                           GrabbedScreen& after, std::string& error);
