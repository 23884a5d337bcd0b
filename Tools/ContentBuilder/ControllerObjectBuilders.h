#pragma once

// Content-builder descriptions of the scripted movers (every key optional;
// the class's reset values otherwise):
//   CharacterController: "radius", "height", "slopeLimit", "stepOffset",
//                        "skinWidth", "minMoveDistance": numbers; "center": [x, y, z]
void RegisterControllerObjectBuilders();
