#pragma once

// What the golden images of both devices show, over the camera test level:
// a line bending over the cubes from red to yellow and narrowing to the
// right, a trail left by an object moved right below them, fading from white
// through green to blue and narrowing to its tail, and a narrow projector
// adding blue onto the red cube only.

#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"

// Adds the line and the trail and renders the frames that lay the trail; the
// last frame is left in the drawable.
void RenderLineAndTrail(RendererFamilyScene& scene);
// Adds the projector and renders one frame.
void RenderProjection(RendererFamilyScene& scene);
